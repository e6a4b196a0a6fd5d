/*
 * Loads WordNet's database files and answers questions about lemmas: their definitions, the marks
 * on their senses, and the base forms a word may come from. load() must run first; it stores each
 * lemma's sense offsets and usage counts, and keeps the data files whole so that synset() can
 * parse a line by its offset on demand. choose() caches the parsed senses and picks the most used
 * one that can be shown, and the gloss, marks, usage and lemma queries build on it or its cache.
 * baseForms() combines those queries to rank the readings of an inflected word.
 */
#include "WordNet.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace levelgen {

namespace {

struct PosFiles {
    const char* pos;
    const char* file;  // index.<file>, data.<file>, <file>.exc
    char senseType;    // the digit of sense keys in cntlist.rev
};

// The order matters in baseForms(): its sorts are stable, so readings with equal usage stay in
// this order, noun first.
const PosFiles kPos[] = {{kNoun, "noun", '1'}, {kVerb, "verb", '2'}, {kAdjective, "adj", '3'}, {kAdverb, "adv", '4'}};

// Binary mode keeps the text byte for byte, which the data files need because WordNet refers to a
// synset by its byte offset in the file. A file that cannot be opened gives an empty string.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One way to undo an inflection: take `suffix` off, put `ending` on, and accept the result only as
// a lemma of `pos`. One suffix may have several rules, so "baked" is tried as both "bake" and
// "bak".
struct Rule {
    const char* pos;
    const char* suffix;
    const char* ending;
};

// The regular inflections of English, undone.
const Rule kRules[] = {
    {kNoun, "s", ""},       {kNoun, "ses", "s"},     {kNoun, "xes", "x"},     {kNoun, "zes", "z"},
    {kNoun, "ches", "ch"},  {kNoun, "shes", "sh"},   {kNoun, "men", "man"},   {kNoun, "ies", "y"},
    {kVerb, "s", ""},       {kVerb, "ies", "y"},     {kVerb, "es", "e"},      {kVerb, "es", ""},
    {kVerb, "ed", "e"},     {kVerb, "ed", ""},       {kVerb, "ing", "e"},     {kVerb, "ing", ""},
    {kAdjective, "er", ""}, {kAdjective, "est", ""}, {kAdjective, "er", "e"}, {kAdjective, "est", "e"}};

// The text must be longer than the suffix, so a word that is nothing but the ending never yields
// an empty stem.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Everything is cleared first, the cache included, so a second load does not mix with the first.
// The index has to be read before the counts and the usage domains, as both look lemmas up in it.
// The result only tells whether any lemma was read; missing data, exception or count files do not
// make it false.
bool WordNet::load(const std::filesystem::path& dir) {
    lemmas_.clear();
    exceptions_.clear();
    data_.clear();
    offensiveDomains_.clear();
    archaicDomains_.clear();
    slurDomains_.clear();
    cache_.clear();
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
            // The pointer symbols vary in number and must be stepped over to reach the sense
            // counts and the offsets behind them.
            for (int i = 0; i < pointers; ++i) fields >> skip;
            int senses = 0, tagged = 0;
            fields >> senses >> tagged;
            std::vector<Sense> list;
            long offset = -1;
            while (fields >> offset) list.push_back({offset, 0});
            if (list.empty()) continue;
            lemmas_[lemma][p.pos] = std::move(list);
        }
        data_[p.pos] = readAll(dir / (std::string("data.") + p.file));
        std::ifstream exc(dir / (std::string(p.file) + ".exc"), std::ios::binary);
        while (std::getline(exc, line)) {
            // The first field is the inflected form and every further one a base, so a form with
            // two bases gives two entries.
            std::istringstream fields(line);
            std::string form, base;
            fields >> form;
            while (fields >> base) exceptions_.emplace(form, BaseForm{base, p.pos});
        }
    }
    // "lemma%<type>:..." <sense number> <count>: how often each sense was met.
    std::ifstream counts(dir / "cntlist.rev", std::ios::binary);
    std::string line;
    while (std::getline(counts, line)) {
        std::istringstream fields(line);
        std::string key;
        int sense = 0, count = 0;
        fields >> key >> sense >> count;
        const auto percent = key.find('%');
        if (sense < 1 || percent == std::string::npos || percent + 1 >= key.size()) continue;
        char type = key[percent + 1];
        if (type == '5') type = '3';  // satellite adjectives count as adjectives
        for (const PosFiles& p : kPos) {
            if (p.senseType != type) continue;
            // For a line such as "gate%1:06:00:: 1 12", the lemma is "gate", the type '1' selects
            // the noun, and sense 1 receives the count 12 at index 0.
            auto it = lemmas_.find(key.substr(0, percent));
            if (it == lemmas_.end()) continue;
            auto e = it->second.find(p.pos);
            if (e != it->second.end() && static_cast<size_t>(sense) <= e->second.size()) {
                auto& s = e->second[static_cast<size_t>(sense - 1)];
                // Several lines can reach the same sense, for example types '3' and '5' of one
                // adjective; the larger count is kept, not the sum.
                s.count = std::max(s.count, count);
            }
        }
    }
    // The usage domains a sense may point to.
    auto domains = [&](std::initializer_list<const char*> names, std::set<long>& into) {
        for (const char* name : names) {
            auto it = lemmas_.find(name);
            if (it == lemmas_.end()) continue;
            auto n = it->second.find(kNoun);
            if (n == it->second.end()) continue;
            for (const auto& s : n->second) into.insert(s.offset);
        }
    };
    domains({"ethnic_slur", "disparagement", "obscenity", "vulgarism"}, offensiveDomains_);
    // Obscenities stay words ("peeing"); the hand-kept never list holds the ones to refuse.
    domains({"ethnic_slur"}, slurDomains_);
    domains({"archaism"}, archaicDomains_);
    return !lemmas_.empty();
}

namespace {

std::string lowerAscii(std::string s) {
    // The cast is needed because std::tolower is undefined for negative char values, which bytes
    // above 0x7F can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Words that mark a definition as a slur or an insult even without a usage pointer.
const std::regex kOffensiveText(
    R"(\b(slur|offensive (term|name|word)s?|disparaging (term|name|word)s?|derogatory (term|name|word)s?|obscene (term|word)s?|vulgar (term|slang)s?)\b)",
    std::regex::icase);
// Narrower than the pattern above: "ethnic slur" marks a slur, while "derogatory term" only marks
// the sense offensive. onlyOffensive() goes by this stricter mark.
const std::regex kSlurText(R"(\b(ethnic slur|offensive (term|name|word))\b)", std::regex::icase);
// A match does not bar a sense. choose() merely holds it back until no other sense gives a usable
// text, and usage() leaves its count out.
const std::regex kSexualText(
    R"(\b(sex|sexual|sexually|intercourse|copulat\w*|coitus|genital\w*|erotic\w*|orgasm\w*|prostitut\w*|penis|vagina\w*|masturbat\w*|fornicat\w*|homosexual\w*|lesbian\w*)\b)",
    std::regex::icase);

}  // namespace

// Parses the one data line that starts at the offset, seen from the given lemma: the marks depend
// on which of the synset's words it is. Returns nothing when the offset lies outside the data, the
// line has no " | " before its gloss, or the lemma is not among its words.
std::optional<WordNet::Synset> WordNet::synset(const std::string& lemma, const std::string& pos, long offset) const {
    auto d = data_.find(pos);
    if (d == data_.end() || offset < 0) return std::nullopt;
    const std::string& data = d->second;
    const size_t start = static_cast<size_t>(offset);
    if (start >= data.size()) return std::nullopt;
    const size_t end = data.find('\n', start);
    const std::string line = data.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t bar = line.find(" | ");
    if (bar == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(0, bar));
    std::string skip, countHex;
    // The three skipped fields are the offset, the lexicographer file number and the synset type.
    // The word count that follows is hexadecimal, so "0a" means ten words.
    fields >> skip >> skip >> skip >> countHex;
    const int wordCount = static_cast<int>(std::strtol(countHex.c_str(), nullptr, 16));
    Synset out;
    int own = 0;  // 1-based place of the lemma among the synset's words
    bool found = false;
    for (int i = 1; i <= wordCount; ++i) {
        std::string word, lexId;
        fields >> word >> lexId;
        if (const auto paren = word.find('('); paren != std::string::npos) word.erase(paren);  // "galore(ip)"
        if (!found && lowerAscii(word) == lemma) {
            found = true;
            own = i;
            // Index lemmas are lower case while data lines keep capitals, so a difference in case
            // reveals a name: "China" against the lemma "china" is proper.
            out.marks.proper = word != lemma;
        }
    }
    if (!found) return std::nullopt;
    int pointers = 0;
    fields >> pointers;
    for (int i = 0; i < pointers; ++i) {
        std::string symbol, target, targetPos, sourceTarget;
        fields >> symbol >> target >> targetPos >> sourceTarget;
        // The first two hex digits number the source word and 00 means the whole synset. With
        // "0201" the pointer belongs to word 2, so it is ignored unless the lemma is the second
        // word.
        const int source = static_cast<int>(std::strtol(sourceTarget.substr(0, 2).c_str(), nullptr, 16));
        if (source != 0 && source != own) continue;  // about another word of the synset
        const long to = std::strtol(target.c_str(), nullptr, 10);
        // The part of speech has to be checked along with the offset, because offsets are
        // positions within one data file and the domain sets hold noun offsets only.
        if (symbol == ";u" && targetPos == "n") {
            if (offensiveDomains_.count(to)) out.marks.offensive = true;
            if (slurDomains_.count(to)) out.marks.slur = true;
            if (archaicDomains_.count(to)) out.marks.archaic = true;
        }
        if (symbol == ";r") out.marks.regional = true;
    }
    std::string text = line.substr(bar + 3);
    // Examples follow the meaning in quotes.
    const size_t example = text.find("; \"");
    if (example != std::string::npos) text.erase(example);
    // A gloss that opens with a quote has an example but no meaning. Its definition is left empty,
    // which makes choose() pass over the sense.
    if (!text.empty() && text[0] == '"') text.clear();
    while (!text.empty() && (text.back() == ' ' || text.back() == ';' || text.back() == '\r')) text.pop_back();
    out.definition = text;
    if (std::regex_search(text, kOffensiveText)) out.marks.offensive = true;
    if (std::regex_search(text, kSlurText)) out.marks.slur = true;
    // Keeps the rule that a slur is always offensive too, whether the mark came from a pointer or
    // from the text.
    out.marks.offensive = out.marks.offensive || out.marks.slur;
    if (std::regex_search(text, kSexualText)) out.marks.sexual = true;
    if (text.rfind("(archaic", 0) == 0) out.marks.archaic = true;
    return out;
}

bool WordNet::isLemma(const std::string& word, const std::string& pos) const {
    auto it = lemmas_.find(word);
    if (it == lemmas_.end() || !it->second.count(pos)) return false;
    // A lemma with a sense that is not a name ("gates" is only a businessman: a form of "gate").
    auto key = std::make_pair(word, pos);
    // Called only to fill the cache, so its result is dropped. The length given does not matter
    // here, since the cache holds whole parsed senses. The check above guarantees that the entry
    // exists afterwards.
    if (!cache_.count(key)) choose(word, pos, 110);
    for (const auto& s : cache_[key]) {
        if (s && !s->marks.proper) return true;
    }
    return false;
}

// Returns -1 for a form that is no lemma of its part of speech and 0 for one without counted
// senses, so unknown forms rank last. With counts of 50, 10 and 3 where the first sense is marked
// sexual, the result is 13.
int WordNet::usage(const BaseForm& form) const {
    auto it = lemmas_.find(form.lemma);
    if (it == lemmas_.end()) return -1;
    auto e = it->second.find(form.pos);
    if (e == it->second.end()) return -1;
    // Only the senses a player may be shown: "mate" is met far more as a verb, but mostly in
    // the sense a family game leaves out.
    auto key = std::make_pair(form.lemma, form.pos);
    if (!cache_.count(key)) choose(form.lemma, form.pos, 110);
    const auto& synsets = cache_[key];
    int total = 0;
    for (size_t i = 0; i < e->second.size() && i < synsets.size(); ++i) {
        const auto& s = synsets[i];
        if (s && !s->marks.proper && !s->marks.offensive && !s->marks.sexual) total += e->second[i].count;
    }
    return total;
}

// Picks the sense to show and a text of suitable length for it. The returned Choice points into
// cache_, so it must not be used after load() has cleared it. Nothing is returned when each sense
// is a name, offensive, unreadable, or has no text that fits and avoids the lemma.
std::optional<WordNet::Choice> WordNet::choose(const std::string& lemma, const std::string& pos,
                                               size_t maxLength) const {
    auto it = lemmas_.find(lemma);
    if (it == lemmas_.end()) return std::nullopt;
    auto e = it->second.find(pos);
    if (e == it->second.end()) return std::nullopt;
    const auto key = std::make_pair(lemma, pos);
    auto cached = cache_.find(key);
    if (cached == cache_.end()) {
        std::vector<std::optional<Synset>> parsed;
        // Unreadable senses are stored as empty entries instead of being left out, so the indices
        // still match those of the counts in e->second.
        for (const auto& s : e->second) parsed.push_back(synset(lemma, pos, s.offset));
        cached = cache_.emplace(key, std::move(parsed)).first;
    }
    const auto& synsets = cached->second;
    // The most used sense first; WordNet's own order breaks ties.
    std::vector<size_t> order(synsets.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return e->second[a].count > e->second[b].count; });
    // The second pass admits sexual senses, but is reached only when the first found no text.
    // Names and offensive senses are refused in both.
    for (const bool allowSexual : {false, true}) {
        for (size_t i : order) {
            const auto& s = synsets[i];
            if (!s || s->marks.proper || s->marks.offensive || (s->marks.sexual && !allowSexual)) continue;
            if (s->definition.empty()) continue;
            auto text = shortenDefinition(s->definition, maxLength, std::max(maxLength, kLongestClause));
            if (text && repeatsWord(*text, lemma)) {
                // "feline mammal ...: domestic cats" keeps its part before the word comes back.
                const size_t again = firstUse(*text, lemma);
                // The limit lies just before the word, and a `longest` of 0 rules out the fallback
                // to a whole clause. For "cat" in "small feline mammal: domestic cats", the word
                // is at 30, the limit is 29, and the cut at the colon leaves "small feline
                // mammal". If no cut fits, the next sense is tried.
                text = again > 1 ? shortenDefinition(*text, std::min(maxLength, again - 1), 0) : std::nullopt;
                if (text && repeatsWord(*text, lemma)) text.reset();
            }
            if (text) return Choice{&*s, *text};
        }
    }
    return std::nullopt;
}

std::optional<std::string> WordNet::gloss(const std::string& lemma, const std::string& pos, size_t maxLength) const {
    auto c = choose(lemma, pos, maxLength);
    if (!c) return std::nullopt;
    return c->text;
}

// Describes the sense choose() picks at a limit of 110, which may differ from the one gloss()
// shows at another length. Because choose() refuses offensive senses, a lemma with no other kind
// gives nothing here.
std::optional<SenseMarks> WordNet::marks(const std::string& lemma, const std::string& pos) const {
    auto c = choose(lemma, pos, 110);
    if (!c) return std::nullopt;
    return c->synset->marks;
}

// Looks at every part of speech and goes by the slur mark, not the wider offensive one. Names and
// unreadable senses are ignored, but at least one slur must remain, so a lemma that is only a name
// gives false.
bool WordNet::onlyOffensive(const std::string& lemma) const {
    auto it = lemmas_.find(lemma);
    if (it == lemmas_.end()) return false;
    bool any = false;
    for (const auto& [pos, senses] : it->second) {
        for (const auto& s : senses) {
            const auto syn = synset(lemma, pos, s.offset);
            if (!syn || syn->marks.proper) continue;
            if (!syn->marks.slur) return false;
            any = true;
        }
    }
    return any;
}

// One readable sense that is not a name is enough for false. An unknown word also gives false, so
// callers cannot take that as proof of a common word.
bool WordNet::onlyProper(const std::string& lemma) const {
    auto it = lemmas_.find(lemma);
    if (it == lemmas_.end()) return false;
    for (const auto& [pos, senses] : it->second) {
        for (const auto& s : senses) {
            const auto syn = synset(lemma, pos, s.offset);
            if (syn && !syn->marks.proper) return false;
        }
    }
    return true;
}

// Lists the lemmas a word can be read as, the likeliest first, or none when no reading is known.
// The word itself, the exception lists and the suffix rules fill three separate lists, which are
// ranked on their own and then joined.
std::vector<BaseForm> WordNet::baseForms(const std::string& word) const {
    std::vector<BaseForm> own, irregular, regular;
    // All three lists are searched, so a lemma and part of speech found by an earlier route is not
    // repeated by a later one.
    auto seen = [&](const BaseForm& f) {
        for (const auto* v : {&own, &irregular, &regular}) {
            if (std::find(v->begin(), v->end(), f) != v->end()) return true;
        }
        return false;
    };
    auto add = [&](std::vector<BaseForm>& to, const std::string& lemma, const std::string& pos) {
        // Every candidate must be a real lemma with a sense that is not a name. This is what lets
        // the rules below produce stems freely: "hott" from "hottest" is dropped here and "hot"
        // stays.
        if (lemma.size() < 2 || !isLemma(lemma, pos)) return;
        const BaseForm f{lemma, pos};
        if (!seen(f)) to.push_back(f);
    };
    for (const PosFiles& p : kPos) add(own, word, p.pos);
    auto range = exceptions_.equal_range(word);
    for (auto it = range.first; it != range.second; ++it) add(irregular, it->second.lemma, it->second.pos);
    for (const Rule& r : kRules) {
        if (!endsWith(word, r.suffix)) continue;
        const std::string suffix = r.suffix;
        const std::string stem = word.substr(0, word.size() - suffix.size());
        add(regular, stem + r.ending, r.pos);
        // "bogged", "hottest": the doubled last consonant goes too.
        if (r.ending[0] == '\0' && stem.size() >= 3 && stem.back() == stem[stem.size() - 2] &&
            (suffix == "ed" || suffix == "ing" || suffix == "er" || suffix == "est")) {
            add(regular, stem.substr(0, stem.size() - 1), r.pos);
        }
    }
    auto byUsage = [&](const BaseForm& a, const BaseForm& b) { return usage(a) > usage(b); };
    std::stable_sort(own.begin(), own.end(), byUsage);
    std::stable_sort(irregular.begin(), irregular.end(), byUsage);
    // This order survives as the tie-break of the next sort, which is stable: length decides
    // first, and usage only between lemmas of the same length.
    std::stable_sort(regular.begin(), regular.end(), byUsage);
    // Of the regular readings, the one that undoes the least: "aides" is "aide", not "aid".
    std::stable_sort(regular.begin(), regular.end(),
                     [](const BaseForm& a, const BaseForm& b) { return a.lemma.size() > b.lemma.size(); });
    // A word that is a lemma itself means that first ("bed" is no form of "be"), unless an
    // irregular form is far more used ("are" of "be", "saw" of "see").
    std::vector<BaseForm> out;
    // The comparison is strict, so on equal usage the word's own lemma stays in front. Sorting has
    // already put the most used reading of each list at index 0.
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

// Returns the definition unchanged if it fits, otherwise the best cut at a clause or list
// boundary. Failing that, the whole first clause is accepted up to `longest`, which may exceed
// maxLength; beyond it there is no result. With a limit of 30, "a domestic animal; kept by people
// for milk" is cut at 17, leaving "a domestic animal".
std::optional<std::string> shortenDefinition(const std::string& definition, size_t maxLength, size_t longest) {
    if (definition.size() <= maxLength) return definition;
    // Whole clauses first, then the parts of the first clause; never a cut inside brackets.
    for (const char* boundary : {"; ", ": ", ", "}) {
        // The last whole clause that fits; but the first comma, since commas mostly part a list.
        const bool first = boundary[0] == ',';
        size_t cut = std::string::npos;
        for (size_t at = definition.find(boundary); at != std::string::npos && at <= maxLength;
             at = definition.find(boundary, at + 1)) {
            const std::string head = definition.substr(0, at);
            // Heads under 12 characters are refused as too short to explain anything, and uneven
            // brackets mean that the boundary lies inside a remark in parentheses.
            if (at < 12 || std::count(head.begin(), head.end(), '(') != std::count(head.begin(), head.end(), ')'))
                continue;
            cut = at;
            if (first) break;
        }
        if (cut != std::string::npos && cut >= 12) return definition.substr(0, cut);
    }
    const size_t clause = definition.find("; ");
    const std::string first = definition.substr(0, clause);
    if (first.size() <= longest) return first;
    return std::nullopt;
}

// Finds where the text first uses the word or an inflected form, or returns npos. The text is
// lower-cased but the word is not, so it must be passed in lower case. Words under three letters
// are never reported.
size_t firstUse(const std::string& text, const std::string& word) {
    if (word.size() < 3) return std::string::npos;
    const std::string lower = lowerAscii(text);
    for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
        // A letter just before the match means it is the tail of a longer word, as "cat" is in
        // "scat".
        if (at > 0 && std::isalpha(static_cast<unsigned char>(lower[at - 1]))) continue;
        // The word or a form of it ("kegs", "canned"), not a longer word it begins ("public").
        size_t end = at + word.size();
        while (end < lower.size() && std::isalpha(static_cast<unsigned char>(lower[end]))) ++end;
        const std::string rest = lower.substr(at + word.size(), end - at - word.size());
        static const char* const kEndings[] = {"", "s", "es", "ed", "d", "ing", "er", "ers", "est", "ly"};
        for (const char* e : kEndings) {
            // The second test allows for a doubled consonant. For "can" in "canned" the rest is
            // "ned": one letter longer than "ed", starting with the word's last letter and
            // continuing with the ending. For "pub" in "public" the rest "lic" matches neither
            // way.
            if (rest == e ||
                (rest.size() == std::string(e).size() + 1 && rest[0] == word.back() && rest.substr(1) == e)) {
                return at;
            }
        }
    }
    return std::string::npos;
}

bool repeatsWord(const std::string& text, const std::string& word) { return firstUse(text, word) != std::string::npos; }

}  // namespace levelgen
