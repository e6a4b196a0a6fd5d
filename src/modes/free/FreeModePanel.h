#pragma once
// Free mode ("Ca_Free1Panel"): every module of the free list as one entry
// "Viewport/Content/item" + k (k from 1) with its name, its level range, its three group
// buttons "Container/is1".."is3", the four level buttons "Container/ib1".."ib4" of one
// group, and a badge when all its levels are done ("tips2") or all have three stars
// ("tips"). Each redraw shows the last open group of every module; tapping an open group
// shows its levels, tapping an open level enters it (lives checked first: with none,
// the toast "Not Enough Blood!"). The whole list is redrawn whenever the panel shows and
// after every save of the record while it shows. A stored module, group or level with
// no button is left out (logged).
#include <string>
#include <vector>

#include "play/ILevelMap.h"
#include "ui/PanelBase.h"
#include "ui/WalletBar.h"

namespace lollan {

class Toast;
class Text;

class FreeModePanel : public ComponentBase<FreeModePanel, PanelBase>, public WalletBar, public ILevelMap {
public:
    static constexpr float kNumWidth = 50.0f;
    static constexpr float kStarSpreadX = 37.0f;
    static constexpr float kStarDropY = 10.0f;

    Node* backBtn = nullptr;
    Node* HPmov = nullptr;
    Toast* tips = nullptr;
    std::vector<std::string> itemsList;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    void onShow() override;
    void start() override;

    void initPanel();
    void initItem(int itemIdx, BaseFreeModuleInfo& info);
    static BaseFreeGroupInfo* getUnLockGroup(std::vector<BaseFreeGroupInfo>& groupList);
    void updateTips(Node& item, const BaseFreeModuleInfo& info);
    void initGroup(Node& item, BaseFreeGroupInfo& info);
    void updateLvList(BaseFreeGroupInfo* info);
    void setStars(int num, Node* star1, Node* star2, Node* star3);
    void gotoLevel(BaseLvInfo* info) override;
    Node* mapNode() const override { return node(); }

    static const ComponentFields<FreeModePanel>& fields();

private:
    Node* item(int itemIdx) const;
    // star2 or star3 beside `star`, made from it the first time.
    static Node* starCopy(Node& star, const char* name, float dx);
};

}  // namespace lollan
