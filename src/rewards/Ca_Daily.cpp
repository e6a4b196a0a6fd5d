/*
 * Runs the daily sign-in panel: it previews the gift of the day now open, and grants it with a
 * factor of 1 for the confirm button or 2 after a rewarded ad. Which day is open comes from the
 * rules through pendingDay, asked afresh by both the preview and the claim. A claim changes the
 * caller's BaseInfo through curBaseInfo, so initEnterData must run before a button is pressed.
 * updateDaily grants, moves the marker and saves; the button handlers then report the grant to
 * publicRewards.
 */
#include "rewards/Ca_Daily.h"

#include "economy/ads/Ca_AdsHelp.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/time/Clock.h"
#include "platform/core/widgets/Text.h"
#include "rewards/Ca_PublicRewards.h"
#include "rewards/GiftDisplay.h"
#include "rewards/RewardMovie.h"
#include "rules/Labels.h"
#include "state/Develop.h"
#include "state/Util.h"
#include "ui/LabelText.h"
#include "ui/toast/Ca_Tips.h"
#include "platform/core/scene/NodeNames.h"

namespace lollan {

// Copying is spelled out by hand: a member of this class missing from the list starts from its own
// default instead of the source's value. A new scene reference has to be added here as well as in
// fields(), or a copied panel loses it.
Ca_Daily::Ca_Daily(const Ca_Daily& o)
    : ComponentBase<Ca_Daily, Ca_BaseUI>(o), closeBtn(o.closeBtn), positionRects(o.positionRects), role(o.role),
      getBtn(o.getBtn), confirmBtn(o.confirmBtn), filmBtn(o.filmBtn), adHelp(o.adHelp), tips(o.tips),
      rewardMov(o.rewardMov), publicRewards(o.publicRewards), gift(o.gift), numtxt(o.numtxt) {}

const ComponentFields<Ca_Daily>& Ca_Daily::fields() {
    static const ComponentFields<Ca_Daily> list([](auto& f) {
        f.node("closeBtn", &Ca_Daily::closeBtn);
        f.node("positionRects", &Ca_Daily::positionRects);
        f.node("role", &Ca_Daily::role);
        f.node("getBtn", &Ca_Daily::getBtn);
        f.node("confirmBtn", &Ca_Daily::confirmBtn);
        f.node("filmBtn", &Ca_Daily::filmBtn);
        f.component("adHelp", &Ca_Daily::adHelp);
        f.component("tips", &Ca_Daily::tips);
        f.component("rewardMov", &Ca_Daily::rewardMov);
        f.component("publicRewards", &Ca_Daily::publicRewards);
        f.node("gift", &Ca_Daily::gift);
        f.component("numtxt", &Ca_Daily::numtxt);
    });
    return list;
}

std::optional<int> Ca_Daily::pendingDay(const BaseInfo& info, const LocalDateTime& today) {
    return rules::pendingDay(info, today);
}

nlohmann::ordered_json Ca_Daily::dumpState(const BaseInfo& info, const LocalDateTime& now) {
    const auto pending = pendingDay(info, now);
    return {{"diarlyDays", info.diarlyDays},
            {"lastDiarlyDay", info.lastDiarlyDay.format()},
            {"claimable", pending.has_value()},
            {"pendingDay", pending ? nlohmann::ordered_json(*pending) : nlohmann::ordered_json(nullptr)}};
}

void Ca_Daily::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    // The address is kept, not a copy, so claims write into the caller's record, which must
    // outlive its use here. It is set before intRolePos, which reads it.
    curBaseInfo = &baseInfo;
    showAmounts();
    intRolePos();
}

void Ca_Daily::showAmounts() {
    for (std::size_t i = 0; i < positionRects.size(); ++i) {
        // Slots count from 0 and days from 1, so slot 0 takes day 1's label. A day without a label
        // leaves the slot's text alone.
        if (const auto label = rules::trackLabel(int(i) + 1)) setLabelAt(positionRects[i], nodes::amount, *label);
    }
    for (int day = 1; day <= kCycleDays; ++day) {
        const rules::TrackDay& d = rules::trackDay(day);
        if (d.previewAmount > 0) continue;
        // The mixed day's gift: its diamonds, hint props and time props.
        setLabelAt(gift, nodes::bundleDiamonds, rules::amountLabel(d.gift.diamonds));
        setLabelAt(gift, nodes::bundleHints, rules::amountLabel(d.gift.hintProps));
        setLabelAt(gift, nodes::bundleTimes, rules::amountLabel(d.gift.timeProps));
    }
    setLabelAt(filmBtn, nodes::label, rules::amountLabel(rules::kAdClaimTimes));
}

void Ca_Daily::start() {
    if (closeBtn) {
        Develop::AddEventTrigger(*closeBtn, [this] {
            closeAll();
            playBack();
        });
    }
    if (getBtn) {
        Develop::AddEventTrigger(*getBtn, [this] {
            if (showDiarly() && rewardMov) {
                if (rewardMov->node()) rewardMov->node()->setActive(true);
                rewardMov->startPlay(0, 0, true, false, nullptr);
            }
            playClick();
        });
    }
    if (confirmBtn) {
        Develop::AddEventTrigger(*confirmBtn, [this] {
            // The copy has to come before updateDaily, which changes the record in place;
            // noteGrant is given the state before and after.
            const BaseInfo before = Util::DeepCopy(*curBaseInfo);
            if (updateDaily(1)) {
                if (publicRewards) publicRewards->noteGrant(*curBaseInfo, before, false);
                closeAll();
            }
            playClick();
        });
    }
    if (filmBtn) {
        Develop::AddEventTrigger(*filmBtn, [this] {
            if (adHelp) adHelp->OnAdClick(life_.guard([this] { adClaim(); }), nullptr);
            playClick();
        });
    }
}

void Ca_Daily::adClaim() {
    Log::info("广告播放完成!");
    const BaseInfo before = Util::DeepCopy(*curBaseInfo);
    // The day is worked out again after the ad, so a day claimed in the meantime is refused here
    // and not granted twice.
    if (!updateDaily(2)) return;
    if (!publicRewards) {
        closeAll();
        return;
    }
    publicRewards->noteGrant(*curBaseInfo, before, true);
    publicRewards->showGift(*curBaseInfo, before, life_.guard([this] { closeAll(); }), false, false);
}

void Ca_Daily::intRolePos() {
    if (!curBaseInfo || curBaseInfo->diarlyDays < 1) return;
    const int days = curBaseInfo->diarlyDays;
    moveRoleTo(days);
    for (std::size_t i = 0; i < positionRects.size(); ++i) {
        Node* slot = positionRects[i];
        if (!slot) continue;
        // For 3 signed days slots 0, 1 and 2 are lit and the others cleared. The clearing matters
        // when a cycle restarts: day 1 after day 7 must put out six slots.
        const bool signedDay = int(i) + 1 <= days;
        if (Node* bg = slot->findChild(nodes::slotClaimed)) bg->setActive(signedDay);
        if (Node* r = slot->findChild(nodes::slotMark)) r->setActive(signedDay);
    }
}

void Ca_Daily::moveRoleTo(int day) {
    if (!role || day < 1 || day > int(positionRects.size()) || !positionRects[std::size_t(day - 1)]) return;
    // Slots and marker share a parent: matching local positions puts it on the slot.
    const Vec2 delta = positionRects[std::size_t(day - 1)]->localPosition() - role->localPosition();
    // The anchored position may count from another origin than the local one, so the difference is
    // added: a slot at local x 120 and the marker at local x 20, anchored x 5, gives anchored x
    // 105.
    role->setAnchoredPosition(role->anchoredPosition() + delta);
    role->setActive(true);
}

bool Ca_Daily::showDiarly() {
    const auto day = pendingDay(*curBaseInfo, sessionOf(*this).clock().now());
    if (!day) {
        refuse();
        return false;
    }
    const rules::TrackDay& d = rules::trackDay(*day);
    showGift(d.preview, d.previewAmount);
    return true;
}

void Ca_Daily::refuse() {
    moveRoleTo(curBaseInfo->diarlyDays);
    Log::info("已签到,不能重复签到");
    if (tips) tips->showTips("Cannot sign in repeatedly!", false);
    closeAll();
}

void Ca_Daily::showGift(const std::string& type, int num) {
    const char* shown = giftChildFor(type);
    showOnlyGiftChild(gift, 4, shown);
    // A mixed gift has its amounts on its own labels, so the single number is blanked.
    if (numtxt && shown) numtxt->setText(type == "other" ? std::string() : rules::amountLabel(num));
}

bool Ca_Daily::updateDaily(int num) {
    // One reading of the clock serves both the check and the stored date; two readings around
    // midnight could check one day and store the next.
    const LocalDateTime now = sessionOf(*this).clock().now();
    const auto day = pendingDay(*curBaseInfo, now);
    if (!day) {
        refuse();
        return false;
    }
    BaseInfo& info = *curBaseInfo;
    const bool vip = info.vipLeftTime > 0;
    rules::applyGrant(info, rules::dailyGrant(*day, num, vip));
    info.diarlyDays = *day;
    info.lastDiarlyDay = now;
    // intRolePos reads diarlyDays, so it follows the new value. The save comes last and takes the
    // grant, the day and the date together.
    intRolePos();
    if (updateMenuUI) updateMenuUI();
    saveBaseInfo(info);
    return true;
}

void Ca_Daily::closeAll() {
    if (rewardMov && rewardMov->node()) rewardMov->node()->setActive(false);
    hideSelf();
}

}  // namespace lollan
