#pragma once
// Reads the WordNet database files (index.*, data.*, *.exc, cntlist.rev): which lemmas a word
// is a form of, and the short meaning of a lemma. Only the generator reads them.
#include <filesystem>
#include <map>
#include <optional>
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

class WordNet {
public:
    // False when the folder holds no WordNet index files.
    bool load(const std::filesystem::path& dir);
    bool empty() const { return lemmas_.empty(); }

    // The lemmas the word is a form of: the word itself when it is a lemma, then irregular
    // forms (moved ahead when far more used), then regular endings and doubled consonants
    // undone; most used first within each.
    std::vector<BaseForm> baseForms(const std::string& word) const;

    // The lemma's first-sense meaning in that part of speech, without examples, at most
    // maxLength characters (cut at a word, ending in "…").
    std::optional<std::string> gloss(const std::string& lemma, const std::string& pos, size_t maxLength = 110) const;

private:
    struct Entry {
        long firstOffset = -1;  // of the first (most used) sense in data.<pos>
        int firstSenseCount = 0;  // how often that sense was met in the tagged texts
    };
    bool isLemma(const std::string& word, const std::string& pos) const;
    int usage(const BaseForm& form) const;

    // lemma -> pos -> entry
    std::map<std::string, std::map<std::string, Entry>> lemmas_;
    std::multimap<std::string, BaseForm> exceptions_;
    std::map<std::string, std::string> data_;  // pos -> the whole data.<pos> file
};

}  // namespace levelgen
