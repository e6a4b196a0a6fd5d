#pragma once
// SpinWheelPanel: the panel around the prize wheel ("/Canvas/Ca_SpinWheel"). The main menu
// opens it after taking one of the day's spins; each opening allows one spin.
//
// Prizes by slice (confirm grants x1, the ad x2):
//   0: 60 diamonds   1: 120   2: 160   3: 1000   4: 1 time prop   5: 2 time props
//   6: 1 hint prop   7: 2 hint props
// A wheel of more slices than that has the extra ones never drawn (logged at start).
//
// Opening resets the panel: no prize, the prize display (rewards) hidden, the wheel at
// rest with its spin button on, and the music "WheelDialy". When the wheel stops, the
// prize is shown ("当前获得奖励:N") in the prize display: "gift0" time props, "gift1"
// diamonds, "gift2" hint props, numtxt "x" and the amount. sureBtn grants it once and
// closes; filmBtn grants it twice after a rewarded ad and shows the reward popup, which
// closes the panel. Both do nothing before a spin has stopped, and a prize is granted
// at most once. closeBtn closes without a grant (the spin taken to open stays taken).
#include <array>
#include <nlohmann/json.hpp>

#include "platform/core/LifeToken.h"
#include "rules/WheelPrizes.h"
#include "ui/PanelBase.h"

namespace lollan {

class RewardedAds;
class RewardPopup;
class RewardMovie;
class SpinWheelManager;
class Text;

class SpinWheelPanel : public ComponentBase<SpinWheelPanel, PanelBase> {
public:
    static constexpr int kNoPrize = -1;

    Node* closeBtn = nullptr;
    Node* filmBtn = nullptr;
    RewardedAds* adHelp = nullptr;
    Node* rewards = nullptr;
    SpinWheelManager* spinWheelManager = nullptr;
    Node* sureBtn = nullptr;
    Node* gift = nullptr;
    Text* numtxt = nullptr;
    RewardPopup* publicRewards = nullptr;
    // The prize of the spin that stopped; kNoPrize before one did, and once granted.
    int curSelectedItem = kNoPrize;

    SpinWheelPanel() = default;

    // The script dump's "wheel": spinsLeft (today's, a new date counting 3), cooldown,
    // lastPrize (of the last spin that stopped, null before any), finalRotation.
    static nlohmann::ordered_json dumpState(const SpinWheelPanel* wheel, const BaseInfo& info,
                                            const LocalDateTime& now);

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // A save changes nothing it shows: its amounts are the tables'.
    bool showsChange(const SaveChange&) const override { return false; }
    void finishSpin(int selectedItem);
    void showGift(const std::string& type, int num);
    // Adds the prize `num` times and saves; nothing without a prize.
    void addGift(int num);

    static const ComponentFields<SpinWheelPanel>& fields();
    void onShow() override;
    void start() override;

private:
    void confirm();
    void adGrant();
    void closeAll();
    // The slices' and the ad button's amounts, from the rules.
    void showAmounts();

    int lastPrize_ = kNoPrize;
    LifeToken life_;
};

}  // namespace lollan
