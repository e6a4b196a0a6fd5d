/*
 * Keeps a chapter's levels together with the chapter's own lock, star and reward fields, and
 * declares their JSON conversions.
 */
#pragma once
// One story chapter: a node on the story map.
#include <string>
#include <vector>

#include "state/BaseLvInfo.h"

namespace lollan {

struct BaseStoryModuleInfo {
    std::vector<BaseLvInfo> Group;
    // Separate from the isLock of each level in Group: changing one leaves the other as it was,
    // and both start true.
    bool isLock = true;
    int needStars = 0;
    int maxLv = 0;
    std::string groupName;
    bool isGetRewards = false;

    friend bool operator==(const BaseStoryModuleInfo&, const BaseStoryModuleInfo&) = default;
};

void to_json(nlohmann::json& j, const BaseStoryModuleInfo& v);
void to_json(nlohmann::ordered_json& j, const BaseStoryModuleInfo& v);
void from_json(const nlohmann::json& j, BaseStoryModuleInfo& v);
void from_json(const nlohmann::ordered_json& j, BaseStoryModuleInfo& v);
void appendJson(std::string& out, const BaseStoryModuleInfo& v);

}  // namespace lollan
