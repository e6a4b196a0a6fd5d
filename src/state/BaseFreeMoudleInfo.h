/*
 * Ties a free module's name and level range to its groups, which own their levels by value, so
 * copying a module copies the whole tree.
 */
#pragma once
// One free-mode module of three groups.
#include <string>
#include <vector>

#include "state/BaseFreeGroupInfo.h"

namespace lollan {

struct BaseFreeMoudleInfo {
    std::string moduleName;
    int moudleLv = 0;
    // Both ends are inclusive: InitGame gives module 2 the range 13 to 24.
    int startLv = 0;
    int endLv = 0;
    std::vector<BaseFreeGroupInfo> Group;

    friend bool operator==(const BaseFreeMoudleInfo&, const BaseFreeMoudleInfo&) = default;
};

void to_json(nlohmann::json& j, const BaseFreeMoudleInfo& v);
void to_json(nlohmann::ordered_json& j, const BaseFreeMoudleInfo& v);
void from_json(const nlohmann::json& j, BaseFreeMoudleInfo& v);
void from_json(const nlohmann::ordered_json& j, BaseFreeMoudleInfo& v);
void appendJson(std::string& out, const BaseFreeMoudleInfo& v);

}  // namespace lollan
