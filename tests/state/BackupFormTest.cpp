// The compact backup: every field of every record through it and back, the packed
// progress at its edges, and the damage it must refuse.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StateFixture.h"
#include "platform/services/device/Sha256.h"
#include "state/BackupForm.h"
#include "state/PlayStats.h"
#include "state/RecordFields.h"

namespace lollan {
namespace {

using nlohmann::json;

// One change to a field of each type the records hold. A record that gains a field
// of a new type does not compile here until it gets one, so no field is forgotten.
void bump(int& v) { v += 7; }
void bump(bool& v) { v = !v; }
void bump(double& v) { v += 2.5; }
// The added text holds a two-byte UTF-8 letter and a double quote, so a string field also shows
// that non-ASCII bytes and JSON escaping survive the trip.
void bump(std::string& v) { v += "-\xC3\xA9\"x"; }
void bump(LocalDateTime& v) { v = LocalDateTime{2031, 2, 3, 4, 5, 6}; }
// A set date becomes none and an absent one becomes a date, so the value changes whichever state
// the default holds.
void bump(std::optional<LocalDateTime>& v) {
    if (v) v.reset();
    else v = LocalDateTime{2030, 1, 1, 0, 0, 0};
}
void bump(std::array<bool, 5>& v) { v[2] = !v[2]; }
template <class T>
void bump(std::vector<T>& v) {
    // Repeats the last element, or adds a default one to an empty list, so the length changes for
    // every T. The conditional yields a copy, so growing the vector cannot invalidate the value
    // being pushed.
    v.push_back(v.empty() ? T{} : v.back());
}

template <class T>
std::vector<std::string> fieldNames() {
    std::vector<std::string> names;
    T record;
    // The names come from the same recordFields that bumpField walks, so a field added there is
    // tested without a second list to maintain here.
    recordFields([&](const char* name, auto&) { names.emplace_back(name); }, record);
    return names;
}

template <class T>
void bumpField(T& record, const std::string& target) {
    recordFields(
        [&](const char* name, auto& field) {
            // The name is compared at run time, but the bump overload for every field is picked at
            // compile time. A target that matches no field leaves the record unchanged, which the
            // ASSERT_NE in the field test turns into a failure.
            if (name == target) bump(field);
        },
        record);
}

// Holds the default records that every backup here is written against and read against. Tests copy
// `fresh`, change the copy and pass the untouched original as the baseline; changing `fresh`
// itself would move both sides of the comparison.
class BackupFormTest : public testing::StateFixture {
protected:
    BackupFormTest() {
        InitGame boot(&session);
        fresh.player = boot.getDefaultInfo();
        for (auto& land : fresh.story) land = boot.getDefaultStoryLvList();
        fresh.free = boot.getDefaultFreeModuleInfo();
        // A backup reads back with an empty id, so an id left in the baseline would make every
        // whole-record comparison fail.
        fresh.player.userID.clear();
    }

    // A refused backup fails the error check but does not stop the test: the empty records
    // returned instead then go on to the caller's own comparison.
    BackupRecords roundTrip(const BackupRecords& records) {
        const BackupReading read = readBackup(writeBackup(records, fresh), fresh);
        EXPECT_EQ(read.error, "");
        return read.records.value_or(BackupRecords{});
    }

    // A backup written, its body changed by `edit`, and its checksum made right again:
    // damage only the reader's own checks can find.
    std::string forged(const BackupRecords& records, const std::function<void(json&)>& edit) {
        json doc = json::parse(writeBackup(records, fresh));
        edit(doc["body"]);
        // The checksum is the hex SHA-256 of the body's compact dump and covers nothing outside
        // the body. It has to be computed after the edit, or the reader would stop at the checksum
        // and the check under test would not be reached.
        const auto d = sha256(doc["body"].dump());
        doc["sum"] = toHex(d.data(), d.size());
        return doc.dump();
    }

    BackupRecords fresh;
};

TEST_F(BackupFormTest, EveryFieldOfEveryRecordComesBackUnchanged) {
    ASSERT_FALSE(fresh.story[0].empty());
    ASSERT_FALSE(fresh.story[0][1].Group.empty());
    ASSERT_FALSE(fresh.free.empty());
    ASSERT_FALSE(fresh.free[2].Group.empty());
    ASSERT_FALSE(fresh.free[2].Group[1].levelList.empty());
    // Each record kind at a place inside its list (not the first), each field alone.
    const std::vector<std::pair<std::string, std::function<void(BackupRecords&, const std::string&)>>> places = {
        {"player", [](BackupRecords& r, const std::string& f) { bumpField(r.player, f); }},
        {"chapter", [](BackupRecords& r, const std::string& f) { bumpField(r.story[3][1], f); }},
        {"story level", [](BackupRecords& r, const std::string& f) { bumpField(r.story[2][1].Group.back(), f); }},
        {"free module", [](BackupRecords& r, const std::string& f) { bumpField(r.free[2], f); }},
        {"free group", [](BackupRecords& r, const std::string& f) { bumpField(r.free[2].Group[1], f); }},
        {"free level", [](BackupRecords& r, const std::string& f) { bumpField(r.free[2].Group[1].levelList[1], f); }},
    };
    // Runs parallel to `places`: entry p names the fields of the record that place p changes.
    // BaseLvInfo stands twice because story levels and free levels share that type.
    const std::vector<std::vector<std::string>> names = {
        fieldNames<BaseInfo>(),           fieldNames<BaseStoryModuleInfo>(), fieldNames<BaseLvInfo>(),
        fieldNames<BaseFreeModuleInfo>(), fieldNames<BaseFreeGroupInfo>(),   fieldNames<BaseLvInfo>(),
    };
    for (std::size_t p = 0; p < places.size(); ++p) {
        for (const std::string& field : names[p]) {
            if (p == 0 && field == "userID") continue;  // travels beside the backup
            SCOPED_TRACE(places[p].first + "." + field);
            BackupRecords changed = fresh;
            places[p].second(changed, field);
            // Shows that the bump took effect and that the comparison sees this field. A field
            // left out of the equality operator would otherwise pass the round trip even if the
            // backup dropped it.
            ASSERT_NE(changed, fresh);
            EXPECT_EQ(roundTrip(changed), changed);
        }
    }
}

TEST_F(BackupFormTest, ThePlayersIdIsLeftOutAndReadsEmpty) {
    BackupRecords records = fresh;
    records.player.userID = "device-1234";
    const std::string text = writeBackup(records, fresh);
    EXPECT_EQ(text.find("device-1234"), std::string::npos);
    const BackupReading read = readBackup(text, fresh);
    ASSERT_TRUE(read.records);
    EXPECT_EQ(read.records->player.userID, "");
}

TEST_F(BackupFormTest, TheDailyPuzzleAndTheStatisticsComeBackAndYearsOfDaysWonStaySmall) {
    BackupRecords records = fresh;
    // Three years of daily wins with a few days missed, and the statistics as stored.
    nlohmann::json won = nlohmann::json::array();
    // Days 5, 102, 199 and so on up to 1072 are skipped: 12 gaps in 1100 days, which leaves 1088
    // wins in 13 unbroken runs.
    for (long long day = 0; day < 1100; ++day)
        if (day % 97 != 5) won.push_back(day);
    records.entries["DailyPuzzle"] = nlohmann::json{{"won", won}, {"best", 400}, {"played", 1089}}.dump();
    records.entries["PlayStats"] = R"({"wordsFound":9000,"earned":["first_level","streak_7"],"fewHints":[3,1,4]})";
    const std::string text = writeBackup(records, fresh);
    // Subtracting the size of an unchanged backup leaves what the two entries add. Written out day
    // by day, the wins alone would take more than 4,000 characters.
    EXPECT_LT(text.size() - writeBackup(fresh, fresh).size(), 600u) << "a run of days won is a pair, not a list";
    const BackupRecords back = roundTrip(records);
    ASSERT_EQ(back.entries.size(), 2u);
    // Entries are compared as parsed JSON because the backup may give their text back with other
    // spacing or key order.
    for (const auto& [key, text] : records.entries)
        EXPECT_EQ(nlohmann::json::parse(back.entries.at(key)), nlohmann::json::parse(text)) << key;

    // A backup without them (made before they existed) reads with none.
    EXPECT_TRUE(roundTrip(fresh).entries.empty());
    // An entry the game does not back up is left out, and one it does not know refuses the backup.
    BackupRecords other = fresh;
    other.entries["PurchaseHeld"] = "{}";
    // The writer drops the key silently: roundTrip also expects an empty error, so the backup must
    // still be readable.
    EXPECT_TRUE(roundTrip(other).entries.empty());
    const BackupReading unknown = readBackup(forged(fresh,
                                                    [](nlohmann::json& body) {
                                                        // The writer would not produce this key, so it is
                                                        // put into the body by hand to reach the reader's
                                                        // own check.
                                                        body["entries"] = {{"PurchaseHeld", 1}};
                                                    }),
                                             fresh);
    EXPECT_FALSE(unknown.records);
    EXPECT_NE(unknown.error.find("unknown entry PurchaseHeld"), std::string::npos) << unknown.error;
    const BackupReading badRun =
        readBackup(forged(fresh,
                          [](nlohmann::json& body) {
                              // The pair [1, 0] must refuse the whole backup instead of being read
                              // as no days won.
                              body["entries"] = {{"DailyPuzzle", {{"won", {{"$runs", {{1, 0}}}}}}}};
                          }),
                   fresh);
    EXPECT_FALSE(badRun.records);
}

TEST_F(BackupFormTest, ALongGameIsAFewKilobytesAndComesBackWhole) {
    BackupRecords records = fresh;
    int played = 0;
    int most = 412;
    auto play = [&](BaseLvInfo& lv) {
        // `most` is captured by reference, so raising it later lets the same walk go on through
        // every level.
        if (played == most) return;
        lv.isLock = false;
        lv.lvStar = 1 + played % 3;
        // Evaluated as 20 + ((played * 7) % 300), which keeps times between 20 and 319 while
        // neighbours differ: level 50 gives 350 % 300 = 50, so 70.
        lv.bestTime = 20 + played * 7 % 300;
        lv.isGetRewards = played % 2;
        ++played;
    };
    auto playAll = [&] {
        for (auto& land : records.story)
            for (auto& chapter : land) {
                chapter.isLock = false;
                for (auto& lv : chapter.Group) play(lv);
            }
        for (auto& module : records.free)
            for (auto& group : module.Group) {
                group.isLock = false;
                for (auto& lv : group.levelList) play(lv);
            }
    };
    playAll();
    records.player.diamond = 5230;
    records.player.coin = 12.5;
    // Confirms that the default lists hold enough levels for the limit; with fewer, the size check
    // below would measure a shorter game.
    ASSERT_EQ(played, 412);
    const std::string text = writeBackup(records, fresh);
    EXPECT_LT(text.size(), 3072u) << text;
    EXPECT_EQ(roundTrip(records), records);

    // Every level played: well within what the game server takes (10,000 characters of
    // base64 in an address of at most 12 KB), leaving room for the daily and statistics.
    most = 1 << 20;
    playAll();
    const std::string all = writeBackup(records, fresh);
    // Base64 turns 3 bytes into 4 characters, so this allows about 4,875 bytes of backup.
    EXPECT_LT(base64Encode(all).size(), 6500u);
    EXPECT_EQ(roundTrip(records), records);

    // And with three years of daily puzzles and every achievement beside it.
    PlayStats stats;
    stats.levelsWon[0] = stats.levelsWon[1] = stats.levelsWon[2] = 99999;
    stats.stars = stats.words = stats.bonusWords = stats.hints = stats.timeProps = 999999;
    for (int n = 0; n < 30; ++n) stats.earned.push_back("achievement_" + std::to_string(n));
    records.entries["PlayStats"] = stats.text();
    nlohmann::json won = nlohmann::json::array();
    // Gaps come every 29 days here, giving 38 missed days and 39 runs, three times as many as in
    // the daily puzzle test, so the run form has more to store.
    for (long long day = 0; day < 1100; ++day)
        if (day % 29 != 5) won.push_back(day);
    records.entries["DailyPuzzle"] = nlohmann::json{{"won", won}, {"best", 400}, {"played", 1089}}.dump();
    EXPECT_LT(base64Encode(writeBackup(records, fresh)).size(), 9000u);
}

TEST_F(BackupFormTest, ProgressThatDoesNotPackStillComesBack) {
    struct Case {
        int stars, time;
    };
    // The values sit on both sides of bit limits: 7 stars fit in three bits and 8 do not,
    // 0x7ffffff fits in 27 bits and 0x8000000 does not. Negative numbers and the int extremes must
    // come back exactly too, neither clamped nor cut.
    for (const Case c : {Case{7, 0}, Case{8, 10}, Case{-1, 10}, Case{2, -5}, Case{INT_MAX, INT_MAX}, Case{3, INT_MAX},
                         Case{3, 0x7ffffff}, Case{3, 0x8000000}, Case{INT_MIN, INT_MIN}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars, " + std::to_string(c.time) + " s");
        BackupRecords records = fresh;
        records.story[1][0].Group[0].lvStar = c.stars;
        records.story[1][0].Group[0].bestTime = c.time;
        // The very last free level is changed as well, so the end of the longest list is covered
        // along with a place near the start of a story list.
        records.free.back().Group.back().levelList.back().lvStar = c.stars;
        records.free.back().Group.back().levelList.back().bestTime = c.time;
        EXPECT_EQ(roundTrip(records), records);
    }
}

TEST_F(BackupFormTest, AListOfAnotherShapeIsWrittenWhole) {
    BackupRecords records = fresh;
    // One land loses a chapter and one free group loses all its levels. Places counted in the
    // default lists no longer match such lists, so they cannot be described by differences alone.
    records.story[4].pop_back();
    records.free[0].Group[0].levelList.clear();
    EXPECT_EQ(roundTrip(records), records);
}

TEST_F(BackupFormTest, DamageIsRefusedWithAMessageThatSaysWhat) {
    BackupRecords records = fresh;
    records.player.diamond = 5230;
    records.story[0][0].Group[0].lvStar = 3;
    records.story[0][0].Group[1].isLock = false;
    const std::string good = writeBackup(records, fresh);
    // Replaces a member beside the body without redoing the checksum. The sum covers the body
    // alone, so a changed version still gets past it and is judged for itself.
    auto with = [&](const std::string& key, json value) {
        json doc = json::parse(good);
        doc[key] = std::move(value);
        return doc.dump();
    };
    std::string tampered = good;
    const auto at = tampered.find("5230");
    ASSERT_NE(at, std::string::npos);
    // The replacement has the same length and is still a number, so the text remains valid JSON
    // and the checksum is what gives the change away.
    tampered.replace(at, 4, "9999");
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"empty", "", "not a backup"},
        {"not JSON", "{\"format\":", "not a backup"},
        {"another document", R"({"levels":[]})", "not a backup"},
        {"a number", "42", "not a backup"},
        {"tampered", tampered, "checksum"},
        {"cut short", good.substr(0, good.size() / 2), "not a backup"},
        {"newer version", with("version", kBackupVersion + 1), "newer version"},
        {"no version", with("version", "1"), "no version"},
        {"no checksum", with("sum", nullptr), "missing"},
        {"unknown part", forged(records, [](json& b) { b["LVLIST9"] = json::object(); }), "unknown part"},
        {"an id inside", forged(records, [](json& b) { b["player"]["userID"] = "x"; }), "holds an id"},
        {"a short player", forged(records, [](json& b) { b["player"].erase("hp"); }), "short"},
        {"a field of the wrong type", forged(records, [](json& b) { b["player"]["hp"] = "lots"; }), "damaged"},
        {"a level that is not there",
         forged(records,
                [](json& b) {
                    // An entry of "d" is a path of indices followed by the changed fields. This
                    // one points to chapter 0, level 99999, which the default list does not have.
                    b["LVLIST"]["d"] = json::array({json::array({0, 99999, {{"words", "A"}}})});
                }),
         "does not fit"},
        {"a field no record has",
         forged(records,
                [](json& b) {
                    b["LVLIST"]["d"] = json::array({json::array({0, 0, {{"gold", 1}}})});
                }),
         "no field gold"},
        {"a chapter's list in a diff",
         forged(records,
                [](json& b) {
                    // A path with one index addresses the chapter itself. Its level list may not
                    // be replaced through such an entry, even though Group is a real member of the
                    // chapter.
                    b["LVLIST"]["d"] = json::array({json::array({0, {{"Group", json::array()}}})});
                }),
         "not a field there"},
        {"a place that is no number",
         forged(records,
                [](json& b) {
                    // The index is given as the text "0", which must be refused and not converted
                    // to a number.
                    b["LVLIST"]["d"] = json::array({json::array({"0", {{"isLock", true}}})});
                }),
         "a place"},
        {"progress not base64", forged(records, [](json& b) { b["LVLIST"]["p"] = "@@@@"; }), "not readable"},
        {"progress past the last level", forged(records, [](json& b) { b["LVLIST"]["p"] = "oI0GAAAA"; }),
         "does not fit"},
        {"flags for other lists", forged(records, [](json& b) { b["LVLIST"]["b"] = "AAAAAAAAAAAAAAAAAAAA"; }), "flags"},
        {"progress cut short", forged(records, [](json& b) { b["LVLIST"]["p"] = "AA=="; }), "cut short"},
        {"a whole list that does not read",
         forged(records,
                [](json& b) {
                    // A list stored whole takes another path through the reader than a difference,
                    // and a wrong type inside it must refuse the backup and not fall back to a
                    // default.
                    b["LVLIST2"] = {{"whole", json::array({{{"maxLv", "x"}}})}};
                }),
         "does not read"},
        {"a list missing", forged(records, [](json& b) { b.erase("LVLIST3"); }), "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BackupReading read = readBackup(c.text, fresh);
        EXPECT_FALSE(read.records);
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    }
    // The unedited backup must still read, which shows that the refusals above come from the edits
    // and not from the records they started with.
    EXPECT_TRUE(readBackup(good, fresh).records);
}

TEST_F(BackupFormTest, TheSummaryCountsLevelsWithStarsAndTheLandsPlayed) {
    BackupRecords records = fresh;
    for (auto& land : records.story)
        for (auto& chapter : land)
            for (auto& lv : chapter.Group) lv.isLock = true;
    auto open = [](BaseLvInfo& lv, int stars) {
        lv.isLock = false;
        lv.lvStar = stars;
    };
    open(records.story[0][0].Group[0], 3);
    open(records.story[2][0].Group[1], 1);
    open(records.story[3][0].Group[0], 0);
    // Free levels count towards levelsDone as well: this one and the two starred story levels make
    // 3, while the opened level without a star adds nothing.
    records.free[0].Group[0].levelList[0].lvStar = 2;
    records.player.diamond = 5230;
    const BackupSummary s = summarizeBackup(records);
    EXPECT_EQ(s.land, 2) << "land 3's level has no star";
    EXPECT_EQ(s.levelsDone, 3);
    // With no star anywhere the land is reported as 1, not 0.
    EXPECT_EQ(summarizeBackup(fresh).land, 1);
    EXPECT_EQ(s.diamonds, 5230);
}

}  // namespace
}  // namespace lollan
