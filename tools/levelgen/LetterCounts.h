#pragma once
// How many of each letter a word or a wheel holds, over the letters of any language: a word
// is folded by the language's letter rule (case always, accents unless the language counts
// the letter as its own), then each letter takes a place in an alphabet that grows as words
// bring new letters, up to 64 of them.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "puzzle/level/LetterFold.h"

namespace levelgen {

class Alphabet {
public:
    explicit Alphabet(lollan::LetterRule rule = lollan::englishLetters()) : rule_(std::move(rule)) {}
    static constexpr int kMaxLetters = 64;
    // The letter's place; -1 once the alphabet is full.
    int place(char32_t letter);
    const lollan::LetterRule& rule() const { return rule_; }
    size_t size() const { return places_.size(); }

private:
    lollan::LetterRule rule_;
    std::map<char32_t, int> places_;
};

struct LetterCounts {
    std::array<std::uint8_t, Alphabet::kMaxLetters> counts{};
    std::uint64_t mask = 0;
    int length = 0;     // in letters, not bytes
    bool valid = true;  // false when the alphabet had no room for a letter

    // The folded letters of a UTF-8 word.
    static LetterCounts of(const std::string& utf8, Alphabet& alphabet);
    // Whether a wheel of `whole` spells this word.
    bool fitsIn(const LetterCounts& whole) const;
};

}  // namespace levelgen
