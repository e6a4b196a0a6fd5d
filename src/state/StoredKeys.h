#pragma once
// Every key the game writes to the player's stored files, apart from the record
// members, which RecordFields.h lists once (recordKey reads a name from there).
// A key changed by one byte reads back as missing and the player's progress resets.
namespace lollan::stored {

// prefs.json: its entries.
inline constexpr char saveData[] = "SaveData";
inline constexpr char purchaseGrants[] = "PurchaseGrants";
inline constexpr char purchaseHeld[] = "PurchaseHeld";
inline constexpr char pendingCashOuts[] = "PendingCashOuts";
// Entries of the save store kept beside the records (and backed up with them): the
// daily puzzle's streak and days won, and the statistics with the achievements earned.
inline constexpr char dailyPuzzle[] = "DailyPuzzle";
inline constexpr char playStats[] = "PlayStats";
// The restore phrase, and the seq of the last backup made on this device.
inline constexpr char restorePhrase[] = "RestorePhrase";
inline constexpr char backupSeq[] = "BackupSeq";
// The words the player reported, a JSON array, and the store's rewarded offers used
// (AdOfferUses).
inline constexpr char reportedWords[] = "reportedWords";
inline constexpr char adOfferUses[] = "adOfferUses";
// The comfort choices (AccessOptions), a JSON object.
inline constexpr char accessibility[] = "Accessibility";
// A cash-out in "PendingCashOuts".
inline constexpr char tradeID[] = "tradeID";
inline constexpr char money[] = "money";
inline constexpr char account[] = "account";

// save.json: the ids of its documents.
inline constexpr char puzzleSaveId[] = "save";
inline constexpr char soundSaveId[] = "sound_manager";
// The puzzle's document.
inline constexpr char version[] = "version";
inline constexpr char levels[] = "levels";
inline constexpr char id[] = "id";
inline constexpr char data[] = "data";
inline constexpr char coins[] = "coins";
inline constexpr char gamePoints[] = "game_points";
inline constexpr char numLevelsTillAdShown[] = "num_levels_till_ad_shown";
inline constexpr char lastCompletedLevelNumber[] = "last_completed_level_number";
// A level's "data".
inline constexpr char foundWords[] = "found_words";
inline constexpr char hintIndices[] = "hint_indices";
inline constexpr char hintWord[] = "key";
inline constexpr char hintFlags[] = "value";
inline constexpr char characterGrid[] = "character_grid";
inline constexpr char extraWords[] = "extra_words";
// Read from saves of older games only.
inline constexpr char completed[] = "completed";
// The sound manager's document.
inline constexpr char isMusicOn[] = "is_music_on";
inline constexpr char isSoundEffectsOn[] = "is_sound_effects_on";

}  // namespace lollan::stored
