/*
 * Activates a screen by name, remembers it and tells listeners; the screen shown before is not
 * hidden here.
 */
#include "puzzle/screen/ScreenManager.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/SceneContext.h"

namespace lollan {

const ComponentFields<ScreenManager>& ScreenManager::fields() {
    static const ComponentFields<ScreenManager> list(
        [](auto& f) { f.value("bringToFront", &ScreenManager::bringToFront); });
    return list;
}

bool ScreenManager::Show(const std::string& screenName) {
    // The screens are the manager's own node and its siblings (the panels of the canvas).
    Node* target = node()->name() == screenName ? node() : nullptr;
    // A manager without a parent can find only its own node.
    if (!target && node()->parent()) target = node()->parent()->findChild(screenName);
    // A failed lookup leaves the current screen as it was and fires no signal.
    if (!target) {
        logOf(*this).error("ScreenManager: no screen named \"" + screenName + "\"");
        return false;
    }
    target->setActive(true);
    if (bringToFront) target->setAsLastSibling();
    // Stored before the signal, so a listener that asks CurrentScreen() gets the new name.
    current_ = screenName;
    onSwitchingScreens.invoke(current_);
    return true;
}

}  // namespace lollan
