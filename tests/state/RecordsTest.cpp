/*
 * Pins how the player record, level records and their lists become JSON text and come back.
 * Writing is checked for member order and exact text. Reading is checked through the plain JSON
 * conversions and through readStoredValue, which repairs a bad field, goes on with the rest and
 * adds a line to the issues naming the field's path. Player records are built from one fixed time,
 * so a date that kept its default can be told from one that was read. The tests share nothing but
 * that constant and can run in any order.
 */
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "state/BaseFreeModuleInfo.h"
#include "state/BaseInfo.h"
#include "state/BaseStoryModuleInfo.h"
#include "state/RandomItem.h"

namespace lollan {
namespace {

// Month, day, hour, minute and second all differ, so two swapped parts would show in the text:
// this must read 03/04/2026 05:06:07.
const LocalDateTime kNow{2026, 3, 4, 5, 6, 7};

// Takes the ordered JSON type because the plain one sorts its keys, which would hide the order in
// which a record writes them.
std::vector<std::string> keysInOrder(const nlohmann::ordered_json& j) {
    std::vector<std::string> keys;
    for (auto& [key, value] : j.items()) keys.push_back(key);
    return keys;
}

// A member missing from stored text keeps these values, so changing a default also changes how
// older, shorter records are read.
TEST(Records, ANewPlayerRecordHasTheRecordDefaults) {
    BaseInfo info(kNow);
    EXPECT_EQ(info.wheelNums, 3);
    EXPECT_EQ(info.randomRewardNums, 5);
    EXPECT_EQ(info.theme, 4);
    EXPECT_TRUE(info.MusicOpen);
    EXPECT_TRUE(info.SoundOpen);
    EXPECT_EQ(info.themeGreeted, (std::array<bool, 5>{false, false, false, false, false}));
    EXPECT_TRUE(info.isFirstOpenBox);
    EXPECT_EQ(info.hp, 0);
    EXPECT_EQ(info.diamond, 0);
    // The three dates start at the time given to the constructor, not at an empty date.
    EXPECT_EQ(info.lastDailyDay, kNow);
    EXPECT_EQ(info.lastWheelDay, kNow);
    EXPECT_EQ(info.lastRandomReward, kNow);
    EXPECT_TRUE(BaseLvInfo().isLock);
    EXPECT_EQ(RandomItem().chance, 1);
}

// Some stored names differ from the C++ members: lastDailyDay is written as "lastDiarlyDay" and
// themeGreeted as "themeLogined". The stored spelling is the one that counts, since reading
// matches by name and a respelled key would leave the old value unread.
TEST(Records, JsonMembersAreWrittenInTheRecordOrder) {
    struct Case {
        nlohmann::ordered_json json;
        std::vector<std::string> keys;
    } cases[] = {
        {BaseInfo(kNow),
         {"userID",
          "userName",
          "hp",
          "diamond",
          "coin",
          "diarlyDays",
          "lastDiarlyDay",
          "lastWheelDay",
          "wheelNums",
          "lastRandomReward",
          "randomRewardNums",
          "vipLeftTime",
          "addTime_Prop",
          "sign_Prop",
          "isPausing",
          "theme",
          "themeUnlock",
          "MusicOpen",
          "SoundOpen",
          "themeLogined",
          "isFirstOpenBox",
          "wheelLeftTime",
          "lifeLeftTime",
          "vipEndDate",
          "coachShown"}},
        {BaseLvInfo(),
         {"index", "mode", "LvName", "words", "isLock", "bestTime", "lvStar", "targetLvNum", "ItemIdx", "GroupIdx",
          "LevelIdx", "isGetRewards"}},
        {BaseStoryModuleInfo(), {"Group", "isLock", "needStars", "maxLv", "groupName", "isGetRewards"}},
        {BaseFreeModuleInfo(), {"moduleName", "moudleLv", "startLv", "endLv", "Group"}},
        {BaseFreeGroupInfo(), {"levelList", "GroupName", "moudleLv", "isLock", "ItemIdx", "GroupIdx"}},
        {RandomItem(), {"chance", "value"}},
    };
    for (const auto& c : cases) EXPECT_EQ(keysInOrder(c.json), c.keys);
}

TEST(Records, PlayerRecordTextHasDatesMonthFirstAndTypedValues) {
    BaseInfo info(kNow);
    info.coin = 12.5;
    info.themeGreeted[2] = true;
    // The whole text is compared, so number form, booleans, the fixed five-place list and the null
    // of an unset vipEndDate are all pinned along with the order.
    EXPECT_EQ(toJsonText(info),
              "{\"userID\":\"\",\"userName\":\"\",\"hp\":0,\"diamond\":0,\"coin\":12.5,"
              "\"diarlyDays\":0,\"lastDiarlyDay\":\"03/04/2026 05:06:07\","
              "\"lastWheelDay\":\"03/04/2026 05:06:07\",\"wheelNums\":3,"
              "\"lastRandomReward\":\"03/04/2026 05:06:07\",\"randomRewardNums\":5,"
              "\"vipLeftTime\":0,\"addTime_Prop\":0,\"sign_Prop\":0,\"isPausing\":false,"
              "\"theme\":4,\"themeUnlock\":0,\"MusicOpen\":true,\"SoundOpen\":true,"
              "\"themeLogined\":[false,false,true,false,false],\"isFirstOpenBox\":true,"
              "\"wheelLeftTime\":0,\"lifeLeftTime\":0,\"vipEndDate\":null,\"coachShown\":false}");
    // Once set, the optional date takes the same month-first form as the others: 4 January gives
    // 01/04, not 04/01.
    info.vipEndDate = LocalDateTime{2027, 1, 4, 0, 0, 0};
    EXPECT_NE(toJsonText(info).find("\"vipEndDate\":\"01/04/2027 00:00:00\","), std::string::npos);
}

TEST(Records, ReadingMatchesByNameAndKeepsDefaultsForMissingMembers) {
    BaseStoryModuleInfo chapter;
    chapter.groupName = "STORY1";
    chapter.needStars = 38;
    BaseLvInfo lv;
    lv.LvName = "3-5";
    lv.lvStar = 2;
    chapter.Group = {lv, lv};
    // Round trip through the unordered (alphabetical) form.
    nlohmann::json plain = chapter;
    EXPECT_EQ(plain.get<BaseStoryModuleInfo>(), chapter);

    auto partial = nlohmann::json::parse(
        R"({"theme":2,"hp":15,"lastWheelDay":"12/31/2025 23:59:59","unknown":1,"userName":null})");
    // The text is read into a record that already exists, so what it leaves out stays as built:
    // lastDailyDay remains kNow and wheelNums remains 3. The unknown member is passed over, and
    // the null userName leaves the empty default.
    BaseInfo read(kNow);
    from_json(partial, read);
    EXPECT_EQ(read.theme, 2);
    EXPECT_EQ(read.hp, 15);
    EXPECT_EQ(read.lastWheelDay, (LocalDateTime{2025, 12, 31, 23, 59, 59}));
    EXPECT_EQ(read.lastDailyDay, kNow);
    EXPECT_EQ(read.wheelNums, 3);
    EXPECT_EQ(read.userName, "");

    // A list shorter than the array fills the places it has, here the first two, and the other
    // three stay false.
    BaseInfo shortArray(kNow);
    from_json(nlohmann::json::parse(R"({"themeLogined":[true,true]})"), shortArray);
    EXPECT_EQ(shortArray.themeGreeted, (std::array<bool, 5>{true, true, false, false, false}));
}

// Each case reads one small object into a fresh record and names the single repair expected.
// Members that are merely missing are not reported: {"hp":"60"} lacks nearly the whole record and
// still gives one issue, for the number written as text.
TEST(Records, AFieldThatDoesNotParseKeepsItsDefaultAndEveryOtherFieldIsRead) {
    // Whole numbers out of range stop at the nearest limit instead of wrapping. 2147483648 is one
    // more than this and reads as 2147483647; -4294967656 reads as the lowest int, where a cut to
    // 32 bits would have given -360.
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* text;
        std::function<void(const BaseInfo&)> expect;
        const char* issue;  // "" when the read needs no repair
    } cases[] = {
        {R"({"hp":"lots","diamond":999})",
         [](const BaseInfo& i) {
             // "lots" holds no number, so hp stays 0, while the diamond after it is still read.
             EXPECT_EQ(i.hp, 0);
             EXPECT_EQ(i.diamond, 999);
         },
         "BASEINFO.hp \"lots\": not a number"},
        {R"({"hp":"60"})", [](const BaseInfo& i) { EXPECT_EQ(i.hp, 60); },
         "BASEINFO.hp \"60\": a number written as text"},
        {R"({"hp":2147483648})", [&](const BaseInfo& i) { EXPECT_EQ(i.hp, kMax); }, "BASEINFO.hp 2147483648: outside"},
        {R"({"diamond":-4294967656})", [](const BaseInfo& i) { EXPECT_EQ(i.diamond, std::numeric_limits<int>::min()); },
         "BASEINFO.diamond"},
        {R"({"wheelNums":2.5})", [](const BaseInfo& i) { EXPECT_EQ(i.wheelNums, 2); }, "a fraction"},
        {R"({"coin":"12.5"})", [](const BaseInfo& i) { EXPECT_EQ(i.coin, 12.5); }, "BASEINFO.coin"},
        {R"({"coin":{"x":1},"hp":4})",
         [](const BaseInfo& i) {
             // An object where a number belongs is handled like any other bad value: the default
             // stays and reading goes on with hp.
             EXPECT_EQ(i.coin, 0.0);
             EXPECT_EQ(i.hp, 4);
         },
         "BASEINFO.coin"},
        {R"({"lastDiarlyDay":"2026-01-01T00:00:00","diamond":5})",
         [](const BaseInfo& i) {
             // A well-formed date in another layout is still refused; only the stored month-first
             // form is read, so the default time stays.
             EXPECT_EQ(i.lastDailyDay, kNow);
             EXPECT_EQ(i.diamond, 5);
         },
         "BASEINFO.lastDiarlyDay"},
        {R"({"lastWheelDay":5})", [](const BaseInfo& i) { EXPECT_EQ(i.lastWheelDay, kNow); }, "not a date-time"},
        {R"({"themeLogined":true})", [](const BaseInfo& i) { EXPECT_EQ(i.themeGreeted, (std::array<bool, 5>{})); },
         "BASEINFO.themeLogined true: not a list"},
        {R"({"themeLogined":[true,"x",true]})",
         [](const BaseInfo& i) {
             // A bad element costs only its own place: index 1 keeps false while 0 and 2 are read,
             // and the issue gives the index.
             EXPECT_EQ(i.themeGreeted, (std::array<bool, 5>{true, false, true, false, false}));
         },
         "BASEINFO.themeLogined[1]"},
        {R"({"isPausing":"true"})", [](const BaseInfo& i) { EXPECT_TRUE(i.isPausing); }, "BASEINFO.isPausing"},
        {R"({"userName":7})", [](const BaseInfo& i) { EXPECT_EQ(i.userName, "7"); }, "BASEINFO.userName 7: not text"},
        // One flipped bit in a key: the member is named in the log, not silently lost.
        {R"({"diamont":999})", [](const BaseInfo& i) { EXPECT_EQ(i.diamond, 0); }, "BASEINFO.diamont: not a member"},
        {R"({"hp":7,"userName":null})", [](const BaseInfo& i) { EXPECT_EQ(i.hp, 7); }, "BASEINFO.userName null"},
        {R"({"diamond":null,"hp":7})",
         [](const BaseInfo& i) {
             // Null is a repair for a plain member, unlike for vipEndDate, where null is the
             // normal way to store "no date" and raises no issue.
             EXPECT_EQ(i.diamond, 0);
             EXPECT_EQ(i.hp, 7);
         },
         "BASEINFO.diamond null"},
        {R"({"vipEndDate":"02/29/2028 00:00:00"})",
         [](const BaseInfo& i) {
             // 2028 is a leap year, so 29 February is a real date and needs no repair.
             EXPECT_EQ(i.vipEndDate, (LocalDateTime{2028, 2, 29, 0, 0, 0}));
         },
         ""},
        {R"({"vipEndDate":null,"hp":3})", [](const BaseInfo& i) { EXPECT_FALSE(i.vipEndDate); }, ""},
        {R"({"vipEndDate":"soon","hp":3})",
         [](const BaseInfo& i) {
             // An optional date that cannot be read ends up unset rather than holding a made-up
             // time.
             EXPECT_FALSE(i.vipEndDate);
             EXPECT_EQ(i.hp, 3);
         },
         "BASEINFO.vipEndDate \"soon\": not a date-time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BaseInfo info(kNow);
        std::vector<std::string> issues;
        // The last argument is the root of the paths in the issues, giving names such as
        // BASEINFO.hp.
        readStoredValue(nlohmann::json::parse(c.text), info, issues, "BASEINFO");
        c.expect(info);
        // Tests the first character: for "" that is the terminating zero, and the case then
        // demands that no issue is reported at all.
        if (*c.issue) {
            // Exactly one, so a repair is neither missed nor reported twice. It also guards the
            // issues[0] that follows.
            ASSERT_EQ(issues.size(), 1u);
            EXPECT_NE(issues[0].find(c.issue), std::string::npos) << issues[0];
        } else {
            EXPECT_TRUE(issues.empty());
        }
    }
}

TEST(Records, AListKeepsEveryRecordInItsPlaceAndNamesTheFieldsItRepaired) {
    // The middle element is a bare number and the first chapter holds one bad field, so a repair
    // is needed both at a list place and two lists deep.
    const auto text = nlohmann::json::parse(R"([
        {"groupName":"1","Group":[{"LvName":"1-1","lvStar":"x"},{"LvName":"1-2","lvStar":3}]},
        7,
        {"groupName":"3","needStars":36}])");
    std::vector<BaseStoryModuleInfo> list;
    std::vector<std::string> issues;
    readStoredValue(text, list, issues, "LVLIST");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Group.at(0).LvName, "1-1");
    EXPECT_EQ(list[0].Group.at(0).lvStar, 0);
    EXPECT_EQ(list[0].Group.at(1).lvStar, 3);
    // The unreadable element becomes a default record instead of being dropped. Dropping it would
    // move chapter "3" from index 2 to 1, and levels are found by their place in the list.
    EXPECT_EQ(list[1], BaseStoryModuleInfo{});
    EXPECT_EQ(list[2].needStars, 36);
    ASSERT_EQ(issues.size(), 2u);
    // rfind with position 0 matches only at the start, so the path must open the message; the text
    // after it is free.
    EXPECT_EQ(issues[0].rfind("LVLIST[0].Group[0].lvStar \"x\"", 0), 0u) << issues[0];
    EXPECT_EQ(issues[1].rfind("LVLIST[1]: not a record", 0), 0u) << issues[1];

    // Only a value that is not the record or list at all is unreadable.
    BaseInfo info(kNow);
    // With the wrong outer shape there is no field to repair, so the read throws and leaves it to
    // the caller to treat the entry as unreadable.
    EXPECT_THROW(readStoredValue(nlohmann::json::parse("[1]"), info, issues, "BASEINFO"), nlohmann::json::exception);
    EXPECT_THROW(readStoredValue(nlohmann::json::parse("{}"), list, issues, "LVLIST"), nlohmann::json::exception);
}

}  // namespace
}  // namespace lollan
