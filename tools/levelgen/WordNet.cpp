/*
 * Loads a WordNet folder into memory and answers two questions from it: which lemmas a word may be
 * a form of, and what a lemma means. load fills three tables: lemmas with their first-sense offset
 * and usage count, irregular forms, and the raw data files. baseForms gathers candidates from the
 * word itself, the irregular table and the suffix rules, keeps those that are known lemmas, and
 * orders them by usage. gloss follows a stored offset into the raw data and trims the text found
 * there. Both need a load first, or they find nothing.
 */
#include "WordNet.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace levelgen {

namespace {

struct PosFiles {
    const char* pos;
    const char* file;  // index.<file>, data.<file>, <file>.exc
    char senseType;    // the digit of sense keys in cntlist.rev
};

// The order matters beyond loading: baseForms adds a word's own entries in this order, and it
// stands when usage is equal.
const PosFiles kPos[] = {{kNoun, "noun", '1'}, {kVerb, "verb", '2'}, {kAdjective, "adj", '3'}, {kAdverb, "adv", '4'}};

// Binary mode keeps every byte, which the offsets into the data files depend on. A file that
// cannot be opened gives an empty string.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces suffix with ending for one part of speech. The result is only a guess until isLemma
// confirms it.
struct Rule {
    const char* pos;
    const char* suffix;
    const char* ending;
};

// The regular inflections of English, undone.
const Rule kRules[] = {
    {kNoun, "s", ""},     {kNoun, "ses", "s"},  {kNoun, "xes", "x"},  {kNoun, "zes", "z"},  {kNoun, "ches", "ch"},
    {kNoun, "shes", "sh"}, {kNoun, "men", "man"}, {kNoun, "ies", "y"}, {kVerb, "s", ""},     {kVerb, "ies", "y"},
    {kVerb, "es", "e"},   {kVerb, "es", ""},    {kVerb, "ed", "e"},   {kVerb, "ed", ""},    {kVerb, "ing", "e"},
    {kVerb, "ing", ""},   {kAdjective, "er", ""}, {kAdjective, "est", ""}, {kAdjective, "er", "e"},
    {kAdjective, "est", "e"}};

bool endsWith(const std::string& s, const std::string& suffix) {
    // The strict comparison leaves at least one letter of stem, so "s" alone does not count as
    // ending in "s".
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Clears everything first, so a second call replaces the old data. The index files must be read
// before the counts, which update existing entries and create none.
bool WordNet::load(const std::filesystem::path& dir) {
    lemmas_.clear();
    exceptions_.clear();
    data_.clear();
    for (const PosFiles& p : kPos) {
        std::ifstream index(dir / (std::string("index.") + p.file), std::ios::binary);
        std::string line;
        while (std::getline(index, line)) {
            if (line.empty() || line[0] == ' ') continue;  // the licence header
            std::istringstream fields(line);
            std::string lemma, pos;
            int synsets = 0, pointers = 0;
            fields >> lemma >> pos >> synsets >> pointers;
            std::string skip;
            // The number of pointer symbols varies by line, so they are skipped by count to reach
            // the fields after them; with pointers at 2, two fields are passed over.
            for (int i = 0; i < pointers; ++i) fields >> skip;
            int senses = 0, tagged = 0;
            long offset = -1;
            fields >> senses >> tagged >> offset;
            // A short or malformed line leaves the stream failed and is dropped whole.
            if (!fields || offset < 0) continue;
            lemmas_[lemma][p.pos].firstOffset = offset;
        }
        // The whole file stays in memory because firstOffset is a byte position within it.
        data_[p.pos] = readAll(dir / (std::string("data.") + p.file));
        std::ifstream exc(dir / (std::string(p.file) + ".exc"), std::ios::binary);
        while (std::getline(exc, line)) {
            std::istringstream fields(line);
            std::string form, base;
            // One irregular form can list several bases, and each becomes its own entry, hence the
            // multimap.
            fields >> form;
            while (fields >> base) exceptions_.emplace(form, BaseForm{base, p.pos});
        }
    }
    // "lemma%<type>:..." <sense number> <count>: how often each first sense was met.
    std::ifstream counts(dir / "cntlist.rev", std::ios::binary);
    std::string line;
    while (std::getline(counts, line)) {
        std::istringstream fields(line);
        std::string key;
        int sense = 0, count = 0;
        fields >> key >> sense >> count;
        const auto percent = key.find('%');
        // Only the first sense is kept, matching the one firstOffset points at. The last test
        // makes sure there is a type digit after the percent sign.
        if (sense != 1 || percent == std::string::npos || percent + 1 >= key.size()) continue;
        char type = key[percent + 1];
        if (type == '5') type = '3';  // satellite adjectives count as adjectives
        for (const PosFiles& p : kPos) {
            if (p.senseType != type) continue;
            auto it = lemmas_.find(key.substr(0, percent));
            if (it == lemmas_.end()) continue;
            auto e = it->second.find(p.pos);
            // Types 3 and 5 both land on the adjective entry, so the larger count wins, not the
            // last one read.
            if (e != it->second.end()) e->second.firstSenseCount = std::max(e->second.firstSenseCount, count);
        }
    }
    return !lemmas_.empty();
}

bool WordNet::isLemma(const std::string& word, const std::string& pos) const {
    auto it = lemmas_.find(word);
    return it != lemmas_.end() && it->second.count(pos);
}

// Gives -1 for an unknown form and 0 for a known one with no recorded count, so known forms sort
// ahead.
int WordNet::usage(const BaseForm& form) const {
    auto it = lemmas_.find(form.lemma);
    if (it == lemmas_.end()) return -1;
    auto e = it->second.find(form.pos);
    return e == it->second.end() ? -1 : e->second.firstSenseCount;
}

std::vector<BaseForm> WordNet::baseForms(const std::string& word) const {
    std::vector<BaseForm> own, irregular, regular;
    // Looks through all three groups, so a form stays in the group that found it first and appears
    // once in the result.
    auto seen = [&](const BaseForm& f) {
        for (const auto* v : {&own, &irregular, &regular}) {
            if (std::find(v->begin(), v->end(), f) != v->end()) return true;
        }
        return false;
    };
    auto add = [&](std::vector<BaseForm>& to, const std::string& lemma, const std::string& pos) {
        // Single letters are refused, so "as" does not become a form of "a" by losing its "s".
        if (lemma.size() < 2 || !isLemma(lemma, pos)) return;
        const BaseForm f{lemma, pos};
        if (!seen(f)) to.push_back(f);
    };
    for (const PosFiles& p : kPos) add(own, word, p.pos);
    auto range = exceptions_.equal_range(word);
    for (auto it = range.first; it != range.second; ++it) add(irregular, it->second.lemma, it->second.pos);
    // Every matching rule is tried, not just the first. "hopping" yields "hoppe" and "hopp", then
    // "hop" from the doubled consonant, and only known lemmas among them are kept.
    for (const Rule& r : kRules) {
        if (!endsWith(word, r.suffix)) continue;
        const std::string suffix = r.suffix;
        const std::string stem = word.substr(0, word.size() - suffix.size());
        add(regular, stem + r.ending, r.pos);
        // "bogged", "hottest": the doubled last consonant goes too.
        if (r.ending[0] == '\0' && stem.size() >= 3 && stem.back() == stem[stem.size() - 2] &&
            (suffix == "ed" || suffix == "ing" || suffix == "er" || suffix == "est")) {
            // Comes after the full stem, so "falling" tries "fall" before "fal". Requiring an
            // empty ending keeps this from running again for the rules that add "e".
            add(regular, stem.substr(0, stem.size() - 1), r.pos);
        }
    }
    // The sorts are stable, so forms with equal usage keep the order in which they were added.
    auto byUsage = [&](const BaseForm& a, const BaseForm& b) { return usage(a) > usage(b); };
    std::stable_sort(own.begin(), own.end(), byUsage);
    std::stable_sort(irregular.begin(), irregular.end(), byUsage);
    std::stable_sort(regular.begin(), regular.end(), byUsage);
    // A word that is a lemma itself means that first ("bed" is no form of "be"), unless an
    // irregular form is far more used ("are" of "be", "saw" of "see").
    std::vector<BaseForm> out;
    // Only the most used form of each group is compared, and then the whole group moves. On a tie
    // the word's own entries stay in front.
    if (!irregular.empty() && (own.empty() || usage(irregular[0]) > usage(own[0]))) {
        out = irregular;
        out.insert(out.end(), own.begin(), own.end());
    } else {
        out = own;
        out.insert(out.end(), irregular.begin(), irregular.end());
    }
    out.insert(out.end(), regular.begin(), regular.end());
    return out;
}

// Returns nothing when the lemma, the part of speech or a usable meaning is absent.
std::optional<std::string> WordNet::gloss(const std::string& lemma, const std::string& pos, size_t maxLength) const {
    auto it = lemmas_.find(lemma);
    if (it == lemmas_.end()) return std::nullopt;
    auto e = it->second.find(pos);
    auto d = data_.find(pos);
    if (e == it->second.end() || d == data_.end() || e->second.firstOffset < 0) return std::nullopt;
    const std::string& data = d->second;
    const size_t start = static_cast<size_t>(e->second.firstOffset);
    if (start >= data.size()) return std::nullopt;
    const size_t end = data.find('\n', start);
    // The offset marks the start of a line. The last line may lack a newline, in which case the
    // rest of the file is taken.
    const std::string line = data.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t bar = line.find(" | ");
    if (bar == std::string::npos) return std::nullopt;
    std::string text = line.substr(bar + 3);
    // Examples follow the meaning in quotes.
    const size_t example = text.find("; \"");
    if (example != std::string::npos) text.erase(example);
    // Text that opens with a quote is an example with no meaning before it.
    if (!text.empty() && text[0] == '"') return std::nullopt;
    while (!text.empty() && (text.back() == ' ' || text.back() == ';' || text.back() == '\r')) text.pop_back();
    if (text.empty()) return std::nullopt;
    if (text.size() > maxLength) {
        // One character is left for the ellipsis. With the limit at 110 the cut falls on the last
        // space at or before position 109; if that space lies before 55, or there is none, the
        // text is cut at 109 inside a word, so a long word does not cost half the meaning.
        size_t cut = text.rfind(' ', maxLength - 1);
        if (cut == std::string::npos || cut < maxLength / 2) cut = maxLength - 1;
        text.erase(cut);
        while (!text.empty() && (text.back() == ',' || text.back() == ';' || text.back() == ' ')) text.pop_back();
        // The UTF-8 bytes of "…": three bytes but one character, so the byte length can pass
        // maxLength by two.
        text += "\xE2\x80\xA6";
    }
    return text;
}

}  // namespace levelgen
