/*
 * Decides whether the daily sign-in is due and opens the main-screen panels, asking for the
 * sign-in last.
 */
#include "ui/intro/MainScreenEntry.h"

#include "ui/Ca_BaseUI.h"

namespace lollan {

// Zero sign-in days makes it due whatever date lastDiarlyDay holds.
bool dailyDue(const BaseInfo& info, const LocalDateTime& today) {
    return info.diarlyDays == 0 || !info.lastDiarlyDay.sameDate(today);
}

void enterMainScreen(Ca_BaseUI& from, bool withDaily) {
    from.showPanel("Ca_Mode1Menu");
    from.showPanel("Ca_CommonMenu");
    if (withDaily) from.showPanel("Ca_Daily");
}

}  // namespace lollan
