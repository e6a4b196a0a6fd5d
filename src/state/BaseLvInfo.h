#pragma once
// One level, story or free.
#include <string>

#include "state/RecordJson.h"

namespace lollan {

struct BaseLvInfo {
    int index = 0;
    static constexpr int kDailyMode = 2;
    int mode = 0;  // 0 story, 1 free, 2 the daily puzzle (never stored in a list)
    std::string LvName;
    std::string words;
    bool isLock = true;
    int bestTime = 0;
    int lvStar = 0;
    int targetLvNum = 0;
    int ItemIdx = 0;
    int GroupIdx = 0;
    int LevelIdx = 0;
    bool isGetRewards = false;

    friend bool operator==(const BaseLvInfo&, const BaseLvInfo&) = default;
};

void to_json(nlohmann::json& j, const BaseLvInfo& v);
void to_json(nlohmann::ordered_json& j, const BaseLvInfo& v);
void from_json(const nlohmann::json& j, BaseLvInfo& v);
void from_json(const nlohmann::ordered_json& j, BaseLvInfo& v);
void appendJson(std::string& out, const BaseLvInfo& v);

}  // namespace lollan
