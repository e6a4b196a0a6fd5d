#include "state/Util.h"

#include <cstdint>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "state/PublicLollan.h"

namespace lollan {

const RandomItem* Util::RandomVal(const std::vector<RandomItem>& items) {
    return RandomVal(items, PublicLollan::random());
}

const RandomItem* Util::RandomVal(const std::vector<RandomItem>& items, Random& random) {
    return PickForDraw(items, random.uniformInt(0, 999));
}

const RandomItem* Util::PickForDraw(const std::vector<RandomItem>& items, int draw) {
    std::int64_t total = 0;
    for (const auto& item : items) total += item.chance;
    if (total <= 0) return nullptr;
    const float scale = 1000.0f / static_cast<float>(total);
    float sum = 0.0f;
    for (const auto& item : items) {
        sum += scale * static_cast<float>(item.chance);
        if (static_cast<float>(draw) < sum) return &item;
    }
    return nullptr;
}

namespace {

std::string twoDigits(std::int64_t v) {
    std::string sign;
    if (v < 0) {
        sign = "-";
        v = -v;
    }
    std::string digits = std::to_string(v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return sign + digits;
}

}  // namespace

std::string Util::GetTime(int seconds) {
    const std::int64_t total = seconds;
    const std::int64_t m = total / 60;
    const std::int64_t s = total - 60 * m;
    return twoDigits(m) + ":" + twoDigits(s);
}

std::string Util::GetDeviceID() {
    Device* device = PublicLollan::device();
    if (!device) {
        Log::warning("Util: no device attached; the device identifier is empty");
        return std::string();
    }
    return GetDeviceID(*device);
}

std::string Util::GetDeviceID(Device& device) {
    if (auto id = device.deviceUniqueIdentifier()) return *id;
    if (auto id = device.deviceUniqueIdentifier()) return *id;
    Log::warning("Util: the device identifier could not be read");
    return std::string();
}

BaseInfo Util::deepCopyRecord(const BaseInfo& obj) {
    BaseInfo copy;
    copy.userID = obj.userID;
    copy.userName = obj.userName;
    copy.hp = obj.hp;
    copy.diamond = obj.diamond;
    copy.coin = obj.coin;
    copy.diarlyDays = obj.diarlyDays;
    copy.lastDiarlyDay = obj.lastDiarlyDay;
    copy.lastWheelDay = obj.lastWheelDay;
    copy.wheelNums = obj.wheelNums;
    copy.lastRandomReward = obj.lastRandomReward;
    copy.randomRewardNums = obj.randomRewardNums;
    copy.vipLeftTime = obj.vipLeftTime;
    copy.addTime_Prop = obj.addTime_Prop;
    copy.sign_Prop = obj.sign_Prop;
    copy.isPausing = obj.isPausing;
    copy.theme = obj.theme;
    copy.themeUnlock = obj.themeUnlock;
    copy.MusicOpen = obj.MusicOpen;
    copy.SoundOpen = obj.SoundOpen;
    // themeLogined is an array: left as the new record has it.
    copy.isFirstOpenBox = obj.isFirstOpenBox;
    copy.wheelLeftTime = obj.wheelLeftTime;
    copy.lifeLeftTime = obj.lifeLeftTime;
    return copy;
}

BaseLvInfo Util::deepCopyRecord(const BaseLvInfo& obj) { return obj; }  // all plain fields

BaseStoryMoudleInfo Util::deepCopyRecord(const BaseStoryMoudleInfo& obj) {
    BaseStoryMoudleInfo copy;
    copy.isLock = obj.isLock;
    copy.needStars = obj.needStars;
    copy.maxLv = obj.maxLv;
    copy.groupName = obj.groupName;
    copy.isGetRewards = obj.isGetRewards;
    return copy;
}

BaseFreeGroupInfo Util::deepCopyRecord(const BaseFreeGroupInfo& obj) {
    BaseFreeGroupInfo copy;
    copy.GroupName = obj.GroupName;
    copy.moudleLv = obj.moudleLv;
    copy.isLock = obj.isLock;
    copy.ItemIdx = obj.ItemIdx;
    copy.GroupIdx = obj.GroupIdx;
    return copy;
}

BaseFreeMoudleInfo Util::deepCopyRecord(const BaseFreeMoudleInfo& obj) {
    BaseFreeMoudleInfo copy;
    copy.moduleName = obj.moduleName;
    copy.moudleLv = obj.moudleLv;
    copy.startLv = obj.startLv;
    copy.endLv = obj.endLv;
    return copy;
}

RandomItem Util::deepCopyRecord(const RandomItem& obj) { return obj; }

}  // namespace lollan
