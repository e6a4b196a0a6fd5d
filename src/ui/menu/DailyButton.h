#pragma once
// The menu's DAILY button: it takes the player from the panel it sits on to the daily
// panel. It lives on the button, so the menu's own code does not change with it.
#include "platform/core/scene/Component.h"

namespace lollan {

class DailyButton : public ComponentBase<DailyButton, Component> {
public:
    void start() override;
    void open();

    static const ComponentFields<DailyButton>& fields();
};

}  // namespace lollan
