#pragma once
// This device's side of the player's backups: its restore phrase (made once from the
// game's random source and kept in prefs.json), the seq of its backups, the compact
// backup of the session's records, the export file, and the one way a found backup
// replaces the player's progress.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "state/BackupForm.h"
#include "state/RestorePhrase.h"

namespace lollan {

class Session;

// A backup found on the server or in a file, read and checked, not yet used.
struct FoundBackup {
    BackupRecords records;  // the player's userID is the one it was saved with
    std::int64_t seq = 0;
    std::optional<std::int64_t> savedAt;  // Unix seconds, when the server says
};

struct FoundOrWhy {
    std::optional<FoundBackup> found;
    std::string error;
};

class PlayerBackup {
public:
    // Both must outlive it; the session must be booted (its records assigned).
    PlayerBackup(Session& session, const PhraseWords& words);

    const PhraseWords& words() const { return words_; }

    // The device's phrase; made and stored on the first ask. Empty only when there
    // is no data folder to keep it in (logged).
    std::string phrase();
    // backupKey(phrase()).
    std::string key();

    // The seq the next backup goes with; each call takes one (stored at once).
    std::int64_t takeSeq();
    std::int64_t lastSeq() const;

    // The compact backup of the session's records as they are now.
    std::string compactNow() const;
    // The same, base64, for the server's query value.
    std::string compactNowBase64() const;

    // The export file: readable JSON holding the player id, the seq and the backup.
    std::string exportText();
    // Reads an export file, or a server answer ({"userId","seq","data","savedAt"}).
    FoundOrWhy readExport(const std::string& text) const;
    FoundOrWhy readServerAnswer(const std::string& text) const;

    // Replaces the player's progress with `found`: what is there now is first kept
    // aside as prefs.replaced-<stamp>.json in the data folder (nothing is replaced
    // when that fails), then the records, the player id, the seq and, when given,
    // the phrase it was found with are stored in one write. False (logged) when
    // nothing was replaced. `keptAside` names the file kept. The panels showing the
    // progress are the caller's to refresh.
    bool replaceWith(const FoundBackup& found, const std::optional<std::string>& phrase,
                     std::filesystem::path* keptAside = nullptr);

    // Where Export writes and Import looks (the app sets it: the documents folder, or
    // beside the data folder).
    void setExportFolder(std::filesystem::path folder) { exportFolder_ = std::move(folder); }
    const std::filesystem::path& exportFolder() const { return exportFolder_; }
    // Writes exportText() as lollan-backup-<yyyy-MM-dd>.json in the export folder (a
    // free name); where, or nullopt (logged) when it could not be written.
    std::optional<std::filesystem::path> writeExportFile();
    // The newest lollan-backup-*.json there.
    std::optional<std::filesystem::path> newestExportFile() const;
    // Reads an export file (at most 1 MiB, a regular file).
    FoundOrWhy readExportFile(const std::filesystem::path& file) const;

    // "Land 3, 412 levels, 5,230 diamonds, saved 2 days ago" (the last part only when known).
    std::string describe(const FoundBackup& found) const;

    // The lists a fresh install builds, which backups are written against.
    const BackupRecords& fresh() const { return fresh_; }

private:
    FoundOrWhy readParts(const std::string& userId, std::int64_t seq, const std::string& compact,
                         std::optional<std::int64_t> savedAt) const;

    Session& session_;
    const PhraseWords& words_;
    BackupRecords fresh_;
    std::filesystem::path exportFolder_;
};

}  // namespace lollan
