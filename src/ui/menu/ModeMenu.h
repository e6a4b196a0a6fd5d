#pragma once
// ModeMenu: the mode menu ("Ca_Mode1Menu") under the main menu, with its four big
// buttons "Main/Story", "Main/Free", "Main/Shop" and "Main/Set". Each first offers the
// random reward, as the main menu's buttons do. Showing it starts the land's music
// ("theme1" to "theme5").
#include "ui/menu/MenuPanel.h"

namespace lollan {

class ModeMenu : public ComponentBase<ModeMenu, MenuPanel> {
public:
    Node* storyBtn = nullptr;
    Node* freeBtn = nullptr;
    Node* shopBtn = nullptr;
    Node* setBtn = nullptr;

    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    void onShow() override;
    void start() override;
};

}  // namespace lollan
