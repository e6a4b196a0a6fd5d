/*
 * Gathers the documents of the registered objects into one JSON object and writes it, carrying
 * over stored documents that no registered object claims. The file is read once, by whichever of
 * document(), write() or keepReadTextAside() comes first, into stored_ and readText_. A successful
 * write makes its output the new stored_ and drops readText_; a failed one changes neither, so it
 * can be repeated.
 */
#include "platform/core/storage/SaveFileManager.h"

#include <algorithm>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/storage/AtomicFile.h"
#include "platform/core/storage/JsonDepth.h"
#include "platform/core/storage/JsonSalvage.h"
#include "platform/core/time/Clock.h"

namespace lollan {

namespace fs = std::filesystem;

SaveFileManager::SaveFileManager(fs::path folder, const Clock& clock, Log& log)
    : folder_(std::move(folder)), clock_(clock), log_(log) {}

void SaveFileManager::registerSaveable(Saveable& saveable) {
    const std::string id = saveable.saveId();
    // Matches by object as well as by id, so neither can appear twice. The newcomer goes to the
    // end, and write() follows this order: registering A, B and A again gives B, A.
    saveables_.erase(std::remove_if(saveables_.begin(), saveables_.end(),
                                    [&](Saveable* s) { return s == &saveable || s->saveId() == id; }),
                     saveables_.end());
    saveables_.push_back(&saveable);
}

// Only the pointer is compared. The document last stored for this object stays in stored_, and
// later writes carry it over.
void SaveFileManager::unregisterSaveable(Saveable& saveable) {
    saveables_.erase(std::remove(saveables_.begin(), saveables_.end(), &saveable), saveables_.end());
}

bool SaveFileManager::isRegistered(const std::string& saveId) const {
    return std::any_of(saveables_.begin(), saveables_.end(), [&](Saveable* s) { return s->saveId() == saveId; });
}

void SaveFileManager::ensureRead() {
    if (read_) return;
    // Set before reading, so a failed read is not repeated and the call to keepReadTextAside()
    // below does not come back in here.
    read_ = true;
    const fs::path file = filePath();
    auto text = AtomicFile::read(log_, file);
    if (!text) {
        std::error_code ec;
        if (fs::exists(file, ec)) {
            auto aside = AtomicFile::moveAside(log_, file, clock_.now().fileStamp());
            log_.error("SaveFileManager: " + file.string() + " cannot be read; " +
                       (aside ? "kept as " + aside->string() : std::string("not moved aside")));
        }
        return;
    }
    try {
        checkJsonDepth(*text);
        std::vector<std::string> duplicates;
        auto parsed = parseNotingDuplicateKeys<nlohmann::ordered_json>(*text, duplicates, /*ignoreComments=*/true);
        if (!parsed.is_object()) {
            throw nlohmann::json::type_error::create(302, "not a JSON object", &parsed);
        }
        stored_ = std::move(parsed);
        // Has to happen before keepReadTextAside(), which finds nothing to keep while readText_ is
        // empty. The parse is finished by now, so the text can be moved.
        readText_ = std::move(*text);
        if (!duplicates.empty()) {
            // Which of the two was meant cannot be told: the text stays readable as it was.
            for (const auto& line : duplicates) log_.error("SaveFileManager: " + file.string() + ": " + line);
            keepReadTextAside("a key is given twice");
        }
    } catch (const nlohmann::json::exception& e) {
        stored_ = nlohmann::ordered_json::object();
        auto aside = AtomicFile::moveAside(log_, file, clock_.now().fileStamp());
        log_.error("SaveFileManager: " + file.string() + " does not parse (" + e.what() + "); " +
                   (aside ? "kept as " + aside->string() : std::string("could not be moved aside")));
    }
}

std::optional<nlohmann::json> SaveFileManager::document(const std::string& saveId) {
    ensureRead();
    auto it = stored_.find(saveId);
    if (it == stored_.end()) return std::nullopt;
    // Hands out a converted copy; changing it does not touch stored_.
    return nlohmann::json(*it);
}

bool SaveFileManager::write() {
    // Without this, a write before any document() call would replace the file without knowing the
    // documents it must carry over.
    ensureRead();
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (Saveable* saveable : saveables_) {
        out[saveable->saveId()] = saveable->toSaveDocument();
    }
    // Registered objects went in first, so their fresh documents win. With a, b, c stored and c, a
    // registered, the file reads c, a, b.
    for (auto& [id, doc] : stored_.items()) {
        if (!out.contains(id)) out[id] = doc;
    }
    if (!failures_.makeFolder(folder_, filePath())) return false;
    // Invalid UTF-8 in a document must not make the file unreadable next time.
    std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    WriteFailure failure;
    if (!AtomicFile::tryWrite(log_, filePath(), {text}, failure, fault_)) {
        failures_.failed(filePath(), failure);
        return false;
    }
    failures_.succeeded(filePath());
    // Done only after the write succeeded; until then the old text can still be kept aside.
    stored_ = std::move(out);
    readText_.clear();
    readText_.shrink_to_fit();
    return true;
}

std::optional<fs::path> SaveFileManager::keepReadTextAside(const std::string& why) {
    ensureRead();
    // Asked before the text is, so the path is still returned after a write has emptied readText_.
    // A failed copy leaves keptAside_ unset, and a later call tries again.
    if (keptAside_) return keptAside_;
    if (readText_.empty()) return std::nullopt;
    const fs::path aside = AtomicFile::asideName(folder_, "save", clock_.now().fileStamp(), ".json");
    if (!AtomicFile::write(log_, aside, readText_)) {
        log_.error("SaveFileManager: " + why + "; save.json could not be kept aside");
        return std::nullopt;
    }
    keptAside_ = aside;
    log_.error("SaveFileManager: " + why + "; save.json as it was is kept as " + aside.string());
    return keptAside_;
}

}  // namespace lollan
