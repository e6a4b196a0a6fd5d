/*
 * Answers a press on the update button with a log line, a toast and the click sound. start() runs
 * the SettingsPage wiring first, then adds its own button; a layout without the button or the
 * toast simply loses that part.
 */
#include "modes/settings/AboutPage.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/SceneContext.h"
#include "state/Develop.h"
#include "ui/toast/Toast.h"

namespace lollan {

const ComponentFields<AboutPage>& AboutPage::fields() {
    static const ComponentFields<AboutPage> list([](auto& f) {
        f.node("updateBtn", &AboutPage::updateBtn);
        f.component("tips", &AboutPage::tips);
    });
    return list;
}

void AboutPage::start() {
    SettingsPage::start();
    if (updateBtn) Develop::AddEventTrigger(*updateBtn, [this] { updateClick(); });
}

void AboutPage::updateClick() {
    logOf(*this).info("更新按钮点击...");
    if (tips) tips->showTips("Updates come from the store you installed the game from.", true);
    playClick();
}

}  // namespace lollan
