#pragma once
// How the intro and the name entry hand over to the main screen.
#include "platform/core/time/LocalDateTime.h"
#include "state/BaseInfo.h"

namespace lollan {

class PanelBase;

// The daily sign-in opens by itself only when a claim is due: the player has never
// signed in, or last signed in on an earlier calendar date (a year later too: dates, not
// days of the year). A clock set back before the last claim has nothing due.
bool dailyDue(const BaseInfo& info, const LocalDateTime& today);

// Shows "Ca_Mode1Menu" and "Ca_CommonMenu" beside `from`, then "Ca_Daily" when
// `withDaily`.
void enterMainScreen(PanelBase& from, bool withDaily);

}  // namespace lollan
