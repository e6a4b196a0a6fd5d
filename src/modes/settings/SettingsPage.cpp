/*
 * Gives the settings sub-pages a shared way out: a tap on the back button hides the page,
 * reactivates the main settings page and then calls playBack.
 */
#include "modes/settings/SettingsPage.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/Node.h"
#include "state/Develop.h"

namespace lollan {

void SettingsPage::configure(ComponentSettings& s) {
    s.readNode("mainSettingObj", mainSettingObj);
    s.readNode("backBtn", backBtn);
}

void SettingsPage::remapReferences(const CloneMap& map) {
    map.remap(mainSettingObj);
    map.remap(backBtn);
}

// A subclass that overrides start has to call this one, or its back button stays unbound.
void SettingsPage::start() {
    if (backBtn) Develop::AddEventTrigger(*backBtn, [this] { back(); });
}

void SettingsPage::back() {
    returnToMain();
    playBack();
}

void SettingsPage::returnToMain() {
    hideSelf();
    if (mainSettingObj) mainSettingObj->setActive(true);
}

}  // namespace lollan
