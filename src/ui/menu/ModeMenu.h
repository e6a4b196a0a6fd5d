#pragma once
// ModeMenu: the mode menu ("Ca_Mode1Menu") under the main menu, with its four big
// buttons "Main/Story", "Main/Free", "Main/Shop" and "Main/Set". Each first offers the
// random reward, as the main menu's buttons do. Showing it starts the land's music
// ("theme1" to "theme5").
#include "ui/PanelBase.h"

namespace lollan {

class IRandomRewards;

class ModeMenu : public ComponentBase<ModeMenu, PanelBase> {
public:
    Node* storyBtn = nullptr;
    Node* freeBtn = nullptr;
    Node* shopBtn = nullptr;
    Node* setBtn = nullptr;
    IRandomRewards* randomRewards = nullptr;

    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    void onShow() override;
    static const ComponentFields<ModeMenu>& fields();
    void start() override;

private:
    void bind(Node* button, std::function<void()> action);
};

}  // namespace lollan
