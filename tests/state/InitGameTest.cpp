/*
 * Checks what a boot leaves in the session and on disk, from an empty device to damaged saves.
 * Most tests boot once to fill the store, change a record or the stored text, boot again, and then
 * compare the session, the stored keys, the log and the files kept aside. The stored form is
 * nested: prefs.json holds SaveData as a string, and that text holds one JSON string per key, so
 * damage can be placed at any of these levels. An edit made through the session reaches the store
 * when the record is assigned back. The clock moves only when a test advances it, so dates and the
 * names of kept files can be compared exactly.
 */
#include "state/InitGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "StateFixture.h"
#include "platform/core/Log.h"

namespace lollan {
namespace {

using testing::StateFixture;

// The complete set of keys a boot may leave in the store: the player, five story lists and the
// free list. Comparing whole key sets also catches an extra key, which looking up the expected
// ones would miss.
const std::vector<std::string> kSevenKeys = {"BASEINFO", "LVLIST",  "LVLIST1",   "LVLIST2",
                                             "LVLIST3",  "LVLIST4", "FREELVLIST"};

// Sorted so that the comparison does not depend on the order in which the keys were stored.
std::vector<std::string> keysOf(const nlohmann::json& j) {
    std::vector<std::string> keys;
    for (auto& [key, value] : j.items()) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Takes its argument by value, so the shared constant keeps its own order.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct InitGameTest : StateFixture {};

TEST_F(InitGameTest, FirstStartBuildsTheDefaultPlayerAndStoresExactlySevenKeys) {
    boot();
    EXPECT_TRUE(device.screenKeptOn);
    EXPECT_EQ(session.packInfoColor, *Color::parseHtml("#4f20aa"));
    const BaseInfo& info = session.baseInfo;
    EXPECT_EQ(info.hp, 15);
    EXPECT_EQ(info.diamond, 360);
    EXPECT_EQ(info.coin, 0.0);
    EXPECT_EQ(info.addTime_Prop, 10);
    EXPECT_EQ(info.sign_Prop, 10);
    EXPECT_EQ(info.dailyDays, 0);
    EXPECT_EQ(info.vipLeftTime, 0);
    EXPECT_EQ(info.theme, 4);
    EXPECT_EQ(info.wheelNums, 3);
    // The clock stands still during the boot, so the default date must equal the current time
    // exactly.
    EXPECT_EQ(info.lastDailyDay, clock.now());

    auto stored = storedSaveData();
    EXPECT_EQ(keysOf(stored), sorted(kSevenKeys));
    // The stored key is spelled lastDiarlyDay although the field is lastDailyDay. Changing the
    // stored spelling would leave the date in existing saves unread. The text form is month, day,
    // year.
    EXPECT_EQ(stored["BASEINFO"]["lastDiarlyDay"], "12/23/2026 10:30:00");
    EXPECT_EQ(stored["BASEINFO"]["diamond"], 360);
    EXPECT_EQ(stored["FREELVLIST"].size(), 50u);
    EXPECT_EQ(stored["LVLIST4"].size(), 14u);
}

// Pins the chapter table in list order, special chapters last. Ordinary chapter n needs 12 * n
// stars, while a one-level chapter needs twice its maxLv: chapter 4 needs 48 and STORY1 needs 2 *
// 19 = 38. Chapter 4 starts at target 20 because STORY1 holds 19.
TEST_F(InitGameTest, DefaultStoryListFollowsTheChapterTable) {
    boot();
    struct Chapter {
        std::string groupName;
        int firstTarget;
        int levels;
        int maxLv;
        int needStars;
        bool locked;
    } table[] = {
        {"1", 1, 6, 6, 12, false},        {"2", 7, 6, 12, 24, true},      {"3", 13, 6, 18, 36, true},
        {"4", 20, 6, 25, 48, true},       {"5", 26, 6, 31, 60, true},     {"6", 32, 6, 37, 72, true},
        {"7", 38, 6, 43, 84, true},       {"8", 44, 6, 49, 96, true},     {"9", 50, 6, 55, 108, true},
        {"10", 57, 6, 62, 120, true},     {"11", 63, 6, 68, 132, true},   {"STORY1", 19, 1, 19, 38, true},
        {"STORY2", 55, 1, 55, 110, true}, {"BOSS", 61, 1, 61, 122, true},
    };
    for (int theme = 0; theme < 5; ++theme) {
        const StoryLvList& list = *session.storyLvList(theme);
        ASSERT_EQ(list.size(), 14u);
        for (std::size_t c = 0; c < list.size(); ++c) {
            const auto& chapter = list[c];
            const auto& row = table[c];
            SCOPED_TRACE("theme " + std::to_string(theme) + " chapter " + row.groupName);
            EXPECT_EQ(chapter.groupName, row.groupName);
            EXPECT_EQ(chapter.maxLv, row.maxLv);
            EXPECT_EQ(chapter.needStars, row.needStars);
            EXPECT_EQ(chapter.isLock, row.locked);
            ASSERT_EQ(chapter.Group.size(), static_cast<std::size_t>(row.levels));
            for (int i = 0; i < row.levels; ++i) {
                const auto& lv = chapter.Group[static_cast<std::size_t>(i)];
                EXPECT_EQ(lv.targetLvNum, row.firstTarget + i);
                // A chapter with one level gives that level its own name, such as BOSS; the others
                // number theirs from 1, such as 4-1.
                EXPECT_EQ(lv.LvName, row.levels == 1 ? row.groupName : row.groupName + "-" + std::to_string(i + 1));
                // Levels start locked even in chapter 1, whose own lock is open: the two locks are
                // separate.
                EXPECT_TRUE(lv.isLock);
                EXPECT_EQ(lv.lvStar, 0);
                EXPECT_EQ(lv.mode, 0);
            }
        }
    }
    // Five separate lists, not one shared.
    session.lvList->at(0).isLock = true;
    EXPECT_FALSE(session.lvList1->at(0).isLock);
}

TEST_F(InitGameTest, DefaultFreeListHasFiftyModulesWithOnlyLevelOneOpen) {
    boot();
    const FreeLvList& free = session.freeLvList;
    ASSERT_EQ(free.size(), 50u);
    struct Module {
        std::size_t index;
        // The names are compared as they are stored, including the spelling TWLIGHT, so a
        // corrected spelling in the defaults would fail here.
        const char* name;
    } names[] = {{0, "SUNRISE"}, {27, "TWLIGHT"}, {39, "RAIN FOREST"}, {49, "GREEN"}};
    for (const auto& m : names) EXPECT_EQ(free[m.index].moduleName, m.name);

    // expectedIdx runs on across groups and modules and is not reset, which checks that LevelIdx
    // has no gap or repeat over the whole list.
    int openGroups = 0, openLevels = 0, expectedIdx = 1;
    for (int m = 1; m <= 50; ++m) {
        const auto& module = free[static_cast<std::size_t>(m - 1)];
        // Three groups of four levels make 12 per module, so module 2 covers levels 13 to 24.
        EXPECT_EQ(module.startLv, 12 * m - 11);
        EXPECT_EQ(module.endLv, 12 * m);
        EXPECT_EQ(module.moduleLv, 0);
        ASSERT_EQ(module.Group.size(), 3u);
        for (int g = 1; g <= 3; ++g) {
            const auto& group = module.Group[static_cast<std::size_t>(g - 1)];
            EXPECT_EQ(group.GroupName, "GROUP" + std::to_string(g));
            EXPECT_EQ(group.ItemIdx, m);
            EXPECT_EQ(group.GroupIdx, g);
            openGroups += group.isLock ? 0 : 1;
            ASSERT_EQ(group.levelList.size(), 4u);
            for (int i = 0; i < 4; ++i) {
                const auto& lv = group.levelList[static_cast<std::size_t>(i)];
                EXPECT_EQ(lv.LevelIdx, expectedIdx);
                EXPECT_EQ(lv.LvName, std::to_string(expectedIdx));
                // This index counts 0 to 3 within the group, while LevelIdx and the name count
                // from 1 through all modules.
                EXPECT_EQ(lv.index, i);
                EXPECT_EQ(lv.mode, 1);
                EXPECT_EQ(lv.ItemIdx, m);
                EXPECT_EQ(lv.GroupIdx, g);
                openLevels += lv.isLock ? 0 : 1;
                ++expectedIdx;
            }
        }
    }
    EXPECT_EQ(expectedIdx - 1, 600);
    // The count says that one group is open and the next check says which. Either check alone
    // would miss a second open group or a wrong one. The levels are checked the same way.
    EXPECT_EQ(openGroups, 1);
    EXPECT_FALSE(free[0].Group[0].isLock);
    EXPECT_EQ(openLevels, 1);
    EXPECT_FALSE(free[0].Group[0].levelList[0].isLock);
}

TEST_F(InitGameTest, SecondStartUsesTheStoredValuesAndRewritesNothing) {
    boot();
    session.baseInfo->diamond = 999;
    session.baseInfo->userName = "Ann";
    // Assigning the record to itself stores the edit made just before; the second boot then has to
    // find it in the store.
    session.baseInfo = session.baseInfo;
    session.lvList2->at(3).isLock = false;
    session.lvList2 = session.lvList2;
    const std::string before = dir.read("prefs.json");
    // The file's time is set back an hour so that a rewrite with the very same bytes still shows.
    // Without this, a write within the clock's resolution could leave the time looking unchanged.
    const auto stamp = std::filesystem::last_write_time(dir / "prefs.json") - std::chrono::hours(1);
    std::filesystem::last_write_time(dir / "prefs.json", stamp);

    clock.advance(86400 * 3);  // defaults would carry a new date
    boot();
    EXPECT_EQ(session.baseInfo->diamond, 999);
    EXPECT_EQ(session.baseInfo->userName, "Ann");
    EXPECT_EQ(session.baseInfo->lastDailyDay, (LocalDateTime{2026, 12, 23, 10, 30, 0}));
    EXPECT_FALSE(session.lvList2->at(3).isLock);
    EXPECT_TRUE(session.lvList1->at(3).isLock);
    // Compared inside EXPECT_TRUE so that a failure does not print both whole files.
    EXPECT_TRUE(dir.read("prefs.json") == before);
    EXPECT_EQ(std::filesystem::last_write_time(dir / "prefs.json"), stamp);
}

TEST_F(InitGameTest, OnlyTheMissingKeyGetsAFreshDefault) {
    boot();
    session.baseInfo->diamond = 5;
    session.baseInfo = session.baseInfo;
    // Opens the second chapter in all five lands. It is locked by default, so after the next boot
    // a locked one marks a list that was built anew.
    for (int theme = 0; theme < 5; ++theme) {
        (*session.storyLvList(theme))[1].isLock = false;
        session.assignStoryLvList(theme, *session.storyLvList(theme));
    }
    session.store().Delete("LVLIST3");
    // The deletion has to be saved, as the next boot must find the key gone while the other six
    // are still there.
    session.store().Save();

    boot();
    EXPECT_EQ(session.baseInfo->diamond, 5);
    for (int theme = 0; theme < 5; ++theme) {
        // Only land 3 lost its key, so only there may the default lock be back.
        EXPECT_EQ((*session.storyLvList(theme))[1].isLock, theme == 3) << theme;
    }
    EXPECT_EQ(keysOf(storedSaveData()), sorted(kSevenKeys));
}

TEST_F(InitGameTest, AStoredThemeOutsideTheLandsStartsInTheDefaultLand) {
    // One value above the valid range of 0 to 4 and one below it, as a check of the upper bound
    // alone would let -1 through.
    for (int bad : {7, -1}) {
        boot();
        session.baseInfo->theme = bad;
        session.baseInfo->diamond = 77;
        session.baseInfo = session.baseInfo;
        // Taken after the bad theme is stored, so the last check shows that repairing the theme
        // writes nothing into the chapter list of land 0.
        const auto lvListBefore = storedSaveData()["LVLIST"];

        LogCapture log;
        boot();
        EXPECT_EQ(session.baseInfo->theme, 4) << bad;
        EXPECT_EQ(session.baseInfo->diamond, 77) << "the rest of the record is kept";
        // The corrected theme must reach the store too, not just the session.
        EXPECT_EQ(storedSaveData()["BASEINFO"]["theme"], 4);
        EXPECT_TRUE(log.containsSubstring("stored theme " + std::to_string(bad))) << bad;
        EXPECT_EQ(storedSaveData()["LVLIST"], lvListBefore);
    }
}

// Runs on a bare Session without the fixture or a boot, as selecting a land depends on the theme
// number alone.
TEST(SessionLands, ABadThemeSelectsAndStoresNoChapterList) {
    GameServices services;
    Session session{services};
    EXPECT_EQ(session.storyLvList(7), nullptr);
    EXPECT_EQ(session.storyLvList(-1), nullptr);
    // Compares addresses, so it proves that the session's own list is returned and not a copy.
    // Theme 0 belongs to the list without a digit in its name.
    EXPECT_EQ(session.storyLvList(0), &session.lvList.get());
    EXPECT_EQ(session.storyLvList(4), &session.lvList4.get());
    // 5 is the first number past the last land. The call reports the refusal through its result,
    // so a caller that ignores it would not notice that nothing was stored.
    EXPECT_FALSE(session.assignStoryLvList(5, StoryLvList{}));
}

TEST_F(InitGameTest, TestModeWipesThePreferencesAndOpensEverything) {
    boot();
    session.baseInfo->diamond = 5;
    session.baseInfo = session.baseInfo;
    // A preference outside SaveData, flushed to disk, shows whether test mode clears all
    // preferences or just the game's own entry.
    prefs->set("other_part", "x");
    prefs->flush();

    // Must be set before the boot, which is where the wipe and the unlocking take place.
    session.isTestMode = true;
    boot();
    EXPECT_TRUE(lastBoot->openAllLvs);
    EXPECT_EQ(session.baseInfo->diamond, 360);
    EXPECT_FALSE(prefs->has("other_part"));
    for (int theme = 0; theme < 5; ++theme) {
        for (const auto& chapter : *session.storyLvList(theme)) {
            EXPECT_FALSE(chapter.isLock);
            // Special chapters are recognised by their single level. They are opened as well but
            // keep their star requirement, which is why indices 11 to 13 are checked apart below.
            const bool special = chapter.Group.size() == 1;
            if (!special) {
                EXPECT_EQ(chapter.needStars, 0);
            }
            for (const auto& lv : chapter.Group) {
                EXPECT_FALSE(lv.isLock);
                EXPECT_EQ(lv.lvStar, 3);
            }
        }
        const auto& list = *session.storyLvList(theme);
        EXPECT_EQ(list[11].needStars, 38);
        EXPECT_EQ(list[12].needStars, 110);
        EXPECT_EQ(list[13].needStars, 122);
    }
    for (const auto& module : session.freeLvList.get()) {
        for (const auto& group : module.Group) {
            EXPECT_FALSE(group.isLock);
            // Free levels are checked for their lock alone; the three stars are expected of story
            // levels.
            for (const auto& lv : group.levelList) EXPECT_FALSE(lv.isLock);
        }
    }
    // The wipe must be followed by a full set of defaults, leaving neither a missing key nor a
    // leftover one.
    EXPECT_EQ(keysOf(storedSaveData()), sorted(kSevenKeys));
}

// --- unreadable saves are kept, never silently replaced ---

TEST_F(InitGameTest, AnUnreadableSaveDataIsKeptAsideWholeBeforeDefaultsAreWritten) {
    // The outer text breaks off after LVLIST, although the BASEINFO text before it is complete and
    // holds hp 42. Since the outer object does not parse, that 42 is not rescued, and hp becomes
    // the default 15 below.
    const std::string broken = "{\"BASEINFO\":\"{\\\"hp\\\":42}\",\"LVLIST\":";
    writeSaveData(broken);
    LogCapture log;
    boot();
    ASSERT_TRUE(lastBoot->keptAside());
    // The name carries the fixture's clock, 23 December 2026 at 10:30:00, in digits.
    const std::string aside = "SaveData.unreadable-20261223-103000.json";
    EXPECT_EQ(std::filesystem::path(*lastBoot->keptAside()).filename(), aside);
    // The kept file must hold the damaged text byte for byte, as the defaults have by now replaced
    // it in the store.
    EXPECT_EQ(dir.read(aside), broken);
    EXPECT_TRUE(log.containsSubstring(aside));
    EXPECT_EQ(session.baseInfo->hp, 15);  // nothing readable: defaults
    EXPECT_EQ(keysOf(storedSaveData()), sorted(kSevenKeys));
}

TEST_F(InitGameTest, MembersThatParseAreStillUsedWhenOthersDoNot) {
    boot();
    session.baseInfo->hp = 42;
    session.baseInfo = session.baseInfo;
    session.lvList1->at(5).isLock = false;
    session.lvList1 = session.lvList1;

    // Each case spoils one member of the parsed outer object. The members are strings holding
    // JSON, so some cases break the inner text while the outer object remains valid.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
    } cases[] = {
        {"bad JSON text", [](nlohmann::json& s) { s["LVLIST2"] = "[{\"Group\":"; }},
        {"an object where a list belongs", [](nlohmann::json& s) { s["FREELVLIST"] = "{\"moduleName\":1}"; }},
        {"a member of the wrong type inside a list",
         [](nlohmann::json& s) {
             // The member's text has to be parsed, changed and dumped back into a string.
             // Assigning an object instead would test the "member not a string" case again.
             auto info = nlohmann::json::parse(s["LVLIST3"].get<std::string>());
             info[0]["groupName"] = 7;
             s["LVLIST3"] = info.dump();
         }},
        {"member not a string", [](nlohmann::json& s) { s["LVLIST4"] = 12; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh in each round: the previous boot has repaired the store and kept hp 42 and
        // the opened chapter, so the next case starts from readable data again.
        auto file = nlohmann::json::parse(dir.read("prefs.json"));
        auto saveData = nlohmann::json::parse(file["SaveData"].get<std::string>());
        c.spoil(saveData);
        const std::string spoiled = saveData.dump();
        writeSaveData(spoiled);
        // The clock does not move between cases, so every kept file would get the same name.
        // Removing the old one ensures that the file compared below comes from this case.
        for (const auto& old : dir.filesStartingWith("SaveData.unreadable")) {
            std::filesystem::remove(dir / old);
        }
        LogCapture log;
        boot();
        ASSERT_TRUE(lastBoot->keptAside());
        EXPECT_EQ(dir.read(std::filesystem::path(*lastBoot->keptAside()).filename().string()), spoiled);
        EXPECT_TRUE(log.containsSubstring("SaveData.unreadable-20261223-103000.json"));
        EXPECT_EQ(session.baseInfo->hp, 42);
        EXPECT_FALSE(session.lvList1->at(5).isLock);
        // FREELVLIST and LVLIST2 are among the spoiled members, and each must still end up at its
        // full default length.
        EXPECT_EQ(session.freeLvList->size(), 50u);
        EXPECT_EQ(session.lvList2->size(), 14u);
        EXPECT_EQ(keysOf(storedSaveData()), sorted(kSevenKeys));
    }
}

TEST_F(InitGameTest, AFieldThatDoesNotParseCostsOnlyThatField) {
    boot();
    session.baseInfo->diamond = 999;
    session.baseInfo->hp = 42;
    session.baseInfo = session.baseInfo;
    auto saveData = nlohmann::json::parse(nlohmann::json::parse(dir.read("prefs.json"))["SaveData"].get<std::string>());
    auto info = nlohmann::json::parse(saveData["BASEINFO"].get<std::string>());
    info["hp"] = "lots";
    // This is 2^32 + 360. Cut to 32 bits it would turn into a believable 360, so the test demands
    // the largest int instead.
    info["sign_Prop"] = 4294967656;
    saveData["BASEINFO"] = info.dump();
    const std::string spoiled = saveData.dump();
    writeSaveData(spoiled);

    LogCapture log;
    boot();
    EXPECT_EQ(session.baseInfo->diamond, 999);
    // A field that cannot be read becomes 0 and not the starting value of 15, which goes to a new
    // player.
    EXPECT_EQ(session.baseInfo->hp, 0);
    EXPECT_EQ(session.baseInfo->sign_Prop, std::numeric_limits<int>::max());
    // The log must name the record, the field and the value as it was stored, so that the lost
    // value can be traced.
    EXPECT_TRUE(log.containsSubstring("BASEINFO.hp \"lots\""));
    EXPECT_TRUE(log.containsSubstring("BASEINFO.sign_Prop 4294967656"));
    ASSERT_TRUE(lastBoot->keptAside());
    EXPECT_EQ(dir.read(std::filesystem::path(*lastBoot->keptAside()).filename()), spoiled);
    EXPECT_EQ(storedSaveData()["BASEINFO"]["diamond"], 999);
    EXPECT_EQ(storedSaveData()["BASEINFO"]["hp"], 0);

    boot();  // repaired on the first write: nothing more to keep
    EXPECT_FALSE(lastBoot->keptAside());
}

// Each damage is logged and the entry kept aside before the first write, and
// costs no more than the field it touches.
TEST_F(InitGameTest, DamageThatUsedToPassSilentlyIsLoggedAndKeptAside) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& outer, const std::string& baseInfo)> spoil;
        const char* logged;
        int hp, diamond;  // as read: the fields the damage did not touch keep theirs
    };
    // Builds a spoiler that replaces a piece of the raw BASEINFO text. Working on text is
    // necessary because a repeated key, 1e400 or a bare NaN cannot be made from a parsed json
    // value. The outer object is dumped normally, so the damage stays inside the record. `from`
    // and `to` are captured by copy because the returned lambda outlives the call.
    auto inner = [](std::string from, std::string to) {
        return [from, to](const std::string& outer, const std::string& info) {
            const auto at = info.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            std::string spoiled = info;
            spoiled.replace(at, from.size(), to);
            auto o = nlohmann::json::parse(outer);
            o["BASEINFO"] = spoiled;
            return o.dump();
        };
    };
    // The patterns rely on the compact dump, with no space after a colon, and on the values stored
    // in the loop below. Null reads as 0, and of a key given twice the last value counts, so hp
    // becomes 0. The starting values 15 and 360 are expected only where the record as a whole
    // cannot be read.
    const Case cases[] = {
        {"a null count", inner("\"diamond\":1360", "\"diamond\":null"), "BASEINFO.diamond null", 7, 0},
        {"a null name", inner("\"userName\":\"Ann\"", "\"userName\":null"), "BASEINFO.userName null", 7, 1360},
        {"a member given twice", inner("\"hp\":7", "\"hp\":7,\"hp\":0"), "key \"hp\" given twice", 0, 1360},
        {"a number no double holds", inner("\"coin\":37.5", "\"coin\":1e400"), "1e400", 7, 1360},
        {"a lone surrogate", inner("\"userName\":\"Ann\"", "\"userName\":\"\\ud800\""), "\\ud800", 7, 1360},
        {"a bare NaN", inner("\"coin\":37.5", "\"coin\":NaN"), "NaN", 7, 1360},
        {"a theme below the lands", inner("\"theme\":4", "\"theme\":-1"), "stored theme -1", 7, 1360},
        {"a theme far above them", inner("\"theme\":4", "\"theme\":2147483647"), "stored theme 2147483647", 7, 1360},
        {"an empty record",
         [](const std::string& outer, const std::string&) {
             auto o = nlohmann::json::parse(outer);
             o["BASEINFO"] = "";
             return o.dump();
         },
         "BASEINFO cannot be read", 15, 360},
        {"an entry key given twice",
         [](const std::string& outer, const std::string&) {
             // Cuts off the closing brace and appends a second LVLIST4 by hand, since a json
             // object cannot hold the same key twice.
             return outer.substr(0, outer.rfind('}')) + ",\"LVLIST4\":\"[]\"}";
         },
         "key \"LVLIST4\" given twice", 7, 1360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& old : dir.filesStartingWith("SaveData.unreadable")) std::filesystem::remove(dir / old);
        // Replaces the last case's repaired data before the boot, so values such as a zeroed
        // diamond do not carry over and theme 4 is in place for the patterns that look for it.
        writeSaveData("");
        boot();
        session.baseInfo->userName = "Ann";
        session.baseInfo->hp = 7;
        session.baseInfo->diamond = 1360;
        session.baseInfo->coin = 37.5;
        session.baseInfo = session.baseInfo;
        // A change in another member, which must survive damage to BASEINFO and to the outer
        // object alike.
        session.lvList1->at(5).isLock = false;
        session.lvList1 = session.lvList1;
        const std::string outer = nlohmann::json::parse(dir.read("prefs.json"))["SaveData"].get<std::string>();
        // Two layers are unwrapped, but the record stays text, as the spoilers search it for exact
        // pieces.
        const std::string info = nlohmann::json::parse(outer)["BASEINFO"].get<std::string>();
        const std::string spoiled = c.spoil(outer, info);
        writeSaveData(spoiled);

        LogCapture log;
        boot();
        ASSERT_TRUE(lastBoot->keptAside());
        EXPECT_EQ(dir.read(std::filesystem::path(*lastBoot->keptAside()).filename().string()), spoiled);
        EXPECT_TRUE(log.containsSubstring(c.logged));
        EXPECT_FALSE(session.lvList1->at(5).isLock);
        EXPECT_EQ(session.baseInfo->hp, c.hp);
        EXPECT_EQ(session.baseInfo->diamond, c.diamond);
        // Holds for every case, not just the two with a bad theme: whatever the damage, the
        // session must end up in a land that exists.
        EXPECT_TRUE(Session::isLand(session.baseInfo->theme));

        boot();  // what was repaired is written back: nothing more to keep
        EXPECT_FALSE(lastBoot->keptAside());
    }
}

// The first boot finds no save and the second reads the one just written. Neither is damage, and
// the directory check covers both boots, while keptAside speaks for the last one.
TEST_F(InitGameTest, AReadableStoreIsNotKeptAside) {
    boot();
    boot();
    EXPECT_FALSE(lastBoot->keptAside());
    EXPECT_TRUE(dir.filesStartingWith("SaveData.unreadable").empty());
}

TEST_F(InitGameTest, AnUnreadablePrefsFileIsRenamedAndBootStartsEmpty) {
    // Here the preferences file itself is cut short, one level above SaveData. The whole file is
    // therefore set aside under a prefs name, and no entry in it is used.
    dir.write("prefs.json", "{\"SaveData\": \"{\\\"BASEINFO");
    LogCapture log;
    boot();
    EXPECT_EQ(dir.read("prefs.unreadable-20261223-103000.json"), "{\"SaveData\": \"{\\\"BASEINFO");
    EXPECT_TRUE(log.containsSubstring("prefs.unreadable-20261223-103000.json"));
    EXPECT_EQ(session.baseInfo->diamond, 360);
    EXPECT_EQ(keysOf(storedSaveData()), sorted(kSevenKeys));
}

}  // namespace
}  // namespace lollan
