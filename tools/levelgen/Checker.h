#pragma once
// Validates level files by every rule the shipped content keeps.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Level.h"

namespace levelgen {

inline constexpr int kMaxGridSide = 10;
inline constexpr double kMinFill = 0.35;
inline constexpr int kMaxListWords = 15;  // three columns of five on the list board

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
    const std::set<std::string>* blocklist = nullptr;
};

std::vector<Problem> checkLevel(const Level& level, const CheckOptions& options = {});

// Every "*.json" of the folder, in name order, plus the rules across files: ids unique and
// equal to the file name, no two levels with the same letter set or the same word set.
std::vector<Problem> checkFolder(const std::filesystem::path& dir, const CheckOptions& options = {});

// The pack configuration names every level file of the folder exactly once and nothing else;
// packs and categories have names and colours of the form "#rrggbb".
std::vector<Problem> checkPacks(const std::filesystem::path& packsFile, const std::filesystem::path& levelDir);

// The same cross-level rules for levels in memory, in order.
std::vector<Problem> checkAcross(const std::vector<Level>& levels, const std::vector<std::string>& files);

// One word per line, lower-cased; nothing when the file cannot be read.
bool readWordFile(const std::filesystem::path& file, std::set<std::string>& words);

// The sorted letters of a word or wheel.
std::string letterKey(std::string letters);

}  // namespace levelgen
