/*
 * Adds an update button to the shared settings page: a press is logged, shows a fixed message if
 * the toast is present, and plays the click sound. start() calls the base version first so that
 * the page's common wiring is kept.
 */
#include "modes/settings/Ca_AboutUs.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "state/Develop.h"
#include "ui/toast/Ca_Tips.h"

namespace lollan {

const ComponentFields<Ca_AboutUs>& Ca_AboutUs::fields() {
    static const ComponentFields<Ca_AboutUs> list([](auto& f) {
        f.node("updateBtn", &Ca_AboutUs::updateBtn);
        f.component("tips", &Ca_AboutUs::tips);
    });
    return list;
}

void Ca_AboutUs::start() {
    SettingsPage::start();
    if (updateBtn) Develop::AddEventTrigger(*updateBtn, [this] { updateClick(); });
}

void Ca_AboutUs::updateClick() {
    Log::info("更新按钮点击...");
    if (tips) tips->showTips("Updates come from the store you installed the game from.", true);
    playClick();
}

}  // namespace lollan
