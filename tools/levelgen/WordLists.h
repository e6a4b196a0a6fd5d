#pragma once
// The word lists the generator reads: SCOWL size files and the hand-reviewed blocklist.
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
inline constexpr int kMinWordLength = 3;
inline constexpr int kMaxWordLength = 7;  // the largest wheel

struct WordLists {
    // Lower-case a–z words of kMinWordLength..kMaxWordLength letters, not blocked, with the
    // smallest SCOWL size that lists them.
    std::map<std::string, int> sizeOf;
    // Files actually read, for the report.
    std::vector<std::string> filesRead;
};

// Reads "<dir>/english-words.<size>" and "<dir>/american-words.<size>" for every size up to
// maxSize. Words with anything but a–z (capitals, apostrophes, accents) are dropped.
WordLists readScowl(const std::filesystem::path& dir, const std::set<std::string>& blocklist,
                    int maxSize = kMaxExtraSize);

// One word per line; '#' starts a comment. Lower-cased, trimmed.
std::set<std::string> readBlocklist(const std::filesystem::path& file);

}  // namespace levelgen
