/*
 * Gives the settings sub-pages their way back; a derived page that overrides start() must call
 * this one, or its back button stays unbound.
 */
#include "modes/settings/SettingsPage.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "state/Develop.h"

namespace lollan {

const ComponentFields<SettingsPage>& SettingsPage::fields() {
    static const ComponentFields<SettingsPage> list([](auto& f) {
        f.node("mainSettingObj", &SettingsPage::mainSettingObj);
        f.node("backBtn", &SettingsPage::backBtn);
    });
    return list;
}

void SettingsPage::start() {
    if (backBtn) Develop::AddEventTrigger(*backBtn, [this] { back(); });
}

void SettingsPage::back() {
    returnToMain();
    playBack();
}

// Plays no sound, so each caller adds its own: back() the back sound, RenamePage::pay() the click.
void SettingsPage::returnToMain() {
    hideSelf();
    if (mainSettingObj) mainSettingObj->setActive(true);
}

}  // namespace lollan
