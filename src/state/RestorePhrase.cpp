/*
 * Turns random bits into an eight-word phrase, turns typed text back into that same form, and
 * hashes the form into a backup key. The word list ties the steps together: a word's position is
 * the 11-bit number it encodes, and lookup relies on the sort order, so a list is accepted whole
 * or not at all. makePhrase and a successful readPhrase give the same spelling, which is what lets
 * a retyped phrase reach the same backupKey.
 */
#include "state/RestorePhrase.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/device/Sha256.h"

namespace lollan {

namespace {

// Changing it orphans every backup on every server.
constexpr char kKeyPrefix[] = "lollan-words restore phrase 1\n";

constexpr std::size_t kMaxWordsFileBytes = 64 * 1024;

// Compares byte ranges, so the locale plays no part. A carriage return fails the test, and a list
// with Windows line endings is therefore refused.
bool plainWord(const std::string& w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::optional<PhraseWords> PhraseWords::load(const AssetSource& assets) {
    const auto file = assets.root() / "phrase" / "words.txt";
    const auto text = assets.read(file, kMaxWordsFileBytes);
    if (!text) return std::nullopt;
    auto words = fromText(*text);
    if (!words) sharedLog().error("PhraseWords: " + file.string() + " is not 2048 distinct words in order");
    return words;
}

std::optional<PhraseWords> PhraseWords::fromText(const std::string& text) {
    PhraseWords list;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last newline is optional. With one, `at` lands on text.size() and the loop ends; a
        // blank line elsewhere gives an empty word, which refuses the list.
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        if (!plainWord(word)) return std::nullopt;
        // Strict ascending order rules out duplicates and disorder in one comparison, and
        // contains() needs it for its binary search.
        if (!list.words_.empty() && list.words_.back() >= word) return std::nullopt;
        list.words_.push_back(std::move(word));
        at = end + 1;
    }
    if (list.words_.size() != kCount) return std::nullopt;
    return list;
}

bool PhraseWords::contains(const std::string& word) const {
    return std::binary_search(words_.begin(), words_.end(), word);
}

std::string PhraseWords::makePhrase(Random& random) const {
    // 88 bits: 64 from one draw, 24 from the next.
    const std::uint64_t a = random.nextU64();
    const std::uint64_t b = random.nextU64();
    std::string phrase;
    for (std::size_t i = 0; i < kPhraseLength; ++i) {
        // Word i takes bits 11i to 11i+10 of the two draws laid end to end. Word 5 starts at bit
        // 55: nine bits come from `a`, and `b` shifted left by 9 supplies the upper two. Word 6
        // starts at bit 66, which is bit 2 of `b`.
        const int bit = static_cast<int>(i) * 11;
        std::uint64_t index;
        if (bit + 11 <= 64) index = a >> bit;
        else if (bit >= 64) index = b >> (bit - 64);
        else index = (a >> bit) | (b << (64 - bit));
        if (i) phrase.push_back(' ');
        // The mask works because kCount is a power of two; it drops the higher bits, which belong
        // to later words.
        phrase += words_[index & (kCount - 1)];
    }
    return phrase;
}

PhraseReading readPhrase(const std::string& typed, const PhraseWords& words) {
    PhraseReading out;
    std::vector<std::string> got;
    std::string word;
    // Empty words are skipped, so a run such as a comma and a space ends one word, not two.
    auto endWord = [&] {
        if (!word.empty()) got.push_back(std::move(word));
        word.clear();
    };
    for (unsigned char c : typed) {
        if (std::isspace(c) || c == ',' || c == '.' || c == '-') endWord();
        else word.push_back(static_cast<char>(std::tolower(c)));
    }
    endWord();
    // Words are checked before their number, so a typing slip is named even when the count is
    // wrong too.
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (!words.contains(got[i])) {
            // Naming it helps a player find a typing slip; a word outside the list is
            // no secret (it cannot be part of anyone's phrase).
            std::string shown = got[i].substr(0, 24);
            for (char& c : shown)
                if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
            out.error = "word " + std::to_string(i + 1) + ", \"" + shown + "\", is not a word of restore phrases";
            return out;
        }
    }
    if (got.size() != PhraseWords::kPhraseLength) {
        out.error = "a restore phrase has 8 words; this has " + std::to_string(got.size());
        return out;
    }
    std::string phrase;
    for (const auto& w : got) {
        if (!phrase.empty()) phrase.push_back(' ');
        phrase += w;
    }
    out.phrase = std::move(phrase);
    return out;
}

// Hashes the text exactly as given: a capital or a second space would give another key, so pass
// the phrase from readPhrase or makePhrase.
std::string backupKey(const std::string& phrase) {
    const Sha256Digest d = sha256(std::string(kKeyPrefix) + phrase);
    return toHex(d.data(), d.size());
}

}  // namespace lollan
