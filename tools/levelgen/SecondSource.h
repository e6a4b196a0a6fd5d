#pragma once
// The everyday words SCOWL leaves out ("cafe", "maths", "meds"): the words two other sources
// agree on. Hunspell's English dictionaries (expanded with unmunch), the spoken-frequency list
// and a web popularity list; read by the generator only.
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace levelgen {

struct HunspellWords {
    std::set<std::string> lower;        // entries written in lower case, accents folded
    std::set<std::string> capitalised;  // entries written with a capital: names, unless also lower
};

// Runs unmunch on <dir>/en_US and <dir>/en_GB. Empty when the tool or the files are missing.
HunspellWords readHunspell(const std::filesystem::path& dir);

// Rank (0 = most popular) by lower-case word, from a JS or JSON file holding one quoted list.
std::map<std::string, long> readPopularity(const std::filesystem::path& file);

// The plain lower-case a-z form of a UTF-8 word, with Latin accents folded ("café" -> "cafe");
// empty when it holds any other character.
std::string foldLatin(const std::string& utf8);

inline constexpr long kEverydayMinCount = 20;    // uses in the spoken-frequency list
inline constexpr long kEverydayMaxRank = 60000;  // place in the popularity list

struct SecondSources {
    HunspellWords hunspell;
    const std::map<std::string, long>* frequency = nullptr;
    std::map<std::string, long> popularity;
};

// Whether two sources agree on the word: Hunspell in lower case and either list, or both lists
// for a word Hunspell lacks ("donut"); never a word Hunspell writes as a name.
bool everyday(const std::string& word, const SecondSources& sources);

}  // namespace levelgen
