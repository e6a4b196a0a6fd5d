#include "support/StandInPanel.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"
#include "state/Develop.h"

namespace lollan {

void StandInPanel::configure(ComponentSettings& s) {
    s.readNode("closeBtn", closeBtn);
    s.readComponent("notice", notice);
    s.read("noticeText", noticeText);
    s.read("backToMenu", backToMenu);
}

void StandInPanel::remapReferences(const CloneMap& map) {
    map.remap(closeBtn);
    map.remap(notice);
}

void StandInPanel::onShow() {
    Ca_BaseUI::onShow();
    if (notice) notice->setText(noticeText);
    if (node()) Log::info("stand-in panel shown: " + node()->name());
}

void StandInPanel::start() {
    if (closeBtn) Develop::AddEventTrigger(*closeBtn, [this] { close(); });
}

void StandInPanel::close() {
    sessionOf(*this).baseInfo->isPausing = false;
    hideSelf();
    if (backToMenu) showMainMenu();
    playBack();
}

}  // namespace lollan
