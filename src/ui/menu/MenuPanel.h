#pragma once
// MenuPanel: the base of the two menus (MainMenu, ModeMenu). Every button of a menu first
// offers the random reward (randomRewards, none until that panel exists); when it takes
// the press the button does nothing else.
#include <functional>

#include "ui/PanelBase.h"

namespace lollan {

class IRandomRewards;

class MenuPanel : public PanelBase {
public:
    IRandomRewards* randomRewards = nullptr;

    static const ComponentFields<MenuPanel>& fields();

protected:
    // Binds a button when the layout has it: the random reward first, then `action`,
    // then "btnClick".
    void bindShortcut(Node* button, std::function<void()> action);
};

}  // namespace lollan
