/*
 * Pairs each stored JSON name with the member that holds it, through one recordFields overload per
 * record type, and hands the pairs to a visitor one after another. The visitor decides what a
 * field means: the writers, the reader and the collector of known names in Records.cpp are such
 * visitors. The order of the calls is the order of the written text, and the names are the keys
 * looked up on reading, so an edit here changes both directions at once. Lists of nested records
 * are passed as one member; walking into them is left to the visitor.
 */
#pragma once
// Every record lists its fields once, in stored order. recordFields(f, a, b...)
// calls f(name, a.field, b.field...) for each field, so the JSON mapping and the
// deep copy walk the same list.
#include <concepts>
#include <type_traits>

#include "state/BaseFreeModuleInfo.h"
#include "state/BaseInfo.h"
#include "state/BaseStoryModuleInfo.h"
#include "state/RandomItem.h"

namespace lollan {

// Allows const and non-const records of the same type in one call, so a const source can be walked
// beside a mutable target. Without the constraint the overloads below would all be the same
// template defined again.
template <class T, class... R>
concept RecordsOf = sizeof...(R) > 0 && (std::same_as<std::remove_const_t<R>, T> && ...);

template <class F, class... R>
requires RecordsOf<BaseLvInfo, R...>
void recordFields(F&& f, R&... v) {
    // With two records a and b this expands to f("index", a.index, b.index).
    f("index", v.index...);
    f("mode", v.mode...);
    f("LvName", v.LvName...);
    f("words", v.words...);
    f("isLock", v.isLock...);
    f("bestTime", v.bestTime...);
    f("lvStar", v.lvStar...);
    f("targetLvNum", v.targetLvNum...);
    f("ItemIdx", v.ItemIdx...);
    f("GroupIdx", v.GroupIdx...);
    f("LevelIdx", v.LevelIdx...);
    f("isGetRewards", v.isGetRewards...);
}

template <class F, class... R>
requires RecordsOf<BaseStoryModuleInfo, R...>
void recordFields(F&& f, R&... v) {
    f("Group", v.Group...);
    f("isLock", v.isLock...);
    f("needStars", v.needStars...);
    f("maxLv", v.maxLv...);
    f("groupName", v.groupName...);
    f("isGetRewards", v.isGetRewards...);
}

template <class F, class... R>
requires RecordsOf<BaseFreeGroupInfo, R...>
void recordFields(F&& f, R&... v) {
    f("levelList", v.levelList...);
    f("GroupName", v.GroupName...);
    // The stored key and the member are spelled differently. Saved text is matched by the key, so
    // respelling it would leave the field at its default when existing saves are read.
    f("moudleLv", v.moduleLv...);
    f("isLock", v.isLock...);
    f("ItemIdx", v.ItemIdx...);
    f("GroupIdx", v.GroupIdx...);
}

template <class F, class... R>
requires RecordsOf<BaseFreeModuleInfo, R...>
void recordFields(F&& f, R&... v) {
    f("moduleName", v.moduleName...);
    f("moudleLv", v.moduleLv...);
    f("startLv", v.startLv...);
    f("endLv", v.endLv...);
    f("Group", v.Group...);
}

template <class F, class... R>
requires RecordsOf<RandomItem, R...>
void recordFields(F&& f, R&... v) {
    f("chance", v.chance...);
    f("value", v.value...);
}

template <class F, class... R>
requires RecordsOf<BaseInfo, R...>
void recordFields(F&& f, R&... v) {
    f("userID", v.userID...);
    f("userName", v.userName...);
    f("hp", v.hp...);
    f("diamond", v.diamond...);
    f("coin", v.coin...);
    f("diarlyDays", v.dailyDays...);
    f("lastDiarlyDay", v.lastDailyDay...);
    f("lastWheelDay", v.lastWheelDay...);
    f("wheelNums", v.wheelNums...);
    f("lastRandomReward", v.lastRandomReward...);
    f("randomRewardNums", v.randomRewardNums...);
    f("vipLeftTime", v.vipLeftTime...);
    f("addTime_Prop", v.addTime_Prop...);
    f("sign_Prop", v.sign_Prop...);
    f("isPausing", v.isPausing...);
    f("theme", v.theme...);
    f("themeUnlock", v.themeUnlock...);
    f("MusicOpen", v.MusicOpen...);
    f("SoundOpen", v.SoundOpen...);
    f("themeLogined", v.themeGreeted...);
    f("isFirstOpenBox", v.isFirstOpenBox...);
    f("wheelLeftTime", v.wheelLeftTime...);
    f("lifeLeftTime", v.lifeLeftTime...);
    f("vipEndDate", v.vipEndDate...);
    f("coachShown", v.coachShown...);
}

}  // namespace lollan
