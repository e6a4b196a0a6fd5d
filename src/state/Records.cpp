// JSON mapping of the six records; one template per record serves both the
// ordered writer and the plain reader.
#include "state/BaseFreeMoudleInfo.h"
#include "state/BaseInfo.h"
#include "state/BaseStoryMoudleInfo.h"
#include "state/PublicLollan.h"
#include "state/RandomItem.h"
#include "platform/core/time/Clock.h"

namespace lollan {

namespace {

template <class Json>
void writeDate(Json& j, const LocalDateTime& v) {
    j = v.format();
}

template <class Json>
void readDate(const Json& j, LocalDateTime& v) {
    if (!j.is_string()) {
        throw nlohmann::json::type_error::create(302, "date-time must be a string", &j);
    }
    auto parsed = LocalDateTime::parse(j.template get_ref<const std::string&>());
    if (!parsed) {
        throw nlohmann::json::other_error::create(501, "unreadable date-time", &j);
    }
    v = *parsed;
}

template <class Json>
void writeLv(Json& j, const BaseLvInfo& v) {
    j = Json::object();
    j["index"] = v.index;
    j["mode"] = v.mode;
    j["LvName"] = v.LvName;
    j["words"] = v.words;
    j["isLock"] = v.isLock;
    j["bestTime"] = v.bestTime;
    j["lvStar"] = v.lvStar;
    j["targetLvNum"] = v.targetLvNum;
    j["ItemIdx"] = v.ItemIdx;
    j["GroupIdx"] = v.GroupIdx;
    j["LevelIdx"] = v.LevelIdx;
    j["isGetRewards"] = v.isGetRewards;
}

template <class Json>
void readLv(const Json& j, BaseLvInfo& v) {
    using detail::readMember;
    readMember(j, "index", v.index);
    readMember(j, "mode", v.mode);
    readMember(j, "LvName", v.LvName);
    readMember(j, "words", v.words);
    readMember(j, "isLock", v.isLock);
    readMember(j, "bestTime", v.bestTime);
    readMember(j, "lvStar", v.lvStar);
    readMember(j, "targetLvNum", v.targetLvNum);
    readMember(j, "ItemIdx", v.ItemIdx);
    readMember(j, "GroupIdx", v.GroupIdx);
    readMember(j, "LevelIdx", v.LevelIdx);
    readMember(j, "isGetRewards", v.isGetRewards);
}

template <class Json>
void writeStory(Json& j, const BaseStoryMoudleInfo& v) {
    j = Json::object();
    j["Group"] = v.Group;
    j["isLock"] = v.isLock;
    j["needStars"] = v.needStars;
    j["maxLv"] = v.maxLv;
    j["groupName"] = v.groupName;
    j["isGetRewards"] = v.isGetRewards;
}

template <class Json>
void readStory(const Json& j, BaseStoryMoudleInfo& v) {
    using detail::readMember;
    readMember(j, "Group", v.Group);
    readMember(j, "isLock", v.isLock);
    readMember(j, "needStars", v.needStars);
    readMember(j, "maxLv", v.maxLv);
    readMember(j, "groupName", v.groupName);
    readMember(j, "isGetRewards", v.isGetRewards);
}

template <class Json>
void writeGroup(Json& j, const BaseFreeGroupInfo& v) {
    j = Json::object();
    j["levelList"] = v.levelList;
    j["GroupName"] = v.GroupName;
    j["moudleLv"] = v.moudleLv;
    j["isLock"] = v.isLock;
    j["ItemIdx"] = v.ItemIdx;
    j["GroupIdx"] = v.GroupIdx;
}

template <class Json>
void readGroup(const Json& j, BaseFreeGroupInfo& v) {
    using detail::readMember;
    readMember(j, "levelList", v.levelList);
    readMember(j, "GroupName", v.GroupName);
    readMember(j, "moudleLv", v.moudleLv);
    readMember(j, "isLock", v.isLock);
    readMember(j, "ItemIdx", v.ItemIdx);
    readMember(j, "GroupIdx", v.GroupIdx);
}

template <class Json>
void writeModule(Json& j, const BaseFreeMoudleInfo& v) {
    j = Json::object();
    j["moduleName"] = v.moduleName;
    j["moudleLv"] = v.moudleLv;
    j["startLv"] = v.startLv;
    j["endLv"] = v.endLv;
    j["Group"] = v.Group;
}

template <class Json>
void readModule(const Json& j, BaseFreeMoudleInfo& v) {
    using detail::readMember;
    readMember(j, "moduleName", v.moduleName);
    readMember(j, "moudleLv", v.moudleLv);
    readMember(j, "startLv", v.startLv);
    readMember(j, "endLv", v.endLv);
    readMember(j, "Group", v.Group);
}

template <class Json>
void writeItem(Json& j, const RandomItem& v) {
    j = Json::object();
    j["chance"] = v.chance;
    j["value"] = v.value;
}

template <class Json>
void readItem(const Json& j, RandomItem& v) {
    detail::readMember(j, "chance", v.chance);
    detail::readMember(j, "value", v.value);
}

template <class Json>
void writeInfo(Json& j, const BaseInfo& v) {
    j = Json::object();
    j["userID"] = v.userID;
    j["userName"] = v.userName;
    j["hp"] = v.hp;
    j["diamond"] = v.diamond;
    j["coin"] = v.coin;
    j["diarlyDays"] = v.diarlyDays;
    j["lastDiarlyDay"] = v.lastDiarlyDay;
    j["lastWheelDay"] = v.lastWheelDay;
    j["wheelNums"] = v.wheelNums;
    j["lastRandomReward"] = v.lastRandomReward;
    j["randomRewardNums"] = v.randomRewardNums;
    j["vipLeftTime"] = v.vipLeftTime;
    j["addTime_Prop"] = v.addTime_Prop;
    j["sign_Prop"] = v.sign_Prop;
    j["isPausing"] = v.isPausing;
    j["theme"] = v.theme;
    j["themeUnlock"] = v.themeUnlock;
    j["MusicOpen"] = v.MusicOpen;
    j["SoundOpen"] = v.SoundOpen;
    Json logined = Json::array();
    for (bool b : v.themeLogined) logined.push_back(b);
    j["themeLogined"] = std::move(logined);
    j["isFirstOpenBox"] = v.isFirstOpenBox;
    j["wheelLeftTime"] = v.wheelLeftTime;
    j["lifeLeftTime"] = v.lifeLeftTime;
}

template <class Json>
void readInfo(const Json& j, BaseInfo& v) {
    using detail::readMember;
    readMember(j, "userID", v.userID);
    readMember(j, "userName", v.userName);
    readMember(j, "hp", v.hp);
    readMember(j, "diamond", v.diamond);
    readMember(j, "coin", v.coin);
    readMember(j, "diarlyDays", v.diarlyDays);
    readMember(j, "lastDiarlyDay", v.lastDiarlyDay);
    readMember(j, "lastWheelDay", v.lastWheelDay);
    readMember(j, "wheelNums", v.wheelNums);
    readMember(j, "lastRandomReward", v.lastRandomReward);
    readMember(j, "randomRewardNums", v.randomRewardNums);
    readMember(j, "vipLeftTime", v.vipLeftTime);
    readMember(j, "addTime_Prop", v.addTime_Prop);
    readMember(j, "sign_Prop", v.sign_Prop);
    readMember(j, "isPausing", v.isPausing);
    readMember(j, "theme", v.theme);
    readMember(j, "themeUnlock", v.themeUnlock);
    readMember(j, "MusicOpen", v.MusicOpen);
    readMember(j, "SoundOpen", v.SoundOpen);
    if (auto it = j.find("themeLogined"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) {
            throw nlohmann::json::type_error::create(302, "themeLogined must be an array", &*it);
        }
        std::array<bool, 5> logined{};
        for (std::size_t i = 0; i < logined.size() && i < it->size(); ++i) {
            logined[i] = (*it)[i].template get<bool>();
        }
        v.themeLogined = logined;
    }
    readMember(j, "isFirstOpenBox", v.isFirstOpenBox);
    readMember(j, "wheelLeftTime", v.wheelLeftTime);
    readMember(j, "lifeLeftTime", v.lifeLeftTime);
}

}  // namespace

BaseInfo::BaseInfo() : BaseInfo(PublicLollan::clock().now()) {}

BaseInfo::BaseInfo(const LocalDateTime& now)
    : lastDiarlyDay(now), lastWheelDay(now), lastRandomReward(now) {}

#define LOLLAN_RECORD_JSON(Type, write, read)                                  \
    void to_json(nlohmann::json& j, const Type& v) { write(j, v); }            \
    void to_json(nlohmann::ordered_json& j, const Type& v) { write(j, v); }    \
    void from_json(const nlohmann::json& j, Type& v) { read(j, v); }           \
    void from_json(const nlohmann::ordered_json& j, Type& v) { read(j, v); }

LOLLAN_RECORD_JSON(LocalDateTime, writeDate, readDate)
LOLLAN_RECORD_JSON(BaseLvInfo, writeLv, readLv)
LOLLAN_RECORD_JSON(BaseStoryMoudleInfo, writeStory, readStory)
LOLLAN_RECORD_JSON(BaseFreeGroupInfo, writeGroup, readGroup)
LOLLAN_RECORD_JSON(BaseFreeMoudleInfo, writeModule, readModule)
LOLLAN_RECORD_JSON(RandomItem, writeItem, readItem)
LOLLAN_RECORD_JSON(BaseInfo, writeInfo, readInfo)

#undef LOLLAN_RECORD_JSON

}  // namespace lollan
