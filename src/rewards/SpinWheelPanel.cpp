/*
 * Carries a prize from the wheel's stop to the player's save. start() connects the wheel and the
 * buttons; when the wheel stops, finishSpin() puts the slice in curSelectedItem, and confirm() or
 * adGrant() spends it through addGift(), which sets the field back to kNoPrize. Both grant paths
 * test that field, so it is what keeps a prize from being granted twice. lastPrize_ holds the same
 * slice but is not cleared by a grant or a new opening, since only dumpState() reads it.
 */
#include "rewards/SpinWheelPanel.h"

#include "economy/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Text.h"
#include "rewards/GiftDisplay.h"
#include "rewards/RewardMovie.h"
#include "rewards/RewardPopup.h"
#include "rewards/SpinWheelManager.h"
#include "rules/Labels.h"
#include "state/Develop.h"
#include "state/Util.h"
#include "ui/LabelText.h"
#include "ui/SoundManager.h"

namespace lollan {

const ComponentFields<SpinWheelPanel>& SpinWheelPanel::fields() {
    static const ComponentFields<SpinWheelPanel> list([](auto& f) {
        f.node("closeBtn", &SpinWheelPanel::closeBtn);
        f.node("filmBtn", &SpinWheelPanel::filmBtn);
        f.component("adHelp", &SpinWheelPanel::adHelp);
        f.node("rewards", &SpinWheelPanel::rewards);
        f.component("spinWheelManager", &SpinWheelPanel::spinWheelManager);
        f.node("sureBtn", &SpinWheelPanel::sureBtn);
        f.node("gift", &SpinWheelPanel::gift);
        f.component("numtxt", &SpinWheelPanel::numtxt);
        f.component("publicRewards", &SpinWheelPanel::publicRewards);
    });
    return list;
}

// Accepts a null wheel: the prize and the rotation then stay null and spinning is false, while the
// numbers from the save are still reported.
nlohmann::ordered_json SpinWheelPanel::dumpState(const SpinWheelPanel* wheel, const BaseInfo& info,
                                                 const LocalDateTime& now) {
    // The new day is worked out here and not written to info: with lastWheelDay yesterday and
    // wheelNums 0, spinsLeft reads 3. With the clock set back the difference is negative, so the
    // stored count is shown.
    const bool newDay = now.datesSince(info.lastWheelDay) > 0;
    nlohmann::ordered_json out{{"spinsLeft", newDay ? 3 : info.wheelNums}, {"cooldown", info.wheelLeftTime}};
    const SpinWheelManager* manager = wheel ? wheel->spinWheelManager : nullptr;
    // Set to null first so that the key is there, in the same place, with or without a value.
    out["lastPrize"] = nullptr;
    if (wheel && wheel->lastPrize_ != kNoPrize) out["lastPrize"] = wheel->lastPrize_;
    out["finalRotation"] = nullptr;
    if (manager) out["finalRotation"] = manager->finalRotation;
    out["spinning"] = manager && manager->IsWheelSpinning();
    return out;
}

void SpinWheelPanel::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    showAmounts();
}

// Writes the rules' amounts over the scene's texts, so that what the slices say follows the
// tables. A slice's number appears twice in its label's path, once for the slice and once for the
// text below it.
void SpinWheelPanel::showAmounts() {
    Node* face = spinWheelManager ? spinWheelManager->wheel : nullptr;
    for (int i = 0; i < rules::kWheelSlices; ++i) {
        const std::string n = std::to_string(i);
        setLabelAt(face, nodes::wheelSlice + n + "/" + nodes::wheelSliceText + n, rules::wheelLabel(i));
    }
    setLabelAt(filmBtn, nodes::label, rules::amountLabel(rules::kWheelAdTimes));
    setLabelAt(node(), nodes::wheelNote, rules::wheelNoteLabel());
}

void SpinWheelPanel::onShow() {
    PanelBase::onShow();
    // Every opening is a fresh spin: nothing of the last one may be granted again.
    curSelectedItem = kNoPrize;
    if (rewards) rewards->setActive(false);
    // The empty type makes showGift() blank the amount instead of writing "x0".
    showGift("", 0);
    if (spinWheelManager) spinWheelManager->reset();
    if (SoundManager* sound = soundOf(*this)) sound->PlayMusic("WheelDialy");
}

void SpinWheelPanel::start() {
    bindClose(closeBtn);
    bindClick(filmBtn, [this] {
        // The prize is tested before the ad starts, and again in adGrant() when the ad reports
        // back, because sureBtn or a new opening may have cleared it in between.
        if (adHelp && curSelectedItem != kNoPrize) adHelp->OnAdTap(life_.guard([this] { adGrant(); }), nullptr);
    });
    if (sureBtn) Develop::AddEventTrigger(*sureBtn, [this] { confirm(); });
    if (spinWheelManager) {
        // Keeps the draw within the same range that finishSpin() accepts; a slice beyond it would
        // stop under the pointer and win nothing.
        spinWheelManager->limitToPrizes(rules::kWheelSlices);
        spinWheelManager->prizeRule = [](int draw) { return rules::wheelSliceFor(draw); };
        spinWheelManager->finishSpin = life_.guard([this](int item) { finishSpin(item); });
    }
}

void SpinWheelPanel::finishSpin(int selectedItem) {
    logOf(*this).info("当前获得奖励:" + std::to_string(selectedItem));
    // Returns before curSelectedItem changes, so an index outside the table leaves nothing to
    // grant and is never used to read wheelSlices().
    if (selectedItem < 0 || selectedItem >= rules::kWheelSlices) return;
    curSelectedItem = selectedItem;
    lastPrize_ = selectedItem;
    const rules::WheelSlice& p = rules::wheelSlices()[std::size_t(selectedItem)];
    showGift(p.type, p.amount);
    // The prize is already held at this point, so it can be granted even when there is no display
    // to show it.
    if (!rewards) return;
    rewards->setActive(true);
    if (auto* movie = rewards->getComponent<RewardMovie>()) movie->startPlay(0, 0, true, false, nullptr);
}

// Display only: type picks the picture and num the text, and no counter changes here.
void SpinWheelPanel::showGift(const std::string& type, int num) {
    // The wheel has no mixed gift: three children, and "other" shows none.
    showOnlyGiftChild(gift, 3, type == "other" ? nullptr : giftChildFor(type));
    if (numtxt) numtxt->setText(type.empty() ? std::string() : rules::amountLabel(num));
}

// The grant is worked out while curSelectedItem still names the slice; num scales it, so a slice
// of 60 diamonds adds 120 when the ad passes 2.
void SpinWheelPanel::addGift(int num) {
    if (curSelectedItem == kNoPrize || !curBaseInfo) return;
    const rules::Grant prize = rules::wheelGrant(curSelectedItem, num);
    // Taken before the save: a refresh during it must find the prize gone.
    curSelectedItem = kNoPrize;
    BaseInfo& info = *curBaseInfo;
    rules::applyGrant(info, prize);
    saveBaseInfo(info);
}

void SpinWheelPanel::confirm() {
    if (curSelectedItem == kNoPrize) return;
    // A deep copy, because addGift() changes *curBaseInfo in place and noteGrant() is handed the
    // state from before as well as after.
    const BaseInfo before = Util::DeepCopy(*curBaseInfo);
    addGift(1);
    if (publicRewards) publicRewards->noteGrant(*curBaseInfo, before, false);
    closeAll();
    playBack();
}

void SpinWheelPanel::adGrant() {
    if (curSelectedItem == kNoPrize) return;
    logOf(*this).info("广告播放完成!");
    const BaseInfo before = Util::DeepCopy(*curBaseInfo);
    addGift(2);
    // With a popup, its callback closes this panel; without one, nothing else would, so it is
    // closed here.
    if (!publicRewards) {
        closeAll();
        return;
    }
    publicRewards->noteGrant(*curBaseInfo, before, true);
    // The grant is already saved when the popup opens, so its callback has only the closing left
    // to do.
    publicRewards->showGift(*curBaseInfo, before, life_.guard([this] { closeAll(); }), false, false);
}

void SpinWheelPanel::closeAll() {
    if (rewards) rewards->setActive(false);
    hideSelf();
}

}  // namespace lollan
