#pragma once
// The seven-day sign-in. One claim per calendar date; a missed day starts the track
// again at day 1, and day 7 is followed by day 1. The ad claim takes the day twice; a
// player with VIP days left gets a bonus of diamonds with every claim.
#include <array>
#include <optional>
#include <string>

#include "platform/core/time/LocalDateTime.h"
#include "rules/Grants.h"
#include "state/BaseInfo.h"

namespace lollan::rules {

constexpr int kTrackDays = 7;
constexpr int kAdClaimTimes = 2;
constexpr int kVipSignInBonus = 500;

struct TrackDay {
    const char* preview;  // the gift display's kind: "diamond", "clock", "sign" or "other" (mixed)
    int previewAmount;    // the amount on the track and the display; 0 for a mixed gift
    Grant gift;
};

const std::array<TrackDay, kTrackDays>& dailyTrack();
// Day `day` (1 to 7); day 1 for anything else.
const TrackDay& trackDay(int day);

// The day a claim made `today` would take (1 to 7), or none when today is claimed (also
// when the clock was set back before the last claim).
std::optional<int> pendingDay(const BaseInfo& info, const LocalDateTime& today);

// What claiming `day` `times` times grants, the VIP bonus included once.
Grant dailyGrant(int day, int times, bool vip);

// The label under day `day` on the track ("x160"); none for the mixed day.
std::optional<std::string> trackLabel(int day);

}  // namespace lollan::rules
