#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "state/BaseFreeMoudleInfo.h"
#include "state/BaseInfo.h"
#include "state/BaseStoryMoudleInfo.h"
#include "state/RandomItem.h"

namespace lollan {
namespace {

const LocalDateTime kNow{2026, 3, 4, 5, 6, 7};

std::vector<std::string> keysInOrder(const nlohmann::ordered_json& j) {
    std::vector<std::string> keys;
    for (auto& [key, value] : j.items()) keys.push_back(key);
    return keys;
}

TEST(Records, ANewPlayerRecordHasTheRecordDefaults) {
    BaseInfo info(kNow);
    EXPECT_EQ(info.wheelNums, 3);
    EXPECT_EQ(info.randomRewardNums, 5);
    EXPECT_EQ(info.theme, 4);
    EXPECT_TRUE(info.MusicOpen);
    EXPECT_TRUE(info.SoundOpen);
    EXPECT_EQ(info.themeLogined, (std::array<bool, 5>{false, false, false, false, false}));
    EXPECT_TRUE(info.isFirstOpenBox);
    EXPECT_EQ(info.hp, 0);
    EXPECT_EQ(info.diamond, 0);
    EXPECT_EQ(info.lastDiarlyDay, kNow);
    EXPECT_EQ(info.lastWheelDay, kNow);
    EXPECT_EQ(info.lastRandomReward, kNow);
    EXPECT_TRUE(BaseLvInfo().isLock);
    EXPECT_EQ(RandomItem().chance, 1);
}

TEST(Records, JsonMembersAreWrittenInTheRecordOrder) {
    struct Case {
        nlohmann::ordered_json json;
        std::vector<std::string> keys;
    } cases[] = {
        {BaseInfo(kNow),
         {"userID", "userName", "hp", "diamond", "coin", "diarlyDays", "lastDiarlyDay",
          "lastWheelDay", "wheelNums", "lastRandomReward", "randomRewardNums", "vipLeftTime",
          "addTime_Prop", "sign_Prop", "isPausing", "theme", "themeUnlock", "MusicOpen",
          "SoundOpen", "themeLogined", "isFirstOpenBox", "wheelLeftTime", "lifeLeftTime"}},
        {BaseLvInfo(),
         {"index", "mode", "LvName", "words", "isLock", "bestTime", "lvStar", "targetLvNum",
          "ItemIdx", "GroupIdx", "LevelIdx", "isGetRewards"}},
        {BaseStoryMoudleInfo(), {"Group", "isLock", "needStars", "maxLv", "groupName", "isGetRewards"}},
        {BaseFreeMoudleInfo(), {"moduleName", "moudleLv", "startLv", "endLv", "Group"}},
        {BaseFreeGroupInfo(), {"levelList", "GroupName", "moudleLv", "isLock", "ItemIdx", "GroupIdx"}},
        {RandomItem(), {"chance", "value"}},
    };
    for (const auto& c : cases) EXPECT_EQ(keysInOrder(c.json), c.keys);
}

TEST(Records, PlayerRecordTextHasDatesMonthFirstAndTypedValues) {
    BaseInfo info(kNow);
    info.coin = 12.5;
    info.themeLogined[2] = true;
    EXPECT_EQ(toJsonText(info),
              "{\"userID\":\"\",\"userName\":\"\",\"hp\":0,\"diamond\":0,\"coin\":12.5,"
              "\"diarlyDays\":0,\"lastDiarlyDay\":\"03/04/2026 05:06:07\","
              "\"lastWheelDay\":\"03/04/2026 05:06:07\",\"wheelNums\":3,"
              "\"lastRandomReward\":\"03/04/2026 05:06:07\",\"randomRewardNums\":5,"
              "\"vipLeftTime\":0,\"addTime_Prop\":0,\"sign_Prop\":0,\"isPausing\":false,"
              "\"theme\":4,\"themeUnlock\":0,\"MusicOpen\":true,\"SoundOpen\":true,"
              "\"themeLogined\":[false,false,true,false,false],\"isFirstOpenBox\":true,"
              "\"wheelLeftTime\":0,\"lifeLeftTime\":0}");
}

TEST(Records, ReadingMatchesByNameAndKeepsDefaultsForMissingMembers) {
    BaseStoryMoudleInfo chapter;
    chapter.groupName = "STORY1";
    chapter.needStars = 38;
    BaseLvInfo lv;
    lv.LvName = "3-5";
    lv.lvStar = 2;
    chapter.Group = {lv, lv};
    // Round trip through the unordered (alphabetical) form.
    nlohmann::json plain = chapter;
    EXPECT_EQ(plain.get<BaseStoryMoudleInfo>(), chapter);

    auto partial = nlohmann::json::parse(
        R"({"theme":2,"hp":15,"lastWheelDay":"12/31/2025 23:59:59","unknown":1,"userName":null})");
    BaseInfo read(kNow);
    from_json(partial, read);
    EXPECT_EQ(read.theme, 2);
    EXPECT_EQ(read.hp, 15);
    EXPECT_EQ(read.lastWheelDay, (LocalDateTime{2025, 12, 31, 23, 59, 59}));
    EXPECT_EQ(read.lastDiarlyDay, kNow);
    EXPECT_EQ(read.wheelNums, 3);
    EXPECT_EQ(read.userName, "");

    BaseInfo shortArray(kNow);
    from_json(nlohmann::json::parse(R"({"themeLogined":[true,true]})"), shortArray);
    EXPECT_EQ(shortArray.themeLogined, (std::array<bool, 5>{true, true, false, false, false}));
}

TEST(Records, AMemberOfTheWrongTypeFailsTheWholeRead) {
    for (const char* text : {R"({"hp":"many"})", R"({"lastDiarlyDay":"2026-01-01T00:00:00"})",
                             R"({"lastDiarlyDay":5})", R"({"themeLogined":true})",
                             R"({"themeLogined":[1,"x"]})"}) {
        BaseInfo info(kNow);
        EXPECT_THROW(from_json(nlohmann::json::parse(text), info), nlohmann::json::exception) << text;
    }
}

}  // namespace
}  // namespace lollan
