/*
 * Pairs an integer weight with a double, compared field by field, and declares JSON functions for
 * both nlohmann tree kinds and for direct text.
 */
#pragma once
// One weighted choice of a reward list.
#include "state/RecordJson.h"

namespace lollan {

struct RandomItem {
    // Stays 1 when the stored member is missing, null or not a number.
    int chance = 1;
    double value = 0.0;

    friend bool operator==(const RandomItem&, const RandomItem&) = default;
};

void to_json(nlohmann::json& j, const RandomItem& v);
void to_json(nlohmann::ordered_json& j, const RandomItem& v);
void from_json(const nlohmann::json& j, RandomItem& v);
void from_json(const nlohmann::ordered_json& j, RandomItem& v);
void appendJson(std::string& out, const RandomItem& v);

}  // namespace lollan
