#pragma once
// Shows a named screen: its own node or a sibling panel, brought to the front.
#include <string>

#include "platform/core/scene/Component.h"
#include "platform/core/scene/Signal.h"

namespace lollan {

class ScreenManager : public ComponentBase<ScreenManager> {
public:
    // Fired with the name of the screen now shown.
    Signal<const std::string&> onSwitchingScreens;

    // Shows the child of that name; false (logged) when there is none.
    bool Show(const std::string& screenName);
    const std::string& CurrentScreen() const { return current_; }

private:
    std::string current_;
};

}  // namespace lollan
