#pragma once
// The time-out panel: back to the menus, or the level again after a rewarded ad.
// The replay is a fresh start through the level's map (lives checked again, one more
// life, the whole budget). The lives are checked before any ad: with none left the
// map refuses the level at once, and no ad is watched for nothing. The replay runs at
// most once per showing of the panel, so a late or repeated ad callback cannot start
// the level (and spend a life) twice.
#include "platform/core/LifeToken.h"
#include "ui/PanelBase.h"

namespace lollan {

class RewardedAds;
class ILevelMap;

class TimeOutPanel : public ComponentBase<TimeOutPanel, PanelBase> {
public:
    // A save changes nothing it shows.
    bool showsChange(const SaveChange&) const override { return false; }
    Node* backBtn = nullptr;
    Node* replayBtn = nullptr;
    ILevelMap* storyLevelMap = nullptr;
    ILevelMap* freeLevelMap = nullptr;
    RewardedAds* adHelp = nullptr;

    void onShow() override;
    void start() override;

    void back();
    void replay();
    // What follows the ad (or comes at once without one).
    void replayStep();

    static const ComponentFields<TimeOutPanel>& fields();

private:
    bool replayArmed_ = false;
    LifeToken life_;  // the ad may answer after the panel is gone
};

}  // namespace lollan
