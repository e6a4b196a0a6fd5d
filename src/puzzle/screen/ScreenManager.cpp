#include "puzzle/screen/ScreenManager.h"

#include "platform/core/Log.h"
#include "platform/core/scene/Node.h"

namespace lollan {

bool ScreenManager::Show(const std::string& screenName) {
    Node* target = node()->findChild(screenName);
    if (!target) {
        Log::error("ScreenManager: no screen named \"" + screenName + "\"");
        return false;
    }
    for (const auto& child : node()->children()) {
        if (child.get() != target && child->getComponent<ScreenManager>() == nullptr) child->setActive(false);
    }
    target->setActive(true);
    current_ = screenName;
    onSwitchingScreens.invoke(current_);
    return true;
}

}  // namespace lollan
