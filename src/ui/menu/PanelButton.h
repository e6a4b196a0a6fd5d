#pragma once
// A button that opens a panel by its name, set in the scene: the menu's DAILY button,
// the settings' STATISTICS, ACCESSIBILITY and HOW TO PLAY ones, the pause panel's HOW TO PLAY. With `closeHost` the
// panel the button sits on closes (a menu giving way); without, the new panel opens above it and closing it comes back.
// It lives on the button, so the hosts' own code does not change with it.
#include <string>

#include "platform/core/scene/Component.h"

namespace lollan {

class PanelButton : public ComponentBase<PanelButton, Component> {
public:
    std::string panel;
    bool closeHost = false;

    void start() override;
    void open();

    static const ComponentFields<PanelButton>& fields();
};

}  // namespace lollan
