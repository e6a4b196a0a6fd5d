#pragma once
// The player record.
#include <array>
#include <optional>
#include <string>

#include "state/RecordJson.h"

namespace lollan {

struct BaseInfo {
    // Dates start at LocalDateTime{}: for records whose dates nobody reads (a new
    // player's record starts at the session's clock, Session's blankValue).
    BaseInfo();
    // Dates start at `now`.
    explicit BaseInfo(const LocalDateTime& now);

    std::string userID;
    std::string userName;
    int hp = 0;
    int diamond = 0;
    double coin = 0.0;
    int dailyDays = 0;
    LocalDateTime lastDailyDay;
    LocalDateTime lastWheelDay;
    int wheelNums = 3;
    LocalDateTime lastRandomReward;
    int randomRewardNums = 5;
    int vipLeftTime = 0;
    int addTime_Prop = 0;
    int sign_Prop = 0;
    bool isPausing = false;
    int theme = 4;
    int themeUnlock = 0;
    bool MusicOpen = true;
    bool SoundOpen = true;
    std::array<bool, 5> themeGreeted{};
    bool isFirstOpenBox = true;
    int wheelLeftTime = 0;
    int lifeLeftTime = 0;
    // The day VIP ends (midnight at its start); vipLeftTime is counted from it
    // (state/VipDays.h). Unset until VIP is first bought; records from before
    // this field start counting when the game first sees them.
    std::optional<LocalDateTime> vipEndDate;
    // The first-level coach has been shown (once per player). Records from before this
    // field read false: their player meets the coach once on the next level.
    bool coachShown = false;

    friend bool operator==(const BaseInfo&, const BaseInfo&) = default;
};

void to_json(nlohmann::json& j, const BaseInfo& v);
void to_json(nlohmann::ordered_json& j, const BaseInfo& v);
// themeGreeted reads as many entries as both arrays hold; the rest stay false.
void from_json(const nlohmann::json& j, BaseInfo& v);
void from_json(const nlohmann::ordered_json& j, BaseInfo& v);
void appendJson(std::string& out, const BaseInfo& v);

}  // namespace lollan
