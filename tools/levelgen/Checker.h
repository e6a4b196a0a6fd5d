#pragma once
// Validates level files by every rule the shipped content keeps.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Level.h"

#include "puzzle/level/WordMeanings.h"

namespace levelgen {

inline constexpr int kMaxGridSide = 10;
inline constexpr double kMinFill = 0.35;
inline constexpr int kMaxListWords = 15;  // three columns of five on the list board

inline constexpr int kReviewedLevels = 600;

struct Problem {
    std::string file;  // empty for a level checked in memory
    std::string rule;
    std::string detail;
};

// The number of board words a wheel of `letters` letters may carry; {0, 0} when the wheel
// size is not one we ship.
struct WordRange {
    int min = 0;
    int max = 0;
};
WordRange wordRangeForWheel(int letters);

struct CheckOptions {
    const std::set<std::string>* dictionary = nullptr;  // lower-case words
    const std::set<std::string>* never = nullptr;       // in no board and not in the dictionary
    const std::set<std::string>* notOnBoard = nullptr;  // in no board
    // Every answer needs a meaning, and a form's base form the wheel spells must be accepted.
    const lollan::WordMeanings* meanings = nullptr;
    // Spoken-frequency counts and the odd answers: the familiarity curve (none without them).
    const std::map<std::string, long>* frequency = nullptr;
    const std::set<std::string>* odd = nullptr;
    // Answers of the first kReviewedLevels levels whose meaning a rule cannot judge must have a
    // verdict here (word -> verdict); none: not checked.
    const std::map<std::string, std::string>* review = nullptr;
    int maxRows = kMaxGridSide;  // the largest grid the board area shows
    int maxCols = kMaxGridSide;
    int minLevels = 0;  // levels the game's play orders ask for
};

std::vector<Problem> checkLevel(const Level& level, const CheckOptions& options = {});

// Every "*.json" of the folder, in name order (or in the order of packs.json beside the
// folder, when there is one), plus the rules across files.
std::vector<Problem> checkFolder(const std::filesystem::path& dir, const CheckOptions& options = {});

// The pack configuration names every level file of the folder exactly once and nothing else;
// packs and categories have names and colours of the form "#rrggbb".
std::vector<Problem> checkPacks(const std::filesystem::path& packsFile, const std::filesystem::path& levelDir);

// The rules across levels in game order: unique ids, letter sets and word sets; the curve and
// the repetition of answers in every play order; enough levels for every order.
std::vector<Problem> checkAcross(const std::vector<Level>& levels, const std::vector<std::string>& files,
                                 const CheckOptions& options = {});

// The dictionary holds none of the never list, and every word of `realWords` a wheel can spell.
std::vector<Problem> checkDictionary(const std::vector<Level>& levels, const std::vector<std::string>& files,
                                     const std::set<std::string>& dictionary, const std::set<std::string>& never,
                                     const std::set<std::string>* realWords = nullptr);

// The share of unfamiliar answers in each window of kFamiliarityWindow levels of the order
// (the last window may be shorter).
std::vector<double> unfamiliarShares(const std::vector<Level>& levels, const std::vector<int>& sequence,
                                     const std::map<std::string, long>& frequency, const std::set<std::string>& odd);

// What a reader should look at in a meaning that passes every rule: the reasons, or none.
// ("informal", "chiefly British", a one-word gloss, a form shown with its base's meaning in
// another part of speech, …)
std::vector<std::string> meaningFlags(const std::string& word, const lollan::WordMeaning& meaning);

// "word<TAB>verdict" lines ('#' comments): the recorded review of flagged meanings.
std::map<std::string, std::string> readReview(const std::filesystem::path& file);

// One word per line, lower-cased; nothing when the file cannot be read.
bool readWordFile(const std::filesystem::path& file, std::set<std::string>& words);

// The sorted letters of a word or wheel.
std::string letterKey(std::string letters);

// Whether the wheel's letters spell the word (any case).
bool spells(const std::string& wheel, const std::string& word);

// The levels of a folder in game order with their file names; format problems go to `problems`.
std::vector<Level> readLevels(const std::filesystem::path& dir, std::vector<std::string>& files,
                              std::vector<Problem>& problems);

}  // namespace levelgen
