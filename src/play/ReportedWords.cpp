/*
 * Keeps the reported words as a JSON array in one preference entry. Nothing is cached: both has()
 * and add() read the entry afresh and compare folded words.
 */
#include "play/ReportedWords.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/storage/Preferences.h"
#include "puzzle/level/LetterFold.h"

namespace lollan {

std::vector<std::string> ReportedWords::read() const {
    std::vector<std::string> words;
    if (!prefs_) return words;
    const auto text = prefs_->find(kKey);
    if (!text) return words;
    // With exceptions turned off, broken JSON yields a discarded value, which is no array and so
    // takes the warning path.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_array()) {
        sharedLog().warning(std::string("reported words: the entry ") + kKey + " is damaged; read as none");
        return words;
    }
    for (const auto& w : doc) {
        if (w.is_string()) words.push_back(w.get<std::string>());
    }
    return words;
}

bool ReportedWords::has(std::string_view word) const {
    const auto words = read();
    return std::find(words.begin(), words.end(), foldWord(word)) != words.end();
}

bool ReportedWords::add(std::string_view word) {
    if (!prefs_) return false;
    auto words = read();
    const std::string folded = foldWord(word);
    if (std::find(words.begin(), words.end(), folded) == words.end()) words.push_back(folded);
    // Written even when the word was already listed, so a repeated add() tries the flush again
    // after an earlier failure.
    prefs_->set(kKey, nlohmann::json(words).dump());
    if (prefs_->flush()) return true;
    sharedLog().error("reported words: " + folded + " could not be written; it may be offered again");
    return false;
}

}  // namespace lollan
