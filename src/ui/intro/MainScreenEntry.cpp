#include "ui/intro/MainScreenEntry.h"

#include "ui/Ca_BaseUI.h"
#include "platform/core/scene/NodeNames.h"

namespace lollan {

bool dailyDue(const BaseInfo& info, const LocalDateTime& today) {
    return info.diarlyDays == 0 || !info.lastDiarlyDay.sameDate(today);
}

void enterMainScreen(Ca_BaseUI& from, bool withDaily) {
    from.showPanel(nodes::modeMenu);
    from.showPanel(nodes::mainMenu);
    if (withDaily) from.showPanel(nodes::dailySignIn);
}

}  // namespace lollan
