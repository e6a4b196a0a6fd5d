/*
 * Decides whether a daily claim is pending and opens the main screen's panels through the calling
 * panel.
 */
#include "ui/intro/MainScreenEntry.h"

#include "platform/core/scene/NodeNames.h"
#include "rules/DailyTrack.h"
#include "ui/PanelBase.h"

namespace lollan {

// An empty optional from pendingDay means nothing is due.
bool dailyDue(const BaseInfo& info, const LocalDateTime& today) { return rules::pendingDay(info, today).has_value(); }

void enterMainScreen(PanelBase& from, bool withDaily) {
    from.showPanel(nodes::modeMenu);
    from.showPanel(nodes::mainMenu);
    if (withDaily) from.showPanel(nodes::dailySignIn);
}

}  // namespace lollan
