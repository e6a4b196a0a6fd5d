/*
 * A confirmation card whose yes answer runs the app's quit hook. fields ties the scene's button
 * names to the two inherited buttons, and onShow arms the answer each time the card opens without
 * one pending.
 */
#include "app/QuitPanel.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/SceneContext.h"

namespace lollan {

const ComponentFields<QuitPanel>& QuitPanel::fields() {
    // The card's own two answers, under the names this panel's scene gives them.
    static const ComponentFields<QuitPanel> list([](auto& f) {
        // The buttons are members of ConfirmPanel, so the casts turn them into members of
        // QuitPanel, the class this list describes.
        f.node("quitBtn", static_cast<Node * QuitPanel::*>(&ConfirmPanel::yesBtn));
        f.node("stayBtn", static_cast<Node * QuitPanel::*>(&ConfirmPanel::noBtn));
    });
    return list;
}

void QuitPanel::onShow() {
    ConfirmPanel::onShow();
    // An answer already awaited keeps its handler and isn't replaced.
    if (answerPending()) return;
    expect([this] {
        logOf(*this).info("quit: the player left from the menu");
        if (quitGame) quitGame();
    });
}

void registerQuitPanel(ComponentRegistry& registry) { registry.add<QuitPanel>("Ca_QuitGame"); }

}  // namespace lollan
