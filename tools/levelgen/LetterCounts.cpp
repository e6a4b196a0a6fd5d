/*
 * Turns words into letter counts indexed by places in a growing Alphabet, so that spelling a word
 * from a wheel becomes a mask test followed by a comparison of counts.
 */
#include "LetterCounts.h"

namespace levelgen {

int Alphabet::place(char32_t letter) {
    auto it = places_.find(letter);
    if (it != places_.end()) return it->second;
    if (static_cast<int>(places_.size()) >= kMaxLetters) return -1;
    const int next = static_cast<int>(places_.size());
    places_.emplace(letter, next);
    return next;
}

LetterCounts LetterCounts::of(const std::string& utf8, Alphabet& alphabet) {
    LetterCounts out;
    for (char32_t c : lollan::toCodePoints(lollan::foldWord(utf8, alphabet.rule()))) {
        const int p = alphabet.place(c);
        if (p < 0) {
            out.valid = false;
            continue;
        }
        ++out.counts[static_cast<size_t>(p)];
        out.mask |= std::uint64_t{1} << p;
        ++out.length;
    }
    return out;
}

// Both sides must have been counted with the same Alphabet, or equal places could stand for
// different letters. For example, "noon" needs two n, so a wheel with one n passes the mask test
// but fails in the loop.
bool LetterCounts::fitsIn(const LetterCounts& whole) const {
    if (!valid || !whole.valid || (mask & ~whole.mask) != 0 || length > whole.length) return false;
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > whole.counts[i]) return false;
    }
    return true;
}

}  // namespace levelgen
