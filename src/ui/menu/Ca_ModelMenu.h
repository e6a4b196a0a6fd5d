#pragma once
// Ca_ModelMenu: the mode menu ("Ca_Mode1Menu") under the main menu, with its four big
// buttons "Main/Story", "Main/Free", "Main/Shop" and "Main/Set". Each first offers the
// random reward, as the main menu's buttons do. Showing it starts the land's music
// ("theme1" to "theme5").
#include "ui/Ca_BaseUI.h"

namespace lollan {

class IRandomRewards;

class Ca_ModelMenu : public ComponentBase<Ca_ModelMenu, Ca_BaseUI> {
public:
    Node* storyBtn = nullptr;
    Node* freeBtn = nullptr;
    Node* shopBtn = nullptr;
    Node* setBtn = nullptr;
    BaseInfo* curBaseInfo = nullptr;
    IRandomRewards* randomRwards = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    void onShow() override;
    static const ComponentFields<Ca_ModelMenu>& fields();
    void start() override;

private:
    void bind(Node* button, std::function<void()> action);
};

}  // namespace lollan
