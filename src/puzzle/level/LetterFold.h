#pragma once
// How a language compares the letters a player spells: case is always folded, and accents
// are folded unless the language counts the letter as one of its own (Spanish Ñ, German Ä Ö
// Ü). Board words, extra words and meanings are all looked up through the same fold.
#include <string>
#include <string_view>

namespace lollan {

struct LetterRule {
    // Lower-case letters (UTF-8) that keep their accent: they are letters of the alphabet.
    std::u32string ownLetters;
};
// "ß" always matches "ss", as full case folding has it.

// English, and the rule of any language without one of its own: every accent folds.
LetterRule englishLetters();
LetterRule germanLetters();
LetterRule spanishLetters();
// By ISO 639-1 code; English for an unknown one.
LetterRule lettersFor(std::string_view language);

// The word lower-cased and folded by the rule. Bytes that are not valid UTF-8 are kept as
// they are, so a broken word still only matches itself.
std::string foldWord(std::string_view utf8, const LetterRule& rule);
// With the English rule.
std::string foldWord(std::string_view utf8);

// The code points of a UTF-8 string; a malformed byte becomes U+FFFD.
std::u32string toCodePoints(std::string_view utf8);

}  // namespace lollan
