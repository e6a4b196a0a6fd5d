/*
 * Adds an update button to the behaviour of SettingsPage; tapping it shows a toast and leaves the
 * player record alone.
 */
#include "modes/settings/Ca_AboutUs.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "state/Develop.h"
#include "ui/toast/Ca_Tips.h"

namespace lollan {

void Ca_AboutUs::configure(ComponentSettings& s) {
    SettingsPage::configure(s);
    s.readNode("updateBtn", updateBtn);
    s.readComponent("tips", tips);
}

// The base class handles its own references first; without these two lines a cloned page would
// keep using the button and toast of the page it came from.
void Ca_AboutUs::remapReferences(const CloneMap& map) {
    SettingsPage::remapReferences(map);
    map.remap(updateBtn);
    map.remap(tips);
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
