#include "ui/intro/MainScreenEntry.h"

#include "platform/core/scene/NodeNames.h"
#include "ui/PanelBase.h"

namespace lollan {

bool dailyDue(const BaseInfo& info, const LocalDateTime& today) {
    return info.dailyDays == 0 || !info.lastDailyDay.sameDate(today);
}

void enterMainScreen(PanelBase& from, bool withDaily) {
    from.showPanel(nodes::modeMenu);
    from.showPanel(nodes::mainMenu);
    if (withDaily) from.showPanel(nodes::dailySignIn);
}

}  // namespace lollan
