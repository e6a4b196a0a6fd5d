#pragma once
// VIP time. The record keeps the day VIP ends (vipEndDate, midnight at its start) and
// vipLeftTime, the whole days from today to that day, which everything else reads
// (lives cap, sign-in bonus, the server's "vip" date). Days run out at midnight:
// 7 days bought today read 7 today, 6 tomorrow, and 0 on the seventh day after.
// The session's isVIP follows it (its owners set it after each recount), so a VIP
// player watches no ads.
#include "state/BaseInfo.h"

namespace lollan {

// The most VIP days a record holds (ten years): more could only come from a damaged or
// forged record, and an end date that far out leaves the years the server reads.
inline constexpr int kVipDaysCeiling = 3650;

// Recounts vipLeftTime from vipEndDate at `now`. A record with days but no end date
// (kept before the end date was) starts counting from today. An end date past the
// ceiling is brought back to it. True when the record changed.
bool refreshVipLeftTime(BaseInfo& info, const LocalDateTime& now);

// Adds `days` after what is left (from today when nothing is) and recounts.
void addVipDays(BaseInfo& info, int days, const LocalDateTime& now);

}  // namespace lollan
