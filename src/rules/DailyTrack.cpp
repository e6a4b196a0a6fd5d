/*
 * Works out which sign-in day a claim takes and what it grants, from one table. dailyGrant() and
 * trackLabel() both find their row through trackDay(), so a row's label amount and gift have to be
 * changed together.
 */
#include "rules/DailyTrack.h"

#include "rules/Labels.h"

namespace lollan::rules {

const std::array<TrackDay, kTrackDays>& dailyTrack() {
    static const std::array<TrackDay, kTrackDays> days{{
        {"diamond", 100, {100, 0, 0, 0, 0}},
        {"diamond", 160, {160, 0, 0, 0, 0}},
        {"diamond", 320, {320, 0, 0, 0, 0}},
        {"clock", 2, {0, 0, 2, 0, 0}},
        {"sign", 2, {0, 0, 0, 2, 0}},
        {"clock", 2, {0, 0, 2, 0, 0}},
        {"other", 0, {300, 0, 2, 2, 0}},
    }};
    return days;
}

// Days count from 1 and the array from 0: day 3 reads index 2, while day 0 or 8 reads index 0.
const TrackDay& trackDay(int day) { return dailyTrack()[day >= 1 && day <= kTrackDays ? std::size_t(day - 1) : 0]; }

std::optional<int> pendingDay(const BaseInfo& info, const LocalDateTime& today) {
    if (info.dailyDays == 0) return 1;
    const std::int64_t since = today.datesSince(info.lastDailyDay);
    if (since <= 0) return std::nullopt;
    if (since > 1) return 1;
    const int next = info.dailyDays + 1;
    // After day 7 next is 8, which starts the track again at 1.
    return next >= 1 && next <= kTrackDays ? next : 1;
}

Grant dailyGrant(int day, int times, bool vip) {
    Grant g = rules::times(trackDay(day).gift, times);
    // Added after the multiplication, so day 1 taken twice with VIP gives 2 * 100 + 500 = 700
    // diamonds.
    if (vip) g = g + Grant{kVipSignInBonus, 0, 0, 0, 0};
    return g;
}

std::optional<std::string> trackLabel(int day) {
    const TrackDay& d = trackDay(day);
    if (d.previewAmount <= 0) return std::nullopt;
    return amountLabel(d.previewAmount);
}

}  // namespace lollan::rules
