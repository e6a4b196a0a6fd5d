#pragma once
// VIP time. The record keeps the day VIP ends (vipEndDate, midnight at its start) and
// vipLeftTime, the whole days from today to that day, which everything else reads
// (lives cap, sign-in bonus, the server's "vip" date). Days run out at midnight:
// 7 days bought today read 7 today, 6 tomorrow, and 0 on the seventh day after.
// The session's isVIP follows it (its owners set it after each recount), so a VIP
// player watches no ads.
#include "state/BaseInfo.h"

namespace lollan {

// Recounts vipLeftTime from vipEndDate at `now`. A record with days but no end date
// (kept before the end date was) starts counting from today. True when the record
// changed.
bool refreshVipLeftTime(BaseInfo& info, const LocalDateTime& now);

// Adds `days` after what is left (from today when nothing is) and recounts.
void addVipDays(BaseInfo& info, int days, const LocalDateTime& now);

}  // namespace lollan
