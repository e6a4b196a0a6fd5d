/*
 * Gathers evidence that a word is in everyday use and weighs it. Hunspell's dictionaries are
 * expanded by an outside tool and split by whether an entry starts with a capital, while the
 * popularity file is turned into ranks. Both readers fold their entries to plain a-z first, so the
 * final test can look up one spelling in each source. Missing input leaves the matching collection
 * empty instead of raising an error.
 */
#include "SecondSource.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "WordLists.h"

namespace levelgen {

namespace {

// Only paths of these characters reach the shell, so a path can never add a command.
bool safePath(const std::string& path) {
    for (char c : path) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return !path.empty();
}

// Adds to `out` without clearing it, so the US and GB dictionaries end up in the same two sets. A
// word may land in both sets, as "mark" and "Mark" would, and everyday() treats that case
// separately.
void unmunch(const std::filesystem::path& dic, const std::filesystem::path& aff, HunspellWords& out) {
    if (!std::filesystem::exists(dic) || !std::filesystem::exists(aff)) return;
    if (!safePath(dic.string()) || !safePath(aff.string())) return;
    const std::string command = "unmunch '" + dic.string() + "' '" + aff.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return;
    std::string text;
    std::array<char, 65536> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
    pclose(pipe);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Anything from a slash on is dropped, so affix flags left on an entry do not make the
        // word fail the a-z test.
        if (const auto slash = line.find('/'); slash != std::string::npos) line.erase(slash);
        if (line.empty()) continue;
        // The capital must be noted before folding, which lower-cases the word and would lose the
        // difference between a name and a common word.
        const bool capital = line[0] >= 'A' && line[0] <= 'Z';
        std::string w = line;
        if (capital) w[0] = static_cast<char>(w[0] - 'A' + 'a');
        w = foldLatin(w);
        if (!plainLowerWord(w)) continue;
        (capital ? out.capitalised : out.lower).insert(w);
    }
}

}  // namespace

std::string foldLatin(const std::string& utf8) {
    // The two-byte UTF-8 forms of U+00C0..U+00FF, folded to a base letter ('\0': none).
    static const char kFold[] =
        "aaaaaa\0ceeeeiiii"
        "dnooooo\0ouuuuy\0s"
        "aaaaaa\0ceeeeiiii"
        "dnooooo\0ouuuuy\0y";
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c);
        } else if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < utf8.size()) {
            const unsigned char d = static_cast<unsigned char>(utf8[i + 1]);
            if (d < 0x80 || d > 0xBF) return {};
            // The second byte runs from 0x80 to 0xBF, which gives an index of 0 to 63. For "é",
            // bytes C3 A9, the index is 0xA9 - 0x80 = 41, an 'e'. Characters with no single base
            // letter, such as "æ", hit '\0' and empty the whole word.
            const char base = kFold[d - 0x80];
            if (base == '\0') return {};
            out += base;
            ++i;
        } else {
            return {};
        }
    }
    return out;
}

HunspellWords readHunspell(const std::filesystem::path& dir) {
    HunspellWords out;
    for (const char* name : {"en_US", "en_GB"}) {
        unmunch(dir / (std::string(name) + ".dic"), dir / (std::string(name) + ".aff"), out);
    }
    return out;
}

std::map<std::string, long> readPopularity(const std::filesystem::path& file) {
    std::map<std::string, long> ranks;
    std::ifstream in(file, std::ios::binary);
    if (!in) return ranks;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const auto open = all.find('[');
    if (open == std::string::npos) return ranks;
    long rank = 0;
    for (size_t i = open; i < all.size() && all[i] != ']'; ++i) {
        const char q = all[i];
        if (q != '\'' && q != '"') continue;
        // The entry closes at the same kind of quote that opened it, so "don't" in double quotes
        // is read as one entry. Jumping to `end` also keeps a ']' inside an entry from ending the
        // list.
        const size_t end = all.find(q, i + 1);
        if (end == std::string::npos) break;
        const std::string w = foldLatin(all.substr(i + 1, end - i - 1));
        // emplace keeps the first, and so best, rank when two entries fold to the same word. The
        // rank below advances even for entries that fold to nothing, so it remains the place in
        // the file's list.
        if (!w.empty()) ranks.emplace(w, rank);
        ++rank;
        i = end;
    }
    return ranks;
}

// Without a frequency list the count stays 0, so no word counts as spoken. Both limits are
// inclusive: a count of 20 or a rank of 60000 still qualifies. A word Hunspell has in lower case
// only needs one list, while one it also writes with a capital needs both.
bool everyday(const std::string& word, const SecondSources& sources) {
    long count = 0;
    if (sources.frequency) {
        auto f = sources.frequency->find(word);
        count = f == sources.frequency->end() ? 0 : f->second;
    }
    const auto p = sources.popularity.find(word);
    const bool spoken = count >= kEverydayMinCount;
    const bool popular = p != sources.popularity.end() && p->second <= kEverydayMaxRank;
    // Hunspell writes names with a capital: "john" is no everyday word however often it is said.
    if (sources.hunspell.lower.count(word))
        return sources.hunspell.capitalised.count(word) ? spoken && popular : spoken || popular;
    return spoken && popular && !sources.hunspell.capitalised.count(word);
}

}  // namespace levelgen
