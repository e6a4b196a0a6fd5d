/*
 * Gives menu buttons one shared press order, with the reward panel coming from the layout under
 * the key "randomRwards".
 */
#include "ui/menu/MenuPanel.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "state/Develop.h"
#include "ui/IRandomRewards.h"

namespace lollan {

const ComponentFields<MenuPanel>& MenuPanel::fields() {
    static const ComponentFields<MenuPanel> list(
        [](auto& f) { f.component("randomRwards", &MenuPanel::randomRewards); });
    return list;
}

void MenuPanel::bindShortcut(Node* button, std::function<void()> action) {
    if (!button) return;
    // The trigger keeps `this` and its own copy of the action, so the menu must outlive the
    // button's trigger.
    Develop::AddEventTrigger(*button, [this, action = std::move(action)] {
        if (randomRewards && randomRewards->showRandomRewardPanel()) return;
        action();
        playClick();
    });
}

}  // namespace lollan
