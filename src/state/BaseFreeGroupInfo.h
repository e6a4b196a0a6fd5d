/*
 * Holds a run of levels by value with a lock flag and indices of its own, and declares its JSON
 * conversions.
 */
#pragma once
// One group of four free levels.
#include <string>
#include <vector>

#include "state/BaseLvInfo.h"

namespace lollan {

struct BaseFreeGroupInfo {
    std::vector<BaseLvInfo> levelList;
    std::string GroupName;
    int moduleLv = 0;
    bool isLock = true;
    int ItemIdx = 0;
    int GroupIdx = 0;

    // Compares every field, levelList element by element in order, so a newly added field joins
    // the comparison automatically.
    friend bool operator==(const BaseFreeGroupInfo&, const BaseFreeGroupInfo&) = default;
};

void to_json(nlohmann::json& j, const BaseFreeGroupInfo& v);
void to_json(nlohmann::ordered_json& j, const BaseFreeGroupInfo& v);
void from_json(const nlohmann::json& j, BaseFreeGroupInfo& v);
void from_json(const nlohmann::ordered_json& j, BaseFreeGroupInfo& v);
void appendJson(std::string& out, const BaseFreeGroupInfo& v);

}  // namespace lollan
