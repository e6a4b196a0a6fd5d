/*
 * Turns a winning menu press into an offer of diamonds and pays it out. The press first goes
 * through a chance draw and a rewarded ad, whose callback activates the panel's node. onShow then
 * draws the amount and clears taken_, which the confirm and movie buttons share through grant, so
 * one showing pays once whichever button gets there first. Ad and popup callbacks are wrapped by
 * life_, as they may answer late.
 */
#include "rewards/RandomRewardPanel.h"

#include "economy/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Text.h"
#include "rewards/RewardPopup.h"
#include "rules/Grants.h"
#include "rules/Labels.h"
#include "state/Develop.h"
#include "state/Util.h"
#include "ui/LabelText.h"

namespace lollan {

const ComponentFields<RandomRewardPanel>& RandomRewardPanel::fields() {
    static const ComponentFields<RandomRewardPanel> list([](auto& f) {
        f.node("closeBtn", &RandomRewardPanel::closeBtn);
        f.node("confirmBtn", &RandomRewardPanel::confirmBtn);
        f.node("movieBtn", &RandomRewardPanel::movieBtn);
        f.component("giftNum", &RandomRewardPanel::giftNum);
        f.component("adHelp", &RandomRewardPanel::adHelp);
        f.component("publicRewards", &RandomRewardPanel::publicRewards);
    });
    return list;
}

bool RandomRewardPanel::showRandomRewardPanel() {
    if (!adHelp) return false;
    // The draw is passed as a callable, so chance_ decides whether the odds are consulted. A null
    // item counts as a loss, and only value 1 wins.
    const bool comes = chance_.comes([this] {
        const RandomItem* drawn = Util::RandomVal(random10, sessionOf(*this).random());
        return drawn && drawn->value == 1;
    });
    if (!comes) return false;
    // No ad ready: the press is not taken, its button does what it always does.
    return adHelp->OnAdClick(life_.guard([this] {
        logOf(*this).info("广告播放完成,获得随机奖励!");
        if (node()) node()->setActive(true);
    }),
                             nullptr);
}

void RandomRewardPanel::onShow() {
    PanelBase::onShow();
    taken_ = false;
    diamondNum = rules::drawBonusDiamonds(sessionOf(*this).random());
    if (giftNum) giftNum->setText(rules::amountLabel(diamondNum));
    setLabelAt(movieBtn, nodes::label, rules::amountLabel(rules::kBonusAdTimes));
}

bool RandomRewardPanel::grant(int diamonds) {
    // Both tests come before the flag is set, so a call without a record does not use up the
    // offer.
    if (taken_ || !curBaseInfo) return false;
    taken_ = true;
    rules::grantDiamonds(*curBaseInfo, diamonds);
    saveBaseInfo(*curBaseInfo);
    return true;
}

void RandomRewardPanel::start() {
    if (confirmBtn) {
        Develop::AddEventTrigger(*confirmBtn, [this] {
            // grant changes the record in place, so the copy has to be taken first for the popup
            // to have a before and an after.
            const BaseInfo before = Util::DeepCopy(*curBaseInfo);
            if (grant(diamondNum) && publicRewards) publicRewards->noteGrant(*curBaseInfo, before, false);
            playBack();
            hideSelf();
        });
    }
    if (movieBtn) {
        Develop::AddEventTrigger(*movieBtn, [this] {
            if (adHelp) {
                adHelp->OnAdTap(life_.guard([this] {
                    logOf(*this).info("广告播放完成,两倍奖励!");
                    const BaseInfo before = Util::DeepCopy(*curBaseInfo);
                    // The multiple replaces the plain amount: a draw of 15 with a factor of 2 pays
                    // 30, not 15 plus 30. When the offer is already taken, nothing is shown or
                    // hidden here.
                    if (!grant(rules::kBonusAdTimes * diamondNum)) return;
                    if (!publicRewards) {
                        hideSelf();
                        return;
                    }
                    publicRewards->noteGrant(*curBaseInfo, before, true);
                    // With a popup the panel stays until the popup calls back; without one it
                    // hides at once above.
                    publicRewards->showGift(*curBaseInfo, before, life_.guard([this] { hideSelf(); }), false, false);
                }),
                                nullptr);
            }
            playBack();
        });
    }
    bindClose(closeBtn);
}

void RandomRewardPanel::registerAutomation(AutomationRegistry& registry) {
    chance_.registerCommand(registry, "random_bonus");
}

}  // namespace lollan
