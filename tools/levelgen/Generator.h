#pragma once
// Builds the game's whole level content from the word lists and a seed.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Level.h"
#include "SecondSource.h"
#include "WordLists.h"
#include "WordNet.h"

namespace levelgen {

// A meaning written by hand for a word WordNet leaves out ("the", "you", "from").
struct OwnMeaning {
    std::string pos;
    std::string gloss;
};

// "word<TAB>pos<TAB>meaning" lines; '#' starts a comment line.
std::map<std::string, OwnMeaning> readOwnMeanings(const std::filesystem::path& file);

struct Sources {
    WordLists lists;  // the never list already applied
    std::set<std::string> never;
    std::set<std::string> notOnBoard;
    std::map<std::string, long> frequency;  // empty: familiarity from the SCOWL size alone
    const WordNet* wordnet = nullptr;       // null: no meanings, none required
    std::map<std::string, OwnMeaning> ownMeanings;
    std::set<std::string> odd;  // answers never early, and unfamiliar wherever
};

struct GenOptions {
    std::uint64_t seed = 1;
    int levelCount = 1000;
    int layoutAttempts = 48;  // per letter set; bounds the effort, never a clock
    int maxRows = 10;         // the largest grid the board area shows at a readable size
    int maxCols = 10;
};

struct Content {
    std::vector<Level> levels;   // in game order
    std::string packsJson;       // the pack configuration
    std::string dictionaryText;  // one lower-case word per line
    std::string meaningsText;    // every answer and extra word a wheel spells, with its meaning
};

// Levels 1–60 use only the most familiar words.
inline constexpr int kEarlyLevels = 60;

// How familiar a word must be to go on a board: its SCOWL size at most maxSize and, when a
// frequency list is given, at least minCount uses in it.
struct Familiarity {
    int maxSize;
    long minCount;
};
inline constexpr Familiarity kEarlyWords{20, 100};
inline constexpr Familiarity kLaterWords{35, 20};

// The wheel size and the wanted number of board words of level n (before the jitter).
int wheelFor(int n);
// The share of unfamiliar answers the generator aims at on level n: none in the first levels,
// then a slow straight rise.
inline constexpr double kFirstUnfamiliarShare = 0.01;
inline constexpr double kLastUnfamiliarShare = 0.12;
double unfamiliarShare(int n);
double wordsFor(int n);

Content generate(const Sources& sources, const GenOptions& options);

// Before generating: every form of a never word becomes never too, and so does a word WordNet
// knows only as a slur; the everyday words two second sources agree on, and the hand-kept
// `everydayList`, join the accepted words (never the board words). Returns how many joined.
size_t completeSources(Sources& sources, const SecondSources& second, const std::set<std::string>& everydayList);

// The dictionary: every accepted word and, with WordNet, the base forms of them.
std::set<std::string> dictionaryWords(const Sources& sources);

// Writes <out>/levels/<id>.json, <out>/packs.json, <out>/words/dictionary.txt and
// <out>/words/meanings.txt. Level files of an earlier run ("lvl####.json") are removed first
// so none is left over.
void writeContent(const Content& content, const std::filesystem::path& out);

// Per-band statistics of a level set (wheel size is the band) and the worst steps of the
// curve in every play order.
// With spoken frequencies and the odd answers, the familiarity curve of every order too.
std::string report(const std::vector<Level>& levels, const std::map<std::string, long>* frequency = nullptr,
                   const std::set<std::string>* odd = nullptr);

}  // namespace levelgen
