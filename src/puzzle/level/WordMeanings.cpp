/*
 * Indexes a tab-separated word list without copying its fields: the text is kept once and the
 * entries, word list and index hold views into it. Each word maps to a run of neighbouring
 * entries, and look-ups fold the word asked for before searching. A form of another word is stored
 * as a link, which find follows for one step to fetch the meaning.
 */
#include "puzzle/level/WordMeanings.h"

#include "puzzle/level/LetterFold.h"

namespace lollan {

namespace {

// The file writes its words folded, so a look-up folds the word it is given the same way.
std::string lowerAscii(std::string_view s) { return foldWord(s); }

}  // namespace

void WordMeanings::parse(std::string text) {
    // Everything stored below points into this copy, so it must be in place before the first line
    // is cut; results of an earlier parse are dropped along with their text.
    text_ = std::make_unique<std::string>(std::move(text));
    entries_.clear();
    words_.clear();
    index_.clear();
    const std::string_view all(*text_);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const size_t tab1 = line.find('\t');
        // A missing first tab carries over as npos, so the next test covers both missing tabs.
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos || tab1 == 0) continue;
        const std::string_view word = line.substr(0, tab1);
        const std::string_view second = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const std::string_view third = line.substr(tab2 + 1);
        Entry e;
        // "axed", "=axe", "verb" becomes a link with value "axe" and pos "verb"; without the
        // equals sign the second field is the part of speech and the third the meaning.
        if (!second.empty() && second[0] == '=') {
            e.link = true;
            e.value = second.substr(1);
            e.pos = third;
            // Skipped before the index is touched, so a word never gets an index entry with no
            // lines behind it.
            if (e.value.empty()) continue;
        } else {
            e.pos = second;
            e.value = third;
        }
        // A new word's span starts at the next free entry with count 0, raised once the entry is
        // stored. For the lines run, run, axe, run, the span of "run" is first 0, count 2; at the
        // fourth line there are 3 entries, 2 is not 3, and the line is dropped.
        auto [it, fresh] = index_.try_emplace(word, Span{static_cast<std::uint32_t>(entries_.size()), 0});
        if (fresh) {
            words_.push_back(word);
        } else if (it->second.first + it->second.count != entries_.size()) {
            continue;  // a word's lines come together; a stray later line is ignored
        }
        entries_.push_back(e);
        ++it->second.count;
    }
}

const WordMeanings::Entry* WordMeanings::entryFor(std::string_view word, std::string_view pos) const {
    auto it = index_.find(word);
    if (it == index_.end() || it->second.count == 0) return nullptr;
    const Entry* first = &entries_[it->second.first];
    for (std::uint32_t i = 0; i < it->second.count; ++i) {
        const Entry& e = entries_[it->second.first + i];
        // Links are passed over, so a look-up never goes from one form to another and cannot
        // circle. An empty pos accepts any part of speech.
        if (!e.link && (pos.empty() || e.pos == pos)) return &e;
    }
    // With no matching part of speech, the word's first line still serves, unless that line is
    // itself a link.
    return first->link ? nullptr : first;
}

std::optional<WordMeaning> WordMeanings::find(std::string_view word) const {
    const std::string key = lowerAscii(word);
    auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    const Entry& first = entries_[it->second.first];
    WordMeaning m;
    m.word = key;
    m.partOfSpeech = std::string(first.pos);
    if (!first.link) {
        m.lemma = key;
        m.gloss = std::string(first.value);
        return m;
    }
    m.lemma = std::string(first.value);
    // For "Axed" this takes the verb meaning of "axe". If entryFor finds nothing, the gloss stays
    // empty but the lemma is still reported.
    if (const Entry* base = entryFor(first.value, first.pos)) m.gloss = std::string(base->value);
    return m;
}

bool WordMeanings::contains(std::string_view word) const { return index_.count(lowerAscii(word)) > 0; }

std::optional<std::string> WordMeanings::linkedLemma(std::string_view word) const {
    auto it = index_.find(lowerAscii(word));
    if (it == index_.end()) return std::nullopt;
    // Only the first line decides: a word whose link comes on a later line counts as a base form.
    const Entry& first = entries_[it->second.first];
    if (!first.link) return std::nullopt;
    return std::string(first.value);
}

}  // namespace lollan
