#pragma once
// The restore phrase: 8 words from the fixed list of 2,048 shipped in
// assets/phrase/words.txt, 11 bits each, 88 bits from the game's random source. It
// never leaves the device: the game server sees only backupKey(), a SHA-256 of it.
// Nothing here logs a phrase or a word of one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/storage/AssetSource.h"

namespace lollan {

class Random;

class PhraseWords {
public:
    static constexpr std::size_t kCount = 2048;
    static constexpr std::size_t kPhraseLength = 8;

    // The list in assets/phrase/words.txt; nullopt (logged) when it is missing or
    // is not 2,048 distinct lower-case words in order.
    static std::optional<PhraseWords> load(const AssetSource& assets);
    // The same from the file's text.
    static std::optional<PhraseWords> fromText(const std::string& text);

    const std::vector<std::string>& words() const { return words_; }
    bool contains(const std::string& word) const;

    // A new phrase, its words joined by single spaces.
    std::string makePhrase(Random& random) const;

private:
    std::vector<std::string> words_;  // sorted
};

struct PhraseReading {
    // The phrase in its one spelling: lower case, single spaces.
    std::optional<std::string> phrase;
    // Why it was refused, naming a word not in the list.
    std::string error;
};

// A phrase as a player types it: case, spaces, commas and line breaks forgiven.
PhraseReading readPhrase(const std::string& typed, const PhraseWords& words);

// The key of a phrase's backups on the server: hex SHA-256 of a fixed prefix and the
// phrase in its one spelling.
std::string backupKey(const std::string& phrase);

}  // namespace lollan
