#pragma once
// The words this player has already asked us to count, kept in the preference entry
// "reportedWords" (a JSON array of the words folded to lower case), so a word is
// reported once however often it is spelled again. An older data folder has no entry:
// nothing reported yet. A damaged entry is logged and read as empty.
#include <string>
#include <string_view>
#include <vector>

#include "state/StoredKeys.h"

namespace lollan {

class Preferences;

class ReportedWords {
public:
    static constexpr const char* kKey = stored::reportedWords;

    explicit ReportedWords(Preferences* prefs) : prefs_(prefs) {}

    bool has(std::string_view word) const;
    // Adds the word and writes the entry to disk; false when it could not be written.
    bool add(std::string_view word);

private:
    std::vector<std::string> read() const;

    Preferences* prefs_;
};

}  // namespace lollan
