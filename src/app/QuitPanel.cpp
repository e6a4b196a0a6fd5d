#include "app/QuitPanel.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "state/Develop.h"

namespace lollan {

const ComponentFields<QuitPanel>& QuitPanel::fields() {
    static const ComponentFields<QuitPanel> list([](auto& f) {
        f.node("quitBtn", &QuitPanel::quitBtn);
        f.node("stayBtn", &QuitPanel::stayBtn);
    });
    return list;
}

void QuitPanel::start() {
    if (stayBtn) Develop::AddEventTrigger(*stayBtn, Develop::Action([this] { stay(); }));
    if (quitBtn) Develop::AddEventTrigger(*quitBtn, Develop::Action([this] { quit(); }));
}

void QuitPanel::stay() {
    hideSelf();
    playBack();
}

void QuitPanel::quit() {
    Log::info("quit: the player left from the menu");
    playClick();
    if (quitGame) quitGame();
    else hideSelf();
}

void registerQuitPanel(ComponentRegistry& registry) { registry.add<QuitPanel>("Ca_QuitGame"); }

}  // namespace lollan
