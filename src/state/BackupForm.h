#pragma once
// The compact backup of everything the player earned: the player record (without its
// id, which travels beside it), the six level lists, and the store entries of the
// daily puzzle and of the statistics and achievements, as one small JSON document
// with a version and a checksum. The lists are written as their differences from the
// lists a fresh install builds, and a level's progress (lock, stars, reward taken,
// best time) packed into a few bytes, so a player's whole progress is about a kilobyte.
// The puzzle save of an unfinished level is not part of it.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "state/BaseFreeModuleInfo.h"
#include "state/BaseInfo.h"
#include "state/BaseStoryModuleInfo.h"
#include "state/StoredKeys.h"

namespace lollan {

struct BackupRecords {
    static constexpr int kLandCount = 5;
    BaseInfo player;
    // "LVLIST" to "LVLIST4", then "FREELVLIST".
    std::array<std::vector<BaseStoryModuleInfo>, kLandCount> story;
    std::vector<BaseFreeModuleInfo> free;
    // The store's own entries backed up whole (kBackedUpEntries), by key, as their JSON
    // text; one the player never made is absent.
    std::map<std::string, std::string> entries;
    friend bool operator==(const BackupRecords&, const BackupRecords&) = default;
};

// Save-store entries kept beside the records.
inline constexpr const char* kBackedUpEntries[] = {stored::dailyPuzzle, stored::playStats};

// The version this game writes; it reads this one and every older one (version 1 had
// no entries).
inline constexpr int kBackupVersion = 2;

// The backup of `records`, written against `fresh` (the lists of a new install).
std::string writeBackup(const BackupRecords& records, const BackupRecords& fresh);

struct BackupReading {
    // Set when the backup was whole; the player's userID is left empty.
    std::optional<BackupRecords> records;
    // Why it was refused, in words a player can act on.
    std::string error;
};

// Reads a backup made by writeBackup against the same `fresh` lists. Anything not
// exactly as written (text that is no backup, a checksum that does not match, a newer
// version, a field that does not read as its type, a place no list has) refuses the
// whole backup: a restore replaces everything or nothing.
BackupReading readBackup(const std::string& text, const BackupRecords& fresh);

// What a backup holds, for the question asked before it replaces anything.
struct BackupSummary {
    int land = 1;        // the highest land with a level open, from 1
    int levelsDone = 0;  // levels with a star
    int diamonds = 0;
};
BackupSummary summarizeBackup(const BackupRecords& records);

// Base64 with padding (RFC 4648), for backups carried in text; nullopt for text that
// is not exactly that.
std::string base64Encode(const std::string& bytes);
std::optional<std::string> base64Decode(const std::string& text);

}  // namespace lollan
