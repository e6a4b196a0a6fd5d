#pragma once
// The save store: an in-memory map of key -> JSON text, written as a whole into
// the preference entry "SaveData" as one JSON object of JSON-string members.
// Set snapshots a value's JSON at the moment it is called; later edits in place
// reach the store only through another Set.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/storage/JsonDepth.h"
#include "state/RecordJson.h"
#include "state/StoredKeys.h"

namespace lollan {

class Preferences;

class SaveDataManager {
public:
    static constexpr const char* kPreferenceKey = stored::saveData;
    using Map = nlohmann::ordered_map<std::string, std::string>;

    // The preference storage the store lives in; must outlive the store's use.
    void attach(Preferences* preferences) { preferences_ = preferences; }
    Preferences* preferences() const { return preferences_; }

    bool IsDirty() const { return isDirty_; }
    const Map& data() const { return data_; }

    bool HasKey(const std::string& key) const { return data_.find(key) != data_.end(); }

    template <class T>
    T Get(const std::string& key, T defaultValue) const {
        T value;
        const ReadResult read = TryGet(key, value);
        if (read == ReadResult::Read || read == ReadResult::Salvaged) return value;
        return defaultValue;
    }

    template <class T>
    void Set(const std::string& key, const T& value) {
        SetText(key, toJsonText(value));
    }
    void SetText(const std::string& key, std::string jsonText);

    void Delete(const std::string& key);
    // False (logged) when the preference storage could not be written.
    bool Save();
    void Load();
    bool Clear();

    // What a read of the player record or a level list finds: nothing (absent),
    // a value, a value some of whose fields had to be repaired (each logged, see
    // readStoredValue; a key given twice and a value JSON cannot read count too),
    // or a text that is not such a value at all (an empty text among them).
    enum class ReadResult { Absent, Read, Salvaged, Unreadable };
    template <class T>
    ReadResult TryGet(const std::string& key, T& out) const {
        auto it = data_.find(key);
        if (it == data_.end()) return ReadResult::Absent;
        try {
            std::vector<std::string> repaired;
            T value;
            readStoredValue(parseStored(key, it->second, repaired), value, repaired, key);
            out = std::move(value);
            if (repaired.empty()) return ReadResult::Read;
            logRepairs(repaired);
            return ReadResult::Salvaged;
        } catch (const nlohmann::json::exception& e) {
            logUnreadable(key, e.what());
            return ReadResult::Unreadable;
        }
    }

    // The "SaveData" text found by the last Load, and whether some of it could
    // not be read (the whole text, or a member that is not a JSON string).
    const std::string& loadedText() const { return loadedText_; }
    bool loadedTextHadUnreadableParts() const { return loadedUnreadable_; }

private:
    static void logRepairs(const std::vector<std::string>& repaired);
    static void logUnreadable(const std::string& key, const char* why);
    // A stored value's text parsed; keys given twice and values mended so that
    // the rest parses add a line to `repaired`. Throws when it is unreadable still.
    static nlohmann::json parseStored(const std::string& key, const std::string& text,
                                      std::vector<std::string>& repaired);

    Preferences* preferences_ = nullptr;
    Map data_;
    // Per key, the member as the stored text has it ("key":"value"), escaped
    // once more for the preference file; kept until the key changes, so a save
    // escapes only what changed.
    nlohmann::ordered_map<std::string, std::shared_ptr<const std::string>> members_;
    bool isDirty_ = false;
    std::string loadedText_;
    bool loadedUnreadable_ = false;
};

}  // namespace lollan
