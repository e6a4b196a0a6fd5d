#pragma once
// How the intro and the name entry hand over to the main screen.
#include "platform/core/time/LocalDateTime.h"
#include "state/BaseInfo.h"

namespace lollan {

class PanelBase;

// The daily sign-in opens by itself when the player has never signed in, or signed in
// on another calendar date than today (a year later too: dates, not days of the year).
bool dailyDue(const BaseInfo& info, const LocalDateTime& today);

// Shows "Ca_Mode1Menu" and "Ca_CommonMenu" beside `from`, then "Ca_Daily" when
// `withDaily`.
void enterMainScreen(PanelBase& from, bool withDaily);

}  // namespace lollan
