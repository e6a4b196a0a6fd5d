#include "state/SaveDataManager.h"

#include "platform/core/Log.h"
#include "platform/core/storage/JsonText.h"
#include "platform/core/storage/Preferences.h"

namespace lollan {

void SaveDataManager::SetText(const std::string& key, std::string jsonText) {
    quoted_.erase(key);
    data_[key] = std::move(jsonText);
    isDirty_ = true;
}

void SaveDataManager::Delete(const std::string& key) {
    data_.erase(key);
    quoted_.erase(key);
    isDirty_ = true;
}

bool SaveDataManager::Save() {
    // Built by hand from cached member literals: only the member that changed
    // since the last save is escaped again.
    std::string text;
    std::size_t size = 2;
    for (const auto& [key, value] : data_) size += key.size() + value.size() + 8;
    text.reserve(size + size / 8);
    text.push_back('{');
    bool first = true;
    for (const auto& [key, value] : data_) {
        if (!first) text.push_back(',');
        first = false;
        appendJsonString(text, key);
        text.push_back(':');
        auto cached = quoted_.find(key);
        if (cached == quoted_.end()) {
            std::string literal;
            literal.reserve(value.size() + value.size() / 4 + 2);
            appendJsonString(literal, value);
            cached = quoted_.emplace(key, std::move(literal)).first;
        }
        text += cached->second;
    }
    text.push_back('}');

    if (!preferences_) {
        Log::error("SaveDataManager: no preference storage attached; the store was not written");
        return false;
    }
    preferences_->set(kPreferenceKey, std::move(text));
    bool written = preferences_->flush();
    isDirty_ = false;
    return written;
}

void SaveDataManager::Load() {
    loadedText_.clear();
    loadedUnreadable_ = false;
    if (preferences_) loadedText_ = preferences_->get(kPreferenceKey);
    if (!loadedText_.empty()) {
        Map loaded;
        try {
            auto parsed = nlohmann::ordered_json::parse(loadedText_);
            if (!parsed.is_object()) throw nlohmann::json::type_error::create(302, "not an object", &parsed);
            for (auto& [key, value] : parsed.items()) {
                if (value.is_string()) {
                    loaded[key] = value.get<std::string>();
                } else {
                    loadedUnreadable_ = true;
                }
            }
            data_ = std::move(loaded);
            quoted_.clear();
        } catch (const nlohmann::json::exception& e) {
            // Treated as an empty store; boot keeps the text aside before writing.
            loadedUnreadable_ = true;
            Log::error(std::string("SaveData: the stored text does not parse: ") + e.what());
        }
    }
    isDirty_ = false;
}

bool SaveDataManager::Clear() {
    data_.clear();
    quoted_.clear();
    bool written = true;
    if (preferences_) {
        preferences_->deleteAll();
        written = preferences_->flush();
    }
    isDirty_ = false;
    return written;
}

}  // namespace lollan
