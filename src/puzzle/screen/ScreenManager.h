#pragma once
// Switches between the named screens below its node: showing one hides the others.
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
