#pragma once
// OpenPanelButton: a button that opens the panel `panel` (a child of "Canvas", by
// name) over what shows, with the click sound. For pages reached from more than one
// panel ("How to play" from the settings and the pause panel).
#include <string>

#include "platform/core/scene/Component.h"

namespace lollan {

class OpenPanelButton : public ComponentBase<OpenPanelButton> {
public:
    std::string panel;

    static const ComponentFields<OpenPanelButton>& fields();
    void start() override;
    // Shows the panel; false (logged) when the scene has no such panel.
    bool open();
};

}  // namespace lollan
