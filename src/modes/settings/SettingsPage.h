#pragma once
// What the four sub-pages of the settings panel share: their back button hides the
// page and brings the main settings page back.
#include "ui/PanelBase.h"

namespace lollan {

class SettingsPage : public PanelBase {
public:
    Node* mainSettingObj = nullptr;
    Node* backBtn = nullptr;

    // Reads "mainSettingObj" and "backBtn".
    static const ComponentFields<SettingsPage>& fields();
    // Binds the back button.
    void start() override;
    void back();

protected:
    // Hides the page and shows the main settings page.
    void returnToMain();
};

}  // namespace lollan
