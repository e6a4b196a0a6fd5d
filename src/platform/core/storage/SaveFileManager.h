#pragma once
// The save file of the saveable objects: save.json in the data folder, one
// compact JSON object of save id -> document. Written atomically when the app
// goes to the background and when it ends; read lazily on the first request.
// Documents of ids that did not register this run are carried over untouched,
// so a screen that was never opened does not lose its save. A save.json that
// does not parse is renamed to save.unreadable-<yyyyMMdd-HHmmss>.json (logged).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/storage/AtomicFile.h"

namespace lollan {

class Clock;

class Saveable {
public:
    virtual ~Saveable() = default;
    virtual std::string saveId() const = 0;
    // An ordered_json so the document's keys are written in the order set.
    virtual nlohmann::ordered_json toSaveDocument() = 0;
};

class SaveFileManager {
public:
    static constexpr const char* kFileName = "save.json";

    SaveFileManager(std::filesystem::path folder, const Clock& clock, Log& log);

    std::filesystem::path filePath() const { return folder_ / kFileName; }

    // A saveable registered twice, or a second one under the same id, replaces
    // the earlier registration. The object must outlive its registration.
    void registerSaveable(Saveable& saveable);
    void unregisterSaveable(Saveable& saveable);
    bool isRegistered(const std::string& saveId) const;

    // The stored document under `saveId` (reading save.json on the first call),
    // or nullopt.
    std::optional<nlohmann::json> document(const std::string& saveId);

    // Keeps a copy of save.json as it was read, as save.unreadable-<stamp>.json,
    // for a saveable that had to repair what it found: before the next write
    // replaces it, and once per run. Logged with `why`. Nothing to keep once
    // save.json was written this run.
    std::optional<std::filesystem::path> keepReadTextAside(const std::string& why);

    // Collects every registered document and writes save.json. False (logged)
    // when the file could not be written.
    bool write();
    bool onBackground() { return write(); }
    bool onExit() { return write(); }

    // The failure seam: while set, every write fails as `fault` says.
    void injectWriteFault(std::optional<WriteFault> fault) { fault_ = fault; }

private:
    void ensureRead();

    std::filesystem::path folder_;
    const Clock& clock_;
    Log& log_;
    std::vector<Saveable*> saveables_;
    bool read_ = false;
    std::string readText_;  // save.json as read, until kept aside or replaced
    std::optional<std::filesystem::path> keptAside_;
    std::optional<WriteFault> fault_;
    WriteFailureLog failures_{log_, "SaveFileManager"};
    nlohmann::ordered_json stored_ = nlohmann::ordered_json::object();
};

}  // namespace lollan
