#pragma once
// Reads the WordNet database files (index.*, data.*, *.exc, cntlist.rev): which lemmas a word
// is a form of, and the everyday meaning of a lemma. Only the generator reads them.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace levelgen {

// Parts of speech as the meanings file writes them.
inline constexpr const char* kNoun = "noun";
inline constexpr const char* kVerb = "verb";
inline constexpr const char* kAdjective = "adj";
inline constexpr const char* kAdverb = "adv";

struct BaseForm {
    std::string lemma;
    std::string pos;
    bool operator==(const BaseForm& o) const { return lemma == o.lemma && pos == o.pos; }
};

// What WordNet says of one sense, as far as a family game cares.
struct SenseMarks {
    bool proper = false;     // the lemma is capitalised in the synset: a person, a god, a place
    bool offensive = false;  // a slur, a disparagement, an obscenity or a vulgarism
    bool slur = false;       // an ethnic slur: not even an extra word when it is all there is
    bool sexual = false;
    bool archaic = false;
    bool regional = false;  // a region's usage ("chiefly British")
};

class WordNet {
public:
    // False when the folder holds no WordNet index files.
    bool load(const std::filesystem::path& dir);
    bool empty() const { return lemmas_.empty(); }

    // The lemmas the word is a form of: the word itself when it is a lemma, then irregular
    // forms (moved ahead when far more used), then regular endings and doubled consonants
    // undone; most used first within each. A lemma counts only with a sense a player may be
    // shown ("gates" is only a businessman, so it reads as a form of "gate").
    std::vector<BaseForm> baseForms(const std::string& word) const;

    // The meaning of the lemma's everyday sense in that part of speech: never a proper noun or
    // an offensive sense, a sexual one only when nothing else is left, the most used first, no
    // definition that repeats the lemma, cut at a clause boundary to at most maxLength
    // characters (a single clause up to kLongestClause stays whole).
    std::optional<std::string> gloss(const std::string& lemma, const std::string& pos, size_t maxLength = 110) const;

    // The marks of the sense gloss() picks; nothing when it picks none.
    std::optional<SenseMarks> marks(const std::string& lemma, const std::string& pos) const;

    // Every sense of the lemma but its proper nouns, in any part of speech, is a slur: a word
    // a family game does not credit.
    bool onlyOffensive(const std::string& lemma) const;
    // Every sense of the lemma is a proper noun.
    bool onlyProper(const std::string& lemma) const;

    static constexpr size_t kLongestClause = 140;

private:
    struct Sense {
        long offset = -1;
        int count = 0;  // how often the sense was met in the tagged texts
    };
    struct Synset {
        SenseMarks marks;
        std::string definition;  // without the examples
    };
    struct Choice {
        const Synset* synset = nullptr;
        std::string text;
    };
    bool isLemma(const std::string& word, const std::string& pos) const;
    int usage(const BaseForm& form) const;
    std::optional<Synset> synset(const std::string& lemma, const std::string& pos, long offset) const;
    std::optional<Choice> choose(const std::string& lemma, const std::string& pos, size_t maxLength) const;

    // lemma -> pos -> senses in WordNet's order
    std::map<std::string, std::map<std::string, std::vector<Sense>>> lemmas_;
    std::multimap<std::string, BaseForm> exceptions_;
    std::map<std::string, std::string> data_;  // pos -> the whole data.<pos> file
    std::set<long> offensiveDomains_;          // noun synsets a usage pointer marks as offensive
    std::set<long> slurDomains_;
    std::set<long> archaicDomains_;
    // Synsets parsed once per (lemma, pos), since glosses are asked for again and again.
    mutable std::map<std::pair<std::string, std::string>, std::vector<std::optional<Synset>>> cache_;
};

// The definition cut at the last clause boundary ("; ", then ": ", then ", ") that keeps it within
// maxLength; a single clause up to `longest` characters stays whole; nothing when neither fits.
std::optional<std::string> shortenDefinition(const std::string& definition, size_t maxLength, size_t longest);

// Whether the text uses the word or a form of it ("keg" in "contained in a keg"), not a longer
// word it begins ("pub" in "public").
bool repeatsWord(const std::string& text, const std::string& word);
// Where it does first, or npos.
size_t firstUse(const std::string& text, const std::string& word);

}  // namespace levelgen
