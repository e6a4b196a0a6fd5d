/*
 * Turns the player's progress into a compact backup and puts a backup that was read in place of
 * that progress. compactNow() gathers the session's records and writes them against the defaults
 * in fresh_; readExport() and readServerAnswer() each check their own envelope and then meet in
 * readParts(), which decodes against the same defaults. replaceWith() takes the result, but
 * changes nothing until the present state is in a file. The restore phrase and the last seq have
 * their own entries in the preferences.
 */
#include "state/PlayerBackup.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/storage/AssetFile.h"
#include "platform/core/storage/AtomicFile.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/time/Clock.h"
#include "state/InitGame.h"
#include "state/Session.h"
#include "state/StoredKeys.h"
#include "state/VipDays.h"

namespace lollan {

namespace {

using nlohmann::json;

// readExport() demands exactly this text, so changing it would turn away files exported before the
// change.
constexpr char kExportFormat[] = "lollan-backup-file";

// Far above any backup: a few kilobytes for the longest game.
constexpr std::size_t kMaxExportFileBytes = 1024 * 1024;

// 5230 -> "5,230", as the game shows counts to players.
std::string withThousands(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: in 5230 that is before the
        // 2. The test on i keeps 123456 from starting with one.
        if (i && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return n < 0 ? "-" + out : out;
}

// The first seq that takeSeq() hands out is 1, so 0 is refused. The upper bound lies far below the
// limit of int64, so adding 1 to an adopted seq cannot overflow.
bool plausibleSeq(const json& j) {
    return j.is_number_integer() && j.get<std::int64_t>() >= 1 && j.get<std::int64_t>() <= 9007199254740991;
}

}  // namespace

PlayerBackup::PlayerBackup(Session& session, const PhraseWords& words) : session_(session), words_(words) {
    // Used only as a builder of defaults: boot() is not called, so nothing is loaded or assigned.
    // openAllLvs stays false, which keeps the baseline that of an ordinary new game even when the
    // session is in test mode.
    InitGame boot(&session);
    fresh_.player = boot.getDefaultInfo();
    for (auto& land : fresh_.story) land = boot.getDefaultStoryLvList();
    fresh_.free = boot.getDefaultFreeModuleInfo();
}

// Returns the stored phrase or makes and stores one, so the first call has a lasting effect. The
// result is empty only when there are no preferences to keep it in.
std::string PlayerBackup::phrase() {
    Preferences* prefs = session_.preferences();
    if (!prefs) {
        sharedLog().error("PlayerBackup: no data folder to keep a restore phrase in");
        return {};
    }
    if (auto stored = prefs->find(stored::restorePhrase)) {
        const PhraseReading read = readPhrase(*stored, words_);
        // Reading is not enough: the stored text must also equal the phrase as read, so text that
        // readPhrase() would return in another form is replaced too.
        if (read.phrase && *read.phrase == *stored) return *stored;
        // Never logs the phrase: only that it was replaced.
        prefs->keepEntryAside(stored::restorePhrase);
        sharedLog().error(
            "PlayerBackup: the stored restore phrase does not read; a new one is made (the old one is kept aside)");
    }
    std::string made = words_.makePhrase(session_.random());
    // Stored before it is returned, so that the next call finds this phrase and does not make
    // another.
    prefs->set(stored::restorePhrase, made);
    if (!prefs->flush())
        sharedLog().error("PlayerBackup: the new restore phrase could not be stored yet; it is kept in memory");
    return made;
}

// Goes through phrase(), so asking for the key can also create the phrase.
std::string PlayerBackup::key() { return backupKey(phrase()); }

std::int64_t PlayerBackup::lastSeq() const {
    Preferences* prefs = session_.preferences();
    if (!prefs) return 0;
    const std::string text = prefs->get(stored::backupSeq, "0");
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be a number. For "12x" the parse stops before the x, end falls short
    // of the text's end, and the answer is 0, the same as for no backup yet.
    if (ec != std::errc() || end != text.data() + text.size() || n < 0) return 0;
    return n;
}

std::int64_t PlayerBackup::takeSeq() {
    const std::int64_t next = lastSeq() + 1;
    if (Preferences* prefs = session_.preferences()) {
        prefs->set(stored::backupSeq, std::to_string(next));
        // A seq handed out twice would make the server refuse the second backup.
        if (!prefs->flush()) sharedLog().warning("PlayerBackup: the backup seq could not be stored yet");
    }
    return next;
}

std::string PlayerBackup::compactNow() const {
    BackupRecords now;
    now.player = session_.baseInfo;
    // The pointer is used unchecked, so storyLvList() must have a list for each land from 0 up to
    // kLandCount.
    for (int land = 0; land < BackupRecords::kLandCount; ++land) now.story[land] = *session_.storyLvList(land);
    now.free = session_.freeLvList;
    const auto& store = session_.store().data();
    // An entry the store lacks is left out and not written as empty; replaceWith() relies on that
    // difference to delete it on the receiving side.
    for (const char* key : kBackedUpEntries)
        if (auto it = store.find(key); it != store.end()) now.entries[key] = it->second;
    return writeBackup(now, fresh_);
}

std::string PlayerBackup::compactNowBase64() const { return base64Encode(compactNow()); }

std::string PlayerBackup::exportText() {
    json out = json::object();
    out["format"] = kExportFormat;
    out["userId"] = session_.baseInfo->userID;
    // Exporting reads the last seq without taking a new one. Before the first backup that is 0,
    // which plausibleSeq() would refuse on the way back in, hence at least 1.
    out["seq"] = std::max<std::int64_t>(lastSeq(), 1);
    // Nested as JSON and not as a string; readExport() dumps it back to text for readParts().
    out["backup"] = json::parse(compactNow());
    return out.dump(1, '\t') + "\n";
}

FoundOrWhy PlayerBackup::readParts(const std::string& userId, std::int64_t seq, const std::string& compact,
                                   std::optional<std::int64_t> savedAt) const {
    FoundOrWhy out;
    BackupReading read = readBackup(compact, fresh_);
    if (!read.records) {
        out.error = read.error;
        return out;
    }
    FoundBackup found{std::move(*read.records), seq, savedAt};
    // The player id comes from the envelope and overrides whatever the decoded record holds.
    found.records.player.userID = userId;
    out.found = std::move(found);
    return out;
}

FoundOrWhy PlayerBackup::readExport(const std::string& text) const {
    // With exceptions turned off, bad text gives a discarded value, which the next test catches.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.value("format", json()) != kExportFormat)
        return {std::nullopt, "this file is not a backup of this game"};
    // A missing key yields null, which then fails the type checks. value() returns a copy, and
    // binding it to a const reference keeps that copy alive to the end of the function.
    const json& userId = doc.value("userId", json());
    const json& seq = doc.value("seq", json());
    // The type test has to come before each get(), which throws on the wrong type. The size test
    // refuses extra keys: format, userId, seq and backup are the four allowed.
    if (!userId.is_string() || userId.get<std::string>().empty() || userId.get<std::string>().size() > 128 ||
        !plausibleSeq(seq) || !doc.contains("backup") || doc.size() != 4)
        return {std::nullopt, "the backup file is damaged (its player id or seq does not read)"};
    return readParts(userId.get<std::string>(), seq.get<std::int64_t>(), doc["backup"].dump(), std::nullopt);
}

// The same pattern as readExport(), but the server's envelope carries savedAt, and its backup is a
// base64 string where the file has nested JSON.
FoundOrWhy PlayerBackup::readServerAnswer(const std::string& text) const {
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.size() != 4)
        return {std::nullopt, "the server's answer is not a backup"};
    const json& userId = doc.value("userId", json());
    const json& seq = doc.value("seq", json());
    const json& data = doc.value("data", json());
    const json& savedAt = doc.value("savedAt", json());
    if (!userId.is_string() || userId.get<std::string>().empty() || !plausibleSeq(seq) || !data.is_string() ||
        !savedAt.is_number_integer())
        return {std::nullopt, "the server's answer is not a backup"};
    const auto compact = base64Decode(data.get<std::string>());
    if (!compact) return {std::nullopt, "the backup is damaged (it is not base64)"};
    return readParts(userId.get<std::string>(), seq.get<std::int64_t>(), *compact, savedAt.get<std::int64_t>());
}

// False means that nothing was changed, as both failures return before the first write to the
// session. From there on the result is true, even if the final Save() fails.
bool PlayerBackup::replaceWith(const FoundBackup& found, const std::optional<std::string>& phrase,
                               std::filesystem::path* keptAside) {
    Preferences* prefs = session_.preferences();
    if (!prefs) {
        sharedLog().error("PlayerBackup: no data folder; nothing is replaced");
        return false;
    }
    // What is there now, whole, before anything changes.
    json aside = json::object();
    // Copies the raw stored text, so entries that would no longer parse are kept as well. Keys
    // without an entry are left out.
    for (const char* key : {stored::saveData, stored::restorePhrase, stored::backupSeq})
        if (auto text = prefs->find(key)) aside[key] = *text;
    const std::string stamp = session_.clock().now().fileStamp();
    std::error_code ec;
    auto target = prefs->folder() / ("prefs.replaced-" + stamp + ".json");
    // Two replacements within one stamp must not overwrite each other's file, so the second gets
    // "-2", the third "-3". The error_code form of exists() does not throw, and an error ends the
    // search.
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = prefs->folder() / ("prefs.replaced-" + stamp + "-" + std::to_string(n) + ".json");
    if (!AtomicFile::write(sharedLog(), target, aside.dump())) {
        sharedLog().error("PlayerBackup: the current progress could not be kept aside; nothing is replaced");
        return false;
    }
    if (keptAside) *keptAside = target;

    BaseInfo player = found.records.player;
    // The backup may be days old, so its VIP days are recounted for now, as boot() does for a
    // stored record.
    refreshVipLeftTime(player, session_.clock().now());
    // Without a phrase from the caller, the one already stored stays in use.
    if (phrase) prefs->set(stored::restorePhrase, *phrase);
    // The larger number wins, so the next takeSeq() is ahead of both: with a found seq of 12 and a
    // last one of 30, it gives 31.
    prefs->set(stored::backupSeq, std::to_string(std::max(found.seq, lastSeq())));
    // The values are staged and then written by the one Save() below, together with the entries
    // set or deleted in between.
    session_.baseInfo.stage(player);
    session_.lvList.stage(found.records.story[0]);
    session_.lvList1.stage(found.records.story[1]);
    session_.lvList2.stage(found.records.story[2]);
    session_.lvList3.stage(found.records.story[3]);
    session_.lvList4.stage(found.records.story[4]);
    session_.freeLvList.stage(found.records.free);
    // The restored player's streak and statistics, or none: this device's own do not stay.
    for (const char* key : kBackedUpEntries) {
        if (auto it = found.records.entries.find(key); it != found.records.entries.end())
            session_.store().SetText(key, it->second);
        else session_.store().Delete(key);
    }
    session_.isVIP = player.vipLeftTime > 0;
    const bool written = session_.store().Save();
    sharedLog().info("PlayerBackup: progress replaced by a backup for " + player.userID +
                     "; the earlier one is kept as " + target.string() +
                     (written ? "" : " (the store is written at the next save)"));
    return true;
}

std::optional<std::filesystem::path> PlayerBackup::writeExportFile() {
    if (exportFolder_.empty()) {
        sharedLog().error("PlayerBackup: no folder to export to");
        return std::nullopt;
    }
    std::error_code ec;
    // An error is not checked here, because a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(exportFolder_, ec);
    const LocalDateTime now = session_.clock().now();
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", now.year, now.month, now.day);
    const std::string stem = std::string("lollan-backup-") + day;
    auto target = exportFolder_ / (stem + ".json");
    // A second export on the same day gets "-2" and leaves the first file alone.
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = exportFolder_ / (stem + "-" + std::to_string(n) + ".json");
    if (!AtomicFile::write(sharedLog(), target, exportText())) {
        sharedLog().error("PlayerBackup: could not write " + target.string());
        return std::nullopt;
    }
    sharedLog().info("PlayerBackup: backup exported to " + target.string());
    return target;
}

std::optional<std::filesystem::path> PlayerBackup::newestExportFile() const {
    std::error_code ec;
    std::optional<std::filesystem::path> newest;
    std::filesystem::file_time_type newestTime{};
    // A folder that is missing or cannot be read ends the loop through ec without throwing, and
    // the result is then empty.
    for (std::filesystem::directory_iterator it(exportFolder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("lollan-backup-", 0) != 0 || it->path().extension() != ".json" || !it->is_regular_file(ec))
            continue;
        const auto time = it->last_write_time(ec);
        // Files with equal times are ranked by path, so the choice does not depend on the order in
        // which the folder lists them.
        if (!newest || time > newestTime || (time == newestTime && it->path() > *newest)) {
            newest = it->path();
            newestTime = time;
        }
    }
    return newest;
}

FoundOrWhy PlayerBackup::readExportFile(const std::filesystem::path& file) const {
    const auto text = readAssetFile(file, kMaxExportFileBytes);
    if (!text) return {std::nullopt, "could not read " + file.string()};
    return readExport(*text);
}

// Gives one line for the player, such as "Land 2, 1 level, 5,230 diamonds, saved 3 days ago". An
// exported file carries no savedAt, so its line ends after the diamonds.
std::string PlayerBackup::describe(const FoundBackup& found) const {
    const BackupSummary s = summarizeBackup(found.records);
    std::string out = "Land " + std::to_string(s.land) + ", " + withThousands(s.levelsDone) +
                      (s.levelsDone == 1 ? " level, " : " levels, ") + withThousands(s.diamonds) +
                      (s.diamonds == 1 ? " diamond" : " diamonds");
    if (found.savedAt) {
        // Counts full spans of 86400 seconds and not calendar dates: 50 hours make 2 days. A time
        // ahead of this device's clock gives 0 or less and reads as today.
        const std::int64_t days = (session_.clock().now().toSerialSeconds() - *found.savedAt) / 86400;
        if (days <= 0) out += ", saved today";
        else if (days == 1) out += ", saved yesterday";
        else out += ", saved " + withThousands(days) + " days ago";
    }
    return out;
}

}  // namespace lollan
