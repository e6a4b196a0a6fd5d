/*
 * Shows the VIP packs and carries a purchase from the tap to the granted contents. A tap reports
 * an order with state 0 and hands the pack to the purchase desk. The grant comes later, when the
 * desk calls the buy method of that pack's number, and it reports the order again with state 1.
 * Both ends find the pack by the same number, so the number in a button's name must match the pack
 * table. A separate one-second timer recounts the VIP days when the date changes, whether or not
 * the panel was opened.
 */
#include "economy/Ca_VIP.h"

#include "economy/PurchaseDesk.h"
#include "economy/ShopPacks.h"
#include "net/GameServerApi.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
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
#include "ui/toast/Ca_Tips.h"
#include "platform/core/scene/NodeNames.h"

namespace lollan {

const ComponentFields<Ca_VIP>& Ca_VIP::fields() {
    static const ComponentFields<Ca_VIP> list([](auto& f) {
        f.node("back", &Ca_VIP::back);
        f.node("restoreBtn", &Ca_VIP::restoreBtn);
        f.node("items", &Ca_VIP::items);
        f.component("tips", &Ca_VIP::tips);
        f.component("daysTxt", &Ca_VIP::daysTxt);
    });
    return list;
}

void Ca_VIP::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    curBaseInfo = &baseInfo;
    if (daysTxt) {
        // Zero or less reads as no VIP and 1 as the last day, so a count such as 5 gives "VIP: 5
        // days left" and the plural is never wrong.
        const int left = baseInfo.vipLeftTime;
        daysTxt->setText(left <= 0   ? "You are not a VIP yet"
                         : left == 1 ? "VIP: last day today"
                                     : "VIP: " + std::to_string(left) + " days left");
    }
    showAmounts();
}

void Ca_VIP::showAmounts() {
    for (Node* item : items) {
        const auto n = item ? offerNumber(item->name(), "Item") : std::nullopt;
        // A null item, a name without a number and a number without a VIP pack all end as a null
        // pack, and that button keeps the labels it has.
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

void Ca_VIP::start() {
    if (back) {
        Develop::AddEventTrigger(*back, [this] {
            hideSelf();
            playBack();
        });
    }
    if (restoreBtn) {
        Develop::AddEventTrigger(*restoreBtn, [this] {
            Log::info("restoreBtn按钮点击");
            if (desk_) desk_->restore(tips);
            playClick();
        });
    }
    for (Node* item : items) {
        if (!item) continue;
        const auto n = offerNumber(item->name(), "Item");
        if (!n) {
            Log::error("Ca_VIP: the pack button \"" + item->path() + "\" has no pack number in its name");
            continue;
        }
        // The number is copied into the handler because the optional holding it ends with this
        // pass of the loop.
        Develop::AddEventTrigger(*item, [this, n = *n] { buyPack(n); });
    }
}

void Ca_VIP::buyPack(int n) {
    playClick();
    const ShopPack* pack = findShopPack(ShopPackKind::Vip, n);
    if (pack) sendOrderRequest(n, pack->price, "vip" + std::to_string(n), 0);
    saveBaseInfo(sessionOf(*this).baseInfo);
    if (pack && desk_) desk_->buy(pack->name);
}

void Ca_VIP::buy1() { grant(1); }
void Ca_VIP::buy2() { grant(2); }
void Ca_VIP::buy3() { grant(3); }
void Ca_VIP::buy4() { grant(4); }

// Needs the number of an existing VIP pack, since the pack is used unchecked. The desk puts the
// transaction id into the preferences before this runs and flushes after it, so the record has to
// be saved in here.
void Ca_VIP::grant(int n) {
    const ShopPack* pack = findShopPack(ShopPackKind::Vip, n);
    BaseInfo& info = sessionOf(*this).baseInfo;
    addVipDays(info, rules::vipDaysToAdd(info.vipLeftTime, pack->vipDays), sessionOf(*this).clock().now());
    // Set from the new day count, so it must follow addVipDays; before it, a first purchase would
    // still count as no VIP.
    sessionOf(*this).isVIP = info.vipLeftTime > 0;
    rules::applyGrant(info, rules::packGrant(*pack));
    saveBaseInfo(info);
    if (tips) tips->showTips("Purchase sucess", true);
    if (SoundManager* s = soundOf(*this)) s->PlaySound("souyin", false);
    sendOrderRequest(n, pack->price, "vip" + std::to_string(n), 1);
}

void Ca_VIP::buyFail() {
    if (tips) tips->showTips("fail", false);
}

void Ca_VIP::sendOrderRequest(int num, double money, const std::string& payId, int state) {
    if (desk_) desk_->sendOrder(vipOrderItem(num), money, payId, state);
}

void Ca_VIP::startDayWatch() {
    // The starting date is remembered first, so the first tick does nothing unless the date has
    // changed since.
    watchedDay_ = sessionOf(*this).clock().now();
    context().timers->start(kDayWatchTimer, 1.0, life_.guard([this] { dayWatch(); }));
}

void Ca_VIP::dayWatch() {
    const LocalDateTime now = sessionOf(*this).clock().now();
    // Compares dates and not elapsed time: 23:59:59 to 00:00:00 triggers a recount, and so does a
    // clock set back to another day.
    if (now.sameDate(watchedDay_)) return;
    watchedDay_ = now;
    BaseInfo& info = sessionOf(*this).baseInfo;
    const bool changed = refreshVipLeftTime(info, now);
    sessionOf(*this).isVIP = info.vipLeftTime > 0;
    if (changed) saveBaseInfo(info);
}

}  // namespace lollan
