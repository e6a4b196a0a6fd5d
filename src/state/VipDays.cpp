/*
 * Keeps the VIP end date and the count of days left in step, with the date as the source and the
 * count derived from it. Adding days recounts first, moves the date, then recounts again.
 */
#include "state/VipDays.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "state/Session.h"

namespace lollan {
namespace {

LocalDateTime midnightOf(const LocalDateTime& t) { return LocalDateTime{t.year, t.month, t.day, 0, 0, 0}; }

// An end date already past gives 0, not a negative count.
int daysLeft(const LocalDateTime& end, const LocalDateTime& now) {
    const std::int64_t left = end.datesSince(now);
    return int(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}

}  // namespace

bool refreshVipLeftTime(BaseInfo& info, const LocalDateTime& now) {
    // Kept whole so the result covers a change to either the date or the count.
    const BaseInfo before = info;
    const LocalDateTime latest = midnightOf(now).addDays(kVipDaysCeiling);
    if (!info.vipEndDate && info.vipLeftTime > 0) {
        info.vipEndDate = midnightOf(now).addDays(std::min(info.vipLeftTime, kVipDaysCeiling));
    }
    if (info.vipEndDate && *info.vipEndDate > latest) {
        sharedLog().warning("VipDays: the VIP end date " + info.vipEndDate->format() + " is past the ceiling of " +
                            std::to_string(kVipDaysCeiling) + " days; it ends " + latest.format());
        info.vipEndDate = latest;
    }
    info.vipLeftTime = info.vipEndDate ? daysLeft(*info.vipEndDate, now) : 0;
    return !(info == before);
}

void addVipDays(BaseInfo& info, int days, const LocalDateTime& now) {
    // Drops a stale count first, so lapsed VIP starts from today. With 3 days left, adding 7 gives
    // 10; the second recount applies the ceiling.
    refreshVipLeftTime(info, now);
    const LocalDateTime from = info.vipLeftTime > 0 ? *info.vipEndDate : midnightOf(now);
    info.vipEndDate = from.addDays(std::max(days, 0));
    refreshVipLeftTime(info, now);
}

}  // namespace lollan
