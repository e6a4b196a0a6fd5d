/*
 * A panel run by its scene settings: the fields are bound by name, start() hooks the close button
 * to close(), and onShow() puts the text on the notice card. The card and the button may each be
 * absent.
 */
#include "support/StandInPanel.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"
#include "state/Develop.h"

namespace lollan {

const ComponentFields<StandInPanel>& StandInPanel::fields() {
    static const ComponentFields<StandInPanel> list([](auto& f) {
        f.node("closeBtn", &StandInPanel::closeBtn);
        f.component("notice", &StandInPanel::notice);
        f.value("noticeText", &StandInPanel::noticeText);
        f.value("backToMenu", &StandInPanel::backToMenu);
    });
    return list;
}

void StandInPanel::onShow() {
    PanelBase::onShow();
    if (notice) notice->setText(noticeText);
    if (node()) sharedLog().info("stand-in panel shown: " + node()->name());
}

void StandInPanel::start() {
    if (closeBtn) Develop::AddEventTrigger(*closeBtn, [this] { close(); });
}

void StandInPanel::close() {
    // Lifts the pause in the session's baseInfo, which must exist by the time the button is
    // pressed.
    sessionOf(*this).baseInfo->isPausing = false;
    hideSelf();
    if (backToMenu) showMainMenu();
    playBack();
}

}  // namespace lollan
