#pragma once
// RandomRewardPanel: the random bonus behind the menus' buttons ("/Canvas/Ca_RandomRewards").
// The menus hold it as IRandomRewards and ask it first on every button press.
//
// showRandomRewardPanel(): one press in ten (random10) is offered a rewarded ad; when it
// is taken (an ad shows, or ads are off for this player) the press is the bonus's and
// the panel follows the ad ("广告播放完成,获得随机奖励!"). Nine presses in ten, and a
// press with no ad ready, go on to their button as usual.
//
// The panel offers 10 to 20 diamonds (drawn each time it opens, giftNum "x" and the
// number): confirmBtn takes them, movieBtn takes twice as many after another ad and
// shows the reward popup, closeBtn leaves them. One offer is granted at most once.
//
// Scripts: a script's taps on the menus must do what they say, so under a script the
// bonus never takes a press until {"random_bonus":"drawn"} (one in ten, as played) or
// {"random_bonus":"always"}; {"random_bonus":"never"} pins it off again.
#include <vector>

#include "platform/core/Automation.h"
#include "rules/RandomBonus.h"

#include "platform/core/LifeToken.h"
#include "rewards/ScriptedChance.h"
#include "state/RandomItem.h"
#include "ui/IRandomRewards.h"
#include "ui/PanelBase.h"

namespace lollan {

class RewardedAds;
class RewardPopup;
class Text;

class RandomRewardPanel : public ComponentBase<RandomRewardPanel, PanelBase>,
                          public IRandomRewards,
                          public IAutomationProvider {
public:
    Node* closeBtn = nullptr;
    Node* confirmBtn = nullptr;
    Node* movieBtn = nullptr;
    Text* giftNum = nullptr;
    RewardedAds* adHelp = nullptr;
    RewardPopup* publicRewards = nullptr;
    int diamondNum = 0;
    std::vector<RandomItem> random10 = rules::bonusOdds();

    RandomRewardPanel() = default;

    bool showRandomRewardPanel() override;

    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    static const ComponentFields<RandomRewardPanel>& fields();
    void onShow() override;
    void start() override;
    void registerAutomation(AutomationRegistry& registry) override;

private:
    // Adds `diamonds` for the offer on show; false when this offer was already taken.
    bool grant(int diamonds);

    bool taken_ = false;
    ScriptedChance chance_;
    LifeToken life_;
};

}  // namespace lollan
