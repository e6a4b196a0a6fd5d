#pragma once
// The lives panel ("Ca_RecoverLife"): one life for a watched ad (while below 50), or a
// full refill for 360 diamonds (to 50, or 99 with VIP days; a count at or above that is
// full already). It also owns what the life countdown does every 600 seconds: one
// life more, saved, with no cap. Closing it clears the pause flag, so a level behind it
// runs on. Only the close button makes a sound.
#include "platform/core/LifeToken.h"
#include "rules/LivesRefill.h"
#include "ui/PanelBase.h"

namespace lollan {

class RewardedAds;
class GameTimers;
class Toast;
class Text;
class HeartBurst;

class LivesPanel : public ComponentBase<LivesPanel, PanelBase> {
public:
    Node* closeBtn = nullptr;
    Node* freeBtn = nullptr;
    Node* Btn360 = nullptr;
    RewardedAds* adHelp = nullptr;
    GameTimers* gameTimers = nullptr;
    HeartBurst* heartBurst = nullptr;
    Toast* tips = nullptr;
    // Layout: the lives count shown on the panel.
    Text* hpText = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    bool showsChange(const SaveChange& change) const override { return recordChanged(change, {"hp"}); }
    void start() override;

    void close();
    void watchAd();
    void adReward();
    void refill();
    void recoverHP();

    static const ComponentFields<LivesPanel>& fields();

private:
    void heart();

    LifeToken life_;  // an ad or the life countdown may call after the panel is gone
};

}  // namespace lollan
