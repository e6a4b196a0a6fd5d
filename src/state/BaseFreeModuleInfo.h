/*
 * Top of the free-mode nesting: a module owns its groups, which own their levels, with JSON
 * conversions declared for the whole.
 */
#pragma once
// One free-mode module of three groups.
#include <string>
#include <vector>

#include "state/BaseFreeGroupInfo.h"

namespace lollan {

struct BaseFreeModuleInfo {
    std::string moduleName;
    int moduleLv = 0;
    int startLv = 0;
    int endLv = 0;
    // Held by value, so copying a module copies every group and level; editing the copy leaves the
    // original unchanged.
    std::vector<BaseFreeGroupInfo> Group;

    friend bool operator==(const BaseFreeModuleInfo&, const BaseFreeModuleInfo&) = default;
};

void to_json(nlohmann::json& j, const BaseFreeModuleInfo& v);
void to_json(nlohmann::ordered_json& j, const BaseFreeModuleInfo& v);
void from_json(const nlohmann::json& j, BaseFreeModuleInfo& v);
void from_json(const nlohmann::ordered_json& j, BaseFreeModuleInfo& v);
void appendJson(std::string& out, const BaseFreeModuleInfo& v);

}  // namespace lollan
