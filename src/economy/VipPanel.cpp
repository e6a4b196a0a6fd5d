/*
 * Sells the VIP packs and keeps the VIP state in step with the calendar. A tap goes through
 * buyPack to the purchase desk, and the finished purchase comes back through buy1 to buy4 into
 * grant, which adds the days and the pack's props and diamonds. startDayWatch sets up a timer
 * whose dayWatch refreshes the days left when the date changes. Both grant and dayWatch work on
 * the session's record and set the session's isVIP again from vipLeftTime, so the flag follows the
 * days.
 */
#include "economy/VipPanel.h"

#include "economy/PurchaseDesk.h"
#include "economy/ShopPacks.h"
#include "net/GameServerApi.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/Clock.h"
#include "platform/core/time/TimerService.h"
#include "platform/core/widgets/Text.h"
#include "rules/Labels.h"
#include "rules/LivesRefill.h"
#include "state/Develop.h"
#include "state/VipDays.h"
#include "ui/LabelText.h"
#include "ui/SoundManager.h"
#include "ui/toast/Toast.h"

namespace lollan {

const ComponentFields<VipPanel>& VipPanel::fields() {
    static const ComponentFields<VipPanel> list([](auto& f) {
        f.node("back", &VipPanel::back);
        f.node("restoreBtn", &VipPanel::restoreBtn);
        f.node("items", &VipPanel::items);
        f.component("tips", &VipPanel::tips);
        f.component("daysTxt", &VipPanel::daysTxt);
    });
    return list;
}

void VipPanel::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    if (daysTxt) {
        const int left = baseInfo.vipLeftTime;
        daysTxt->setText(left <= 0   ? "You are not a VIP yet"
                         : left == 1 ? "VIP: last day today"
                                     : "VIP: " + std::to_string(left) + " days left");
    }
    showAmounts();
}

void VipPanel::showAmounts() {
    for (Node* item : items) {
        // These names begin with a capital "Item", and the number is used as it stands: Item1 is
        // VIP pack 1, whereas the store takes one off for its diamond packs.
        const auto n = item ? offerNumber(item->name(), "Item") : std::nullopt;
        const ShopPack* pack = n ? findShopPack(ShopPackKind::Vip, *n) : nullptr;
        if (!pack) continue;
        setLabelAt(item, nodes::vipPackDiamonds, rules::amountLabel(pack->diamonds));
        setLabelAt(item, nodes::vipPackTimes, rules::amountLabel(pack->timeProps));
        setLabelAt(item, nodes::vipPackHints, rules::amountLabel(pack->hintProps));
        setLabelAt(item, nodes::packPrice, packPriceLabel(*pack));
        setLabelAt(item, nodes::vipPackDays, std::to_string(pack->vipDays) + " DAYS");
    }
    Node* panel = node() ? node()->findChild(nodes::vipPanel) : nullptr;
    setLabelAt(panel, nodes::vipPerk1, "• " + vipBonusLine());
    setLabelAt(panel, nodes::vipPerk2,
               "• Lives refill to " + std::to_string(rules::kLivesVipFull) + " instead of " +
                   std::to_string(rules::kLivesFull));
}

void VipPanel::start() {
    bindClose(back);
    bindClick(restoreBtn, [this] {
        logOf(*this).info("restoreBtn按钮点击");
        if (desk_) desk_->restore(tips);
    });
    for (Node* item : items) {
        if (!item) continue;
        const auto n = offerNumber(item->name(), "Item");
        if (!n) {
            logOf(*this).error("Ca_VIP: the pack button \"" + item->path() + "\" has no pack number in its name");
            continue;
        }
        Develop::AddEventTrigger(*item, [this, n = *n] { buyPack(n); });
    }
}

// An order with state 0 is reported before the purchase starts; the one with state 1 follows from
// grant with the same id, such as "vip2". An unknown pack number only plays the click and saves
// the record.
void VipPanel::buyPack(int n) {
    playClick();
    const ShopPack* pack = findShopPack(ShopPackKind::Vip, n);
    if (pack) sendOrderRequest(n, pack->price, "vip" + std::to_string(n), 0);
    saveBaseInfo(sessionOf(*this).baseInfo);
    if (pack && desk_) desk_->buy(pack->name);
}

void VipPanel::buy1() { grant(1); }
void VipPanel::buy2() { grant(2); }
void VipPanel::buy3() { grant(3); }
void VipPanel::buy4() { grant(4); }

// The pack must exist, because it is used without a null check. The days to add are worked out
// from the days left before the purchase, so this comes ahead of everything else, and isVIP is set
// from the new count. The order is reported last, after the save.
void VipPanel::grant(int n) {
    const ShopPack* pack = findShopPack(ShopPackKind::Vip, n);
    BaseInfo& info = sessionOf(*this).baseInfo;
    addVipDays(info, rules::vipDaysToAdd(info.vipLeftTime, pack->vipDays), sessionOf(*this).clock().now());
    sessionOf(*this).isVIP = info.vipLeftTime > 0;
    rules::applyGrant(info, rules::packGrant(*pack));
    saveBaseInfo(info);
    if (tips) tips->showTips("Purchase success", true);
    if (SoundManager* s = soundOf(*this)) s->PlaySound("souyin", false);
    sendOrderRequest(n, pack->price, "vip" + std::to_string(n), 1);
}

// Reports no order of its own: buyPack already sent one with state 0 when the purchase was
// started.
void VipPanel::buyFail() {
    if (tips) tips->showTips("fail", false);
}

void VipPanel::sendOrderRequest(int num, double money, const std::string& payId, int state) {
    if (desk_) desk_->sendOrder(vipOrderItem(num), money, payId, state);
}

void VipPanel::startDayWatch() {
    // Today is noted before the timer starts, so the first tick has a date to compare with and
    // does nothing on the same day.
    watchedDay_ = sessionOf(*this).clock().now();
    context().timers->start(kDayWatchTimer, 1.0, life_.guard([this] { dayWatch(); }));
}

// Compares dates, not time passed: going from 23:59 to 00:00 counts as a new day, and so does a
// clock set back to yesterday.
void VipPanel::dayWatch() {
    const LocalDateTime now = sessionOf(*this).clock().now();
    if (now.sameDate(watchedDay_)) return;
    // Noted before the refresh, so the later ticks of this date return early.
    watchedDay_ = now;
    BaseInfo& info = sessionOf(*this).baseInfo;
    const bool changed = refreshVipLeftTime(info, now);
    sessionOf(*this).isVIP = info.vipLeftTime > 0;
    // isVIP is set on each new date, but the record is saved only when the refresh changed it.
    if (changed) saveBaseInfo(info);
}

}  // namespace lollan
