#pragma once
// The word lists the generator reads: SCOWL's dialect lists, the two hand-kept blocklists and
// the spoken-frequency list that ranks board answers by familiarity.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace levelgen {

// SCOWL sizes we read; 80 and above carry a licence we do not take.
inline constexpr int kScowlSizes[] = {10, 20, 35, 40, 50, 55, 60, 70};
inline constexpr int kMaxBoardSize = 35;
inline constexpr int kMaxExtraSize = 70;
// The size given to words only the second sources list: accepted, never on a board.
inline constexpr int kSecondSourceSize = 95;
inline constexpr int kMinWordLength = 3;
inline constexpr int kMaxWordLength = 7;  // the largest wheel

// The dialect lists whose words the game accepts. "english" holds the words every dialect
// shares, so only it feeds the boards: no answer asks for one country's spelling.
inline constexpr const char* kSharedList = "english";
inline constexpr const char* kDialectLists[] = {
    "english",    "american",  "british",           "british_z",          "canadian",
    "australian", "variant_1", "british_variant_1", "canadian_variant_1", "australian_variant_1"};

struct WordLists {
    // Lower-case a–z words of kMinWordLength..kMaxWordLength letters not on the never list,
    // with the smallest SCOWL size of any dialect list that has them.
    std::map<std::string, int> accepted;
    // The same for the shared list alone: the words a board may use.
    std::map<std::string, int> shared;
    // Files actually read, for the report.
    std::vector<std::string> filesRead;
};

// Reads "<dir>/<list>-words.<size>" for every dialect list and size up to maxSize. Words
// with anything but a–z (capitals, apostrophes, accents) are dropped.
WordLists readScowl(const std::filesystem::path& dir, const std::set<std::string>& never, int maxSize = kMaxExtraSize);

// One word per line; '#' starts a comment. Lower-cased, trimmed.
std::set<std::string> readBlocklist(const std::filesystem::path& file);

// Spoken-frequency counts by lower-case word, from a JSON array of {"word","count"} objects
// (counts of differently cased entries add up). Empty when the file cannot be read.
std::map<std::string, long> readFrequencies(const std::filesystem::path& file);

bool plainLowerWord(const std::string& w);

// Whether the lower-case word is on the list or a regular form of a word on it ("clits" of
// "clit"). Of the readings that undo an ending, the longest stem that is a word of `known` or
// of the list decides, so "japes" is a form of "jape", not of a slur.
bool formOf(const std::string& word, const std::set<std::string>& list, const std::set<std::string>& known);
// The same, with the known words given as the keys of a word map.
bool formOf(const std::string& word, const std::set<std::string>& list, const std::map<std::string, int>& known);

}  // namespace levelgen
