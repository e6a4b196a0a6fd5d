/*
 * Groups a chapter's levels with its lock, star requirement and reward flag; the levels are held
 * by value, so pointers to them die with the vector's storage.
 */
#pragma once
// One story chapter: a node on the story map.
#include <string>
#include <vector>

#include "state/BaseLvInfo.h"

namespace lollan {

struct BaseStoryMoudleInfo {
    std::vector<BaseLvInfo> Group;
    bool isLock = true;
    int needStars = 0;
    // InitGame sets this to the targetLvNum of the chapter's last level.
    int maxLv = 0;
    std::string groupName;
    bool isGetRewards = false;

    friend bool operator==(const BaseStoryMoudleInfo&, const BaseStoryMoudleInfo&) = default;
};

void to_json(nlohmann::json& j, const BaseStoryMoudleInfo& v);
void to_json(nlohmann::ordered_json& j, const BaseStoryMoudleInfo& v);
void from_json(const nlohmann::json& j, BaseStoryMoudleInfo& v);
void from_json(const nlohmann::ordered_json& j, BaseStoryMoudleInfo& v);
void appendJson(std::string& out, const BaseStoryMoudleInfo& v);

}  // namespace lollan
