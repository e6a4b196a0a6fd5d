#pragma once
// Shows a named screen: its own node or a sibling panel, brought to the front unless
// the layout keeps the panels' order ("bringToFront": false, so panels placed above
// the screen, such as a level's head-up display, stay above it).
#include <string>

#include "platform/core/scene/Component.h"
#include "platform/core/scene/Signal.h"

namespace lollan {

class ScreenManager : public ComponentBase<ScreenManager> {
public:
    bool bringToFront = true;

    // Fired with the name of the screen now shown.
    Signal<const std::string&> onSwitchingScreens;

    // Shows the child of that name; false (logged) when there is none.
    bool Show(const std::string& screenName);
    const std::string& CurrentScreen() const { return current_; }

    static const ComponentFields<ScreenManager>& fields();

private:
    std::string current_;
};

}  // namespace lollan
