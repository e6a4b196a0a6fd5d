/*
 * Holds the store in memory as JSON texts by key and moves it to and from a single preference
 * entry. Changes stay in memory until Save writes the whole store. members_ caches the escaped
 * form of entries, so code that changes data_ must drop the matching cache entry, or Save would
 * write the old value. Reading is lenient: Load keeps the string members, and parseStored tries to
 * mend a value before it throws, which TryGet reports as Unreadable.
 */
#include "state/SaveDataManager.h"

#include "platform/core/Log.h"
#include "platform/core/storage/JsonDepth.h"
#include "platform/core/storage/JsonSalvage.h"
#include "platform/core/storage/JsonText.h"
#include "platform/core/storage/Preferences.h"

namespace lollan {

void SaveDataManager::SetText(const std::string& key, std::string jsonText) {
    members_.erase(key);
    data_[key] = std::move(jsonText);
    isDirty_ = true;
}

void SaveDataManager::Delete(const std::string& key) {
    data_.erase(key);
    members_.erase(key);
    isDirty_ = true;
}

bool SaveDataManager::Save() {
    static const auto open = std::make_shared<const std::string>("\"{");
    static const auto comma = std::make_shared<const std::string>(",");
    static const auto close = std::make_shared<const std::string>("}\"");

    // The entry's JSON string literal is "{member,member}" escaped; escaping
    // leaves "{", "," and "}" as they are, so it is made of the members' own
    // escaped texts, and only a member that changed is escaped again.
    std::vector<Preferences::Piece> pieces;
    // Room for a comma and a text per entry, plus the opening and closing pieces.
    pieces.reserve(data_.size() * 2 + 2);
    pieces.push_back(open);
    for (const auto& [key, value] : data_) {
        auto it = members_.find(key);
        if (it == members_.end()) {
            // "key":"value" escaped once more, straight from the value.
            std::string escaped;
            escaped.reserve(key.size() * 2 + value.size() * 2 + 16);
            // With key A and value [1], the piece is \"A\":\"[1]\". A quote inside the value is
            // escaped twice and ends up as three backslashes and a quote.
            escaped += "\\\"";
            appendJsonEscapedTwice(escaped, key);
            escaped += "\\\":\\\"";
            appendJsonEscapedTwice(escaped, value);
            escaped += "\\\"";
            it = members_.emplace(key, std::make_shared<const std::string>(std::move(escaped))).first;
        }
        // While only the opening piece is there, no member precedes this one and no comma is due.
        if (pieces.size() > 1) pieces.push_back(comma);
        pieces.push_back(it->second);
    }
    pieces.push_back(close);

    if (!preferences_) {
        sharedLog().error("SaveDataManager: no preference storage attached; the store was not written");
        return false;
    }
    preferences_->setQuotedPieces(kPreferenceKey, std::move(pieces));
    bool written = preferences_->flush();
    // A failed flush leaves the store dirty, so IsDirty still tells that memory is ahead of
    // storage.
    isDirty_ = !written;
    return written;
}

void SaveDataManager::Load() {
    loadedText_.clear();
    loadedUnreadable_ = false;
    if (preferences_) loadedText_ = preferences_->get(kPreferenceKey);
    if (!loadedText_.empty()) {
        // Filled aside and moved in only once the whole text has been read, so an exception
        // halfway never leaves data_ with part of the new entries.
        Map loaded;
        try {
            checkJsonDepth(loadedText_);
            std::vector<std::string> duplicates;
            auto parsed = parseNotingDuplicateKeys<nlohmann::ordered_json>(loadedText_, duplicates);
            // Valid JSON of the wrong kind, such as an array, is thrown as a JSON exception so
            // that it takes the same path as text that does not parse.
            if (!parsed.is_object()) throw nlohmann::json::type_error::create(302, "not an object", &parsed);
            for (const auto& line : duplicates) {
                sharedLog().error("SaveData: " + line);
                loadedUnreadable_ = true;
            }
            for (auto& [key, value] : parsed.items()) {
                if (value.is_string()) {
                    loaded[key] = value.get<std::string>();
                } else {
                    // A member that is no string is left out while the others still load; the flag
                    // is the only trace of it.
                    loadedUnreadable_ = true;
                }
            }
            data_ = std::move(loaded);
            members_.clear();
        } catch (const nlohmann::json::exception& e) {
            // Treated as an empty store; boot keeps the text aside before writing.
            loadedUnreadable_ = true;
            sharedLog().error(std::string("SaveData: the stored text does not parse: ") + e.what());
        }
    }
    isDirty_ = false;
}

void SaveDataManager::logRepairs(const std::vector<std::string>& repaired) {
    for (const auto& line : repaired) sharedLog().error("SaveData: " + line);
}

void SaveDataManager::logUnreadable(const std::string& key, const char* why) {
    sharedLog().error("SaveData: " + key + " cannot be read (" + why + "); its default replaces it");
}

// Tries the text as it stands first and mends it only when that fails. Lines added to `repaired`
// are what makes TryGet answer Salvaged instead of Read.
nlohmann::json SaveDataManager::parseStored(const std::string& key, const std::string& text,
                                            std::vector<std::string>& repaired) {
    // Nothing writes an empty value: it is what is left of one.
    if (text.empty()) throw nlohmann::json::other_error::create(501, "the stored text is empty", nullptr);
    checkJsonDepth(text);
    std::vector<std::string> duplicates;
    nlohmann::json parsed;
    try {
        parsed = parseNotingDuplicateKeys<nlohmann::json>(text, duplicates);
    } catch (const nlohmann::json::exception&) {
        // One value no reader can hold must not cost the record's other fields.
        std::vector<std::string> mended;
        auto lenient = replaceUnreadableValues(text, mended);
        // Rethrows the first parse error, so the log gives the reason the original text failed.
        if (!lenient) throw;
        // The failed attempt may already have noted duplicates, and the second parse notes them
        // again; without this they would be reported twice.
        duplicates.clear();
        parsed = parseNotingDuplicateKeys<nlohmann::json>(*lenient, duplicates);
        for (const auto& line : mended) repaired.push_back(key + " " + line);
    }
    for (const auto& line : duplicates) repaired.push_back(key + " " + line);
    return parsed;
}

// Asks the preference storage to delete everything, not just this store's entry. With no storage
// attached only memory is emptied, and the result is true.
bool SaveDataManager::Clear() {
    data_.clear();
    members_.clear();
    bool written = true;
    if (preferences_) {
        preferences_->deleteAll();
        written = preferences_->flush();
    }
    isDirty_ = false;
    return written;
}

}  // namespace lollan
