/*
 * Splits the sign-in into a read path and a write path over the inherited curBaseInfo. showDaily
 * only previews; updateDaily applies the grant, stores the day and the date, redraws the track and
 * saves. Each asks pendingDay for itself and ends in refuse when there is none, so neither relies
 * on an earlier answer. initEnterData must come before the handlers set in start are used, as they
 * read curBaseInfo without a check.
 */
#include "rewards/DailySignIn.h"

#include "economy/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/Clock.h"
#include "platform/core/widgets/Text.h"
#include "rewards/GiftDisplay.h"
#include "rewards/RewardMovie.h"
#include "rewards/RewardPopup.h"
#include "rules/Labels.h"
#include "state/Develop.h"
#include "state/Util.h"
#include "ui/LabelText.h"
#include "ui/toast/Toast.h"

namespace lollan {

const ComponentFields<DailySignIn>& DailySignIn::fields() {
    static const ComponentFields<DailySignIn> list([](auto& f) {
        f.node("closeBtn", &DailySignIn::closeBtn);
        f.node("positionRects", &DailySignIn::positionRects);
        f.node("role", &DailySignIn::role);
        f.node("getBtn", &DailySignIn::getBtn);
        f.node("confirmBtn", &DailySignIn::confirmBtn);
        f.node("filmBtn", &DailySignIn::filmBtn);
        f.component("adHelp", &DailySignIn::adHelp);
        f.component("tips", &DailySignIn::tips);
        f.component("rewardMov", &DailySignIn::rewardMov);
        f.component("publicRewards", &DailySignIn::publicRewards);
        f.node("gift", &DailySignIn::gift);
        f.component("numtxt", &DailySignIn::numtxt);
    });
    return list;
}

std::optional<int> DailySignIn::pendingDay(const BaseInfo& info, const LocalDateTime& today) {
    return rules::pendingDay(info, today);
}

nlohmann::ordered_json DailySignIn::dumpState(const BaseInfo& info, const LocalDateTime& now) {
    const auto pending = pendingDay(info, now);
    // The keys keep the spelling diarlyDays although the field is dailyDays; showsChange in the
    // header compares under that same key, so renaming the field must leave the key as it is.
    return {{"diarlyDays", info.dailyDays},
            {"lastDiarlyDay", info.lastDailyDay.format()},
            {"claimable", pending.has_value()},
            {"pendingDay", pending ? nlohmann::ordered_json(*pending) : nlohmann::ordered_json(nullptr)}};
}

void DailySignIn::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    // The base call comes first, because intRolePos takes the record from curBaseInfo and does
    // nothing while that is null.
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    showAmounts();
    intRolePos();
}

void DailySignIn::showAmounts() {
    for (std::size_t i = 0; i < positionRects.size(); ++i) {
        // Element i belongs to day i + 1, as the days of the rules start at 1.
        if (const auto label = rules::trackLabel(int(i) + 1)) setLabelAt(positionRects[i], nodes::amount, *label);
    }
    for (int day = 1; day <= rules::kTrackDays; ++day) {
        const rules::TrackDay& d = rules::trackDay(day);
        // A positive previewAmount marks a day with one plain number to show; the rest of the loop
        // is for a day whose gift is split over several labels.
        if (d.previewAmount > 0) continue;
        // The mixed day's gift: its diamonds, hint props and time props.
        setLabelAt(gift, nodes::bundleDiamonds, rules::amountLabel(d.gift.diamonds));
        setLabelAt(gift, nodes::bundleHints, rules::amountLabel(d.gift.hintProps));
        setLabelAt(gift, nodes::bundleTimes, rules::amountLabel(d.gift.timeProps));
    }
    setLabelAt(filmBtn, nodes::label, rules::amountLabel(rules::kAdClaimTimes));
}

void DailySignIn::start() {
    if (closeBtn) {
        Develop::AddEventTrigger(*closeBtn, [this] {
            closeAll();
            playBack();
        });
    }
    bindClick(getBtn, [this] {
        // showDaily fills the gift area first, so the display opens with the right gift. On false
        // it has already closed the panel, and the display is not started.
        if (showDaily() && rewardMov) {
            if (rewardMov->node()) rewardMov->node()->setActive(true);
            rewardMov->startPlay(0, 0, true, false, nullptr);
        }
    });
    bindClick(confirmBtn, [this] {
        // Copied before updateDaily changes the record in place, so that noteGrant can be given
        // both states.
        const BaseInfo before = Util::DeepCopy(*curBaseInfo);
        if (updateDaily(1)) {
            if (publicRewards) publicRewards->noteGrant(*curBaseInfo, before, false);
            closeAll();
        }
    });
    bindClick(filmBtn, [this] {
        if (adHelp) adHelp->OnAdTap(life_.guard([this] { adClaim(); }), nullptr);
    });
}

void DailySignIn::adClaim() {
    logOf(*this).info("广告播放完成!");
    const BaseInfo before = Util::DeepCopy(*curBaseInfo);
    // On false updateDaily has already shown the refusal and closed the panel, so nothing is left
    // to do.
    if (!updateDaily(2)) return;
    if (!publicRewards) {
        closeAll();
        return;
    }
    publicRewards->noteGrant(*curBaseInfo, before, true);
    // Closing is handed to the popup as its callback, and the guard ties that callback to this
    // panel's life.
    publicRewards->showGift(*curBaseInfo, before, life_.guard([this] { closeAll(); }), false, false);
}

void DailySignIn::intRolePos() {
    // With 0 days signed the marker and the slot marks stay as the scene has them.
    if (!curBaseInfo || curBaseInfo->dailyDays < 1) return;
    const int days = curBaseInfo->dailyDays;
    moveRoleTo(days);
    for (std::size_t i = 0; i < positionRects.size(); ++i) {
        Node* slot = positionRects[i];
        if (!slot) continue;
        // Slots past the count are switched off too, so signing day 1 after a full cycle clears
        // days 2 to 7.
        const bool signedDay = int(i) + 1 <= days;
        if (Node* bg = slot->findChild(nodes::slotClaimed)) bg->setActive(signedDay);
        if (Node* r = slot->findChild(nodes::slotMark)) r->setActive(signedDay);
    }
}

void DailySignIn::moveRoleTo(int day) {
    if (!role || day < 1 || day > int(positionRects.size()) || !positionRects[std::size_t(day - 1)]) return;
    // Slots and marker share a parent: matching local positions puts it on the slot.
    const Vec2 delta = positionRects[std::size_t(day - 1)]->localPosition() - role->localPosition();
    // Adding the local difference moves the marker without having to know its anchor.
    role->setAnchoredPosition(role->anchoredPosition() + delta);
    role->setActive(true);
}

bool DailySignIn::showDaily() {
    const auto day = pendingDay(*curBaseInfo, sessionOf(*this).clock().now());
    if (!day) {
        refuse();
        return false;
    }
    const rules::TrackDay& d = rules::trackDay(*day);
    showGift(d.preview, d.previewAmount);
    return true;
}

void DailySignIn::refuse() {
    moveRoleTo(curBaseInfo->dailyDays);
    logOf(*this).info("已签到,不能重复签到");
    if (tips) tips->showTips("Cannot sign in repeatedly!", false);
    closeAll();
}

void DailySignIn::showGift(const std::string& type, int num) {
    const char* shown = giftChildFor(type);
    showOnlyGiftChild(gift, 4, shown);
    // The mixed gift's amounts were written to its own labels by showAmounts, so the single number
    // is blanked. For a type without a child the number is left as it was.
    if (numtxt && shown) numtxt->setText(type == "other" ? std::string() : rules::amountLabel(num));
}

bool DailySignIn::updateDaily(int num) {
    // The date tested is the date stored, even when midnight passes during the claim.
    const LocalDateTime now = sessionOf(*this).clock().now();
    const auto day = pendingDay(*curBaseInfo, now);
    if (!day) {
        refuse();
        return false;
    }
    BaseInfo& info = *curBaseInfo;
    // Read before the grant is applied, so the grant itself cannot alter the VIP bonus.
    const bool vip = info.vipLeftTime > 0;
    rules::applyGrant(info, rules::dailyGrant(*day, num, vip));
    info.dailyDays = *day;
    info.lastDailyDay = now;
    // Needs the new dailyDays, so it follows the assignment.
    intRolePos();
    saveBaseInfo(info);
    return true;
}

void DailySignIn::closeAll() {
    if (rewardMov && rewardMov->node()) rewardMov->node()->setActive(false);
    hideSelf();
}

}  // namespace lollan
