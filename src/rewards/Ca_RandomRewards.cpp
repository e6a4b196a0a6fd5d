/*
 * Offers a random diamond bonus behind an ad. showRandomWardPanel decides by chance whether a
 * button press is taken over by an ad, and the panel appears when that ad has been completed.
 * onShow draws the amount and clears taken_; after that the confirm button pays it once, or a
 * second ad pays it kBonusAdTimes over. Both ways go through grant, which pays a single time per
 * showing.
 */
#include "rewards/Ca_RandomRewards.h"

#include "economy/ads/Ca_AdsHelp.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"
#include "rewards/Ca_PublicRewards.h"
#include "rules/Grants.h"
#include "rules/Labels.h"
#include "state/Develop.h"
#include "state/Util.h"
#include "ui/LabelText.h"
#include "platform/core/scene/NodeNames.h"

namespace lollan {

const ComponentFields<Ca_RandomRewards>& Ca_RandomRewards::fields() {
    static const ComponentFields<Ca_RandomRewards> list([](auto& f) {
        f.node("closeBtn", &Ca_RandomRewards::closeBtn);
        f.node("confirmBtn", &Ca_RandomRewards::confirmBtn);
        f.node("movieBtn", &Ca_RandomRewards::movieBtn);
        f.component("giftNum", &Ca_RandomRewards::giftNum);
        f.component("adHelp", &Ca_RandomRewards::adHelp);
        f.component("publicRewards", &Ca_RandomRewards::publicRewards);
    });
    return list;
}

bool Ca_RandomRewards::showRandomWardPanel() {
    // Without an ad service no draw is made. True is returned when OnAdClick accepts the request,
    // not when the bonus is paid.
    if (!adHelp) return false;
    const bool comes = chance_.comes([this] {
        // Of the entries in random10, one with the value 1 brings the bonus; a null draw counts as
        // a miss.
        const RandomItem* drawn = Util::RandomVal(random10, sessionOf(*this).random());
        return drawn && drawn->value == 1;
    });
    if (!comes) return false;
    // No ad ready: the press is not taken, its button does what it always does.
    return adHelp->OnAdClick(life_.guard([this] {
                                 Log::info("广告播放完成,获得随机奖励!");
                                 if (node()) node()->setActive(true);
                             }),
                             nullptr);
}

void Ca_RandomRewards::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    curBaseInfo = &baseInfo;
}

void Ca_RandomRewards::onShow() {
    Ca_BaseUI::onShow();
    // Cleared per showing: left true, it would make grant refuse the next bonus.
    taken_ = false;
    // Drawn once and kept, so the label, the confirm button and the ad button agree on the amount.
    diamondNum = rules::drawBonusDiamonds(sessionOf(*this).random());
    if (giftNum) giftNum->setText(rules::amountLabel(diamondNum));
    setLabelAt(movieBtn, nodes::label, rules::amountLabel(rules::kBonusAdTimes));
}

bool Ca_RandomRewards::grant(int diamonds) {
    // taken_ is shared by the two paying buttons: an ad that completes after the confirm button
    // has paid gets false here and adds nothing.
    if (taken_ || !curBaseInfo) return false;
    taken_ = true;
    rules::grantDiamonds(*curBaseInfo, diamonds);
    saveBaseInfo(*curBaseInfo);
    return true;
}

void Ca_RandomRewards::start() {
    if (confirmBtn) {
        Develop::AddEventTrigger(*confirmBtn, [this] {
            const BaseInfo before = Util::DeepCopy(*curBaseInfo);
            // Reported only when grant has paid, so a refused second press is not counted.
            if (grant(diamondNum) && publicRewards) publicRewards->noteGrant(*curBaseInfo, before, false);
            playBack();
            hideSelf();
        });
    }
    if (movieBtn) {
        Develop::AddEventTrigger(*movieBtn, [this] {
            if (adHelp) {
                adHelp->OnAdClick(life_.guard([this] {
                                      Log::info("广告播放完成,两倍奖励!");
                                      const BaseInfo before = Util::DeepCopy(*curBaseInfo);
                                      // The amount is multiplied before a single grant, since
                                      // taken_ would refuse a second call with the plain amount.
                                      if (!grant(rules::kBonusAdTimes * diamondNum)) return;
                                      if (!publicRewards) {
                                          hideSelf();
                                          return;
                                      }
                                      publicRewards->noteGrant(*curBaseInfo, before, true);
                                      publicRewards->showGift(*curBaseInfo, before, life_.guard([this] { hideSelf(); }),
                                                              false, false);
                                  }),
                                  nullptr);
            }
            playBack();
        });
    }
    if (closeBtn) {
        Develop::AddEventTrigger(*closeBtn, [this] {
            hideSelf();
            playBack();
        });
    }
}

void Ca_RandomRewards::registerAutomation(AutomationRegistry& registry) {
    chance_.registerCommand(registry, "random_bonus");
}

}  // namespace lollan
