#pragma once
// Builds the game's whole level content from the word lists and a seed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Level.h"
#include "WordLists.h"

namespace levelgen {

struct GenOptions {
    std::uint64_t seed = 1;
    int levelCount = 640;
    int layoutAttempts = 48;  // per letter set; bounds the effort, never a clock
};

struct Content {
    std::vector<Level> levels;      // in game order
    std::string packsJson;          // the pack configuration
    std::string dictionaryText;     // one lower-case word per line
};

// Levels 1–60 use words of SCOWL size 20 or less, later levels size 35 or less.
inline constexpr int kEarlyLevels = 60;

Content generate(const WordLists& lists, const GenOptions& options);

// Writes <out>/levels/<id>.json, <out>/packs.json and <out>/words/dictionary.txt. Level files
// of an earlier run ("lvl####.json") are removed first so none is left over.
void writeContent(const Content& content, const std::filesystem::path& out);

// Per-band statistics of a level set (wheel size is the band).
std::string report(const std::vector<Level>& levels);

}  // namespace levelgen
