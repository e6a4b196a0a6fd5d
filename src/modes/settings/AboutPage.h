#pragma once
// AboutPage: the about page, its text in the layout. The update button only tells the
// player where updates come from: the game does not update itself.
#include "modes/settings/SettingsPage.h"

namespace lollan {

class Toast;

class AboutPage : public ComponentBase<AboutPage, SettingsPage> {
public:
    Node* updateBtn = nullptr;
    Toast* tips = nullptr;

    static const ComponentFields<AboutPage>& fields();
    void start() override;
    void updateClick();
};

}  // namespace lollan
