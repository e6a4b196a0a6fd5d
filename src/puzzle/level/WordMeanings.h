#pragma once
// The short meanings of the words a player can find, read from "words/meanings.txt":
//   word<TAB>part of speech<TAB>meaning     a word that is its own base form
//   word<TAB>=lemma<TAB>part of speech      a form of lemma ("axed" of "axe", a verb)
// A word may have several lines, its commonest first. '#' lines and blank lines are skipped.
// Built on the dictionary's loader thread; read-only afterwards.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lollan {

struct WordMeaning {
    std::string word;          // lower case
    std::string lemma;         // the base form the meaning belongs to; the word itself for a base form
    std::string partOfSpeech;  // "noun", "verb", "adj", …
    std::string gloss;         // empty when the file names a form of a lemma it does not define
};

class WordMeanings {
public:
    WordMeanings() = default;
    explicit WordMeanings(std::string text) { parse(std::move(text)); }
    WordMeanings(const WordMeanings&) = delete;
    WordMeanings& operator=(const WordMeanings&) = delete;
    WordMeanings(WordMeanings&&) = default;
    WordMeanings& operator=(WordMeanings&&) = default;

    void parse(std::string text);

    // Letter case is ignored.
    std::optional<WordMeaning> find(std::string_view word) const;
    bool contains(std::string_view word) const;
    // The lemma a form points to, or nothing for a base form or an unknown word.
    std::optional<std::string> linkedLemma(std::string_view word) const;

    size_t size() const { return index_.size(); }
    // Every word with a line, in file order of first appearance.
    const std::vector<std::string_view>& words() const { return words_; }

private:
    struct Entry {
        std::string_view pos;
        std::string_view value;  // the meaning, or the lemma of a form
        bool link = false;
    };
    struct Span {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    const Entry* entryFor(std::string_view word, std::string_view pos) const;

    // Every view points into it; held on the heap so a move keeps them valid.
    std::unique_ptr<std::string> text_;
    std::vector<Entry> entries_;
    std::vector<std::string_view> words_;
    std::unordered_map<std::string_view, Span> index_;
};

}  // namespace lollan
