#pragma once
// Ca_AboutUs: the about page, its text in the layout. The update button only tells the
// player where updates come from: the game does not update itself.
#include "modes/settings/SettingsPage.h"

namespace lollan {

class Ca_Tips;

class Ca_AboutUs : public ComponentBase<Ca_AboutUs, SettingsPage> {
public:
    Node* updateBtn = nullptr;
    Ca_Tips* tips = nullptr;

    static const ComponentFields<Ca_AboutUs>& fields();
    void start() override;
    void updateClick();
};

}  // namespace lollan
