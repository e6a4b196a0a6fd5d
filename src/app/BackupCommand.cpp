/*
 * Exports or imports a player's progress from the command line without a window. It opens the
 * assets, settings and data folder, boots a session over the saved preferences, and hands that
 * session to a PlayerBackup, which makes the export text or reads and applies an import. The
 * session is booted before either path runs, because export takes the player's ID from it.
 * Failures return through failWith, which prints one line to stderr and gives exit code 1.
 */
#include "app/BackupCommand.h"

#include <cstdio>
#include <cstdlib>

#include "app/AppClock.h"
#include "app/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/storage/AssetSource.h"
#include "platform/core/storage/AtomicFile.h"
#include "platform/core/storage/DataFolder.h"
#include "platform/core/storage/Preferences.h"
#include "state/InitGame.h"
#include "state/PlayerBackup.h"
#include "state/Session.h"

namespace lollan {

namespace {

int failWith(const std::string& why) {
    std::fprintf(stderr, "lollan: %s\n", why.c_str());
    return 1;
}

}  // namespace

std::filesystem::path backupFolder(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    // A variable that is set but empty counts as unset, here and for HOME.
    if (const char* docs = std::getenv("XDG_DOCUMENTS_DIR"); docs && *docs) return docs;
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::filesystem::path documents = std::filesystem::path(home) / "Documents";
        // With the error_code overload, a folder that can't be examined counts as absent instead
        // of throwing.
        if (std::filesystem::is_directory(documents, ec)) return documents;
    }
    // A bare name such as "data" has an empty parent, so the folder itself is returned;
    // "/home/a/data" gives "/home/a".
    return dataFolder.parent_path().empty() ? dataFolder : dataFolder.parent_path();
}

int runBackupCommand(const CommandLine& options, const std::filesystem::path& assetLocation) {
    std::string error;
    const auto assets = AssetSource::open(assetLocation, error);
    if (!assets) return failWith("assets: " + error);
    const Settings settings = Settings::load(*assets, options);
    DataFolder data(sharedLog(),
                    settings.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(settings.dataDir));
    if (data.path().empty()) return failWith("no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir");
    const auto words = PhraseWords::load(*assets);
    if (!words) return failWith("the restore phrase words are missing from " + assetLocation.string());

    // Locals are destroyed in reverse order, so the backup goes before the session and words it
    // was built from, and the preferences before their clock.
    AppClock clock;
    Preferences prefs(data.path(), clock, sharedLog());
    GameServices services;
    Session session(services);
    session.attach(prefs, clock);
    InitGame(&session).boot();
    PlayerBackup backup(session, *words);

    // The code after this block dereferences importFile, so the caller must have set one of the
    // two; parseCommandLine refuses both together.
    if (options.exportFile) {
        if (session.baseInfo->userID.empty())
            return failWith("nothing to export: " + data.path().string() + " has no player yet");
        const std::filesystem::path file = *options.exportFile;
        if (!AtomicFile::write(sharedLog(), file, backup.exportText()))
            return failWith("could not write " + file.string());
        std::printf("backup of %s written to %s\n", session.baseInfo->userID.c_str(), file.string().c_str());
        return 0;
    }

    const std::filesystem::path file = *options.importFile;
    // The whole file is read and judged before replaceWith runs, so a bad file leaves the progress
    // as it was.
    const FoundOrWhy read = backup.readExportFile(file);
    if (!read.found) return failWith(file.string() + ": " + read.error + "; nothing was replaced");
    std::printf("found: %s (player %s)\n", backup.describe(*read.found).c_str(),
                read.found->records.player.userID.c_str());
    std::filesystem::path keptAside;
    if (!backup.replaceWith(*read.found, std::nullopt, &keptAside))
        return failWith("the progress could not be replaced; nothing was changed");
    // Success is printed only after this flush; a failed write ends with exit code 1 instead.
    if (!prefs.flush()) return failWith("the data folder could not be written");
    std::printf("progress replaced; the earlier progress is kept in %s\n", keptAside.string().c_str());
    return 0;
}

}  // namespace lollan
