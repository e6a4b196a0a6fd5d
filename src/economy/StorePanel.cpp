/*
 * Runs the store's offers by the number in each button's name: buyItem hands a diamond pack to the
 * purchase desk, a prop to the diamond rules and an ad offer to the ad helper. What was bought
 * with money comes back through buy1000, buy3600 or buy10000, and an ad offer comes back through
 * grantOffer, so the tap only starts these two. Each grant changes the session's record first and
 * saves it after. The day's ad uses are kept apart from that record, in a preference entry read
 * anew whenever a label or the limit needs it.
 */
#include "economy/StorePanel.h"

#include <limits>

#include "economy/AdOfferUses.h"
#include "economy/PurchaseDesk.h"
#include "economy/ShopPacks.h"
#include "economy/ads/RewardedAds.h"
#include "net/GameServerApi.h"
#include "net/SentRequests.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/time/Clock.h"
#include "platform/core/widgets/Text.h"
#include "rules/PropPrices.h"
#include "state/Develop.h"
#include "ui/LabelText.h"
#include "ui/SoundManager.h"
#include "ui/WalletBar.h"
#include "ui/toast/Toast.h"

namespace lollan {
namespace {

constexpr const char* kOffersGone = "That's all for today. More free props tomorrow!";
constexpr const char* kTooFewDiamonds = "Not enough diamonds!";

void playPurchased(const Component& from) {
    if (SoundManager* s = soundOf(from)) s->PlaySound("souyin", false);
}

}  // namespace

const ComponentFields<StorePanel>& StorePanel::fields() {
    // Built on the first call and shared by every panel. The names count from 1 and the array
    // slots from 0, so "point1" fills points[0].
    static const ComponentFields<StorePanel> list([](auto& f) {
        f.node("backBtn", &StorePanel::backBtn);
        listWalletBar(f);
        f.node("point1", &StorePanel::points, 0);
        f.node("img1", &StorePanel::imgs, 0);
        f.node("point2", &StorePanel::points, 1);
        f.node("img2", &StorePanel::imgs, 1);
        f.node("point3", &StorePanel::points, 2);
        f.node("img3", &StorePanel::imgs, 2);
        f.node("point4", &StorePanel::points, 3);
        f.node("img4", &StorePanel::imgs, 3);
        f.node("restoreBtn", &StorePanel::restoreBtn);
        f.node("items", &StorePanel::items);
        f.component("tips", &StorePanel::tips);
        f.component("adHelp", &StorePanel::adHelp);
    });
    return list;
}

void StorePanel::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    showWalletBar(baseInfo);
    showAmounts();
}

void StorePanel::showAmounts() {
    for (Node* item : items) {
        const auto type = item ? offerNumber(item->name(), "item") : std::nullopt;
        if (!type) continue;
        // Items count from 1 and diamond packs from 0: item1 shows pack 0. A number that is no
        // diamond pack is tried as a prop sold for diamonds, then as an ad offer, and otherwise
        // keeps the label it has.
        if (const ShopPack* pack = findShopPack(ShopPackKind::Diamonds, *type - 1)) {
            setLabelAt(item, nodes::amount, std::to_string(pack->diamonds));
            setLabelAt(item, nodes::packPrice, packPriceLabel(*pack));
        } else if (const rules::PropPrice* prop = rules::propPriceOfItem(*type)) {
            setLabelAt(item, nodes::offerTitle, prop->title);
            setLabelAt(item, nodes::packPrice, rules::propPriceLabel(prop->kind));
        } else if (isAdOffer(*type)) {
            setLabelAt(item, nodes::offerLabel, rules::adOfferLabel(offerUsesToday(*type)));
        }
    }
    setLabelAt(node(), nodes::storeVipLine, vipBonusLine());
}

void StorePanel::onShow() {
    PanelBase::onShow();
    const int theme = curBaseInfo->theme;
    // isLand has to come first, because the theme is used as an index into themeGreeted right
    // after it.
    if (Session::isLand(theme) && curBaseInfo->themeGreeted[std::size_t(theme)] && adHelp) adHelp->ShowBannerAd(false);
    if (SoundManager* s = soundOf(*this)) {
        // Remembered only when something other than "shop" is playing. Showing the store again
        // while its own music runs would otherwise store "shop" as the music to go back to.
        if (s->curPlayMusicID != "shop") musicBefore_ = s->curPlayMusicID;
        s->PlayMusic("shop");
    }
}

void StorePanel::onHide() {
    if (adHelp) adHelp->HideBannerAd();
    // Leaving the store leaves its music behind.
    SoundManager* s = soundOf(*this);
    // Music that was switched by something else while the store was open is left playing, and so
    // is "shop" when no earlier music was noted.
    if (s && s->curPlayMusicID == "shop" && !musicBefore_.empty()) s->PlayMusic(musicBefore_);
}

void StorePanel::start() {
    bindClick(restoreBtn, [this] {
        logOf(*this).info("restoreBtn撤销事件");
        if (desk_) desk_->restore(tips);
    });
    if (backBtn) {
        Develop::AddEventTrigger(*backBtn, [this] {
            logOf(*this).info("storyBtn点击事件");
            hideSelf();
            // Leaving by this button also ends the pause kept in the record; hideSelf is called
            // before it.
            sessionOf(*this).baseInfo->isPausing = false;
            playBack();
        });
    }
    bindOverlay(HP, nodes::lives);
    bindOverlay(Diamond, nodes::store);
    for (Node* dot : points) {
        if (dot) Develop::AddEventTrigger(*dot, [this, dot] { clickPoint(*dot); });
    }
    initItems();
}

void StorePanel::initItems() {
    for (Node* item : items) {
        if (!item) continue;
        const auto type = offerNumber(item->name(), "item");
        if (!type) {
            // The button stays without a click handler, and the loop goes on with the others.
            logOf(*this).error("Ca_Store: the offer button \"" + item->path() + "\" has no offer number in its name");
            continue;
        }
        // The number is copied into the handler, since the optional it came from is gone by the
        // time of the tap.
        Develop::AddEventTrigger(*item, [this, type = *type] {
            buyItem(type);
            playClick();
        });
    }
}

// Sends a tapped offer down one of three ways, by its number. Packs and ad offers are only started
// here and the record is saved as it stands; their grants save again when they arrive. A prop
// returns early because buyProp does its own saving, and an ad offer with no uses left returns
// without a save.
void StorePanel::buyItem(int type) {
    if (type >= 1 && type <= 3) {
        // Item 1, 2 or 3 becomes pack index 0, 1 or 2, the same indexes that buy1000, buy3600 and
        // buy10000 grant.
        const ShopPack* pack = findShopPack(ShopPackKind::Diamonds, type - 1);
        if (desk_ && pack) desk_->buy(pack->name);
        else logOf(*this).error("Ca_Store: no purchase desk; the pack cannot be bought");
    } else if (const rules::PropPrice* prop = rules::propPriceOfItem(type)) {
        buyProp(prop->kind);
        return;
    } else if (isAdOffer(type) && adHelp) {
        // Everyone's offers end for the day, VIP too: theirs come without the video.
        if (rules::adOffersLeft(offerUsesToday(type)) == 0) {
            // The limit is checked before the ad begins. grantOffer counts a use without checking
            // it again, so another caller would have to ask adOffersLeft first.
            if (tips) tips->showTips(kOffersGone, false);
            return;
        }
        adHelp->OnAdTap(life_.guard([this, type] { grantOffer(type); }), nullptr);
    }
    saveBaseInfo(sessionOf(*this).baseInfo);
}

bool StorePanel::isAdOffer(int type) {
    for (const rules::AdOffer& o : rules::adOffers()) {
        if (o.item == type) return true;
    }
    return false;
}

void StorePanel::buyProp(rules::PropKind kind) {
    BaseInfo& info = sessionOf(*this).baseInfo;
    // The rules take the diamonds and give the prop in one call. On too few diamonds the method
    // leaves before the save and the success toast.
    if (rules::buyProp(info, kind) == rules::PropPurchase::TooFewDiamonds) {
        if (tips) tips->showTips(kTooFewDiamonds, false);
        return;
    }
    saveBaseInfo(info);
    playPurchased(*this);
    if (tips) tips->showTips(std::string(rules::propPrice(kind).title), true);
}

// Gives the uses stored so far. Without preferences or without an entry the result is empty, which
// stands for no uses yet; a damaged entry is logged and its readable counts still hold.
AdOfferUses StorePanel::offerUses() const {
    Preferences* prefs = sessionOf(*this).preferences();
    const auto text = prefs ? prefs->find(kAdOfferUsesKey) : std::nullopt;
    if (!text) return {};
    AdOfferUses uses = readAdOfferUses(*text);
    if (!uses.damage.empty())
        logOf(*this).error("Ca_Store: today's offer counts do not read (" + uses.damage +
                           "); what still reads is used");
    return uses;
}

int StorePanel::offerUsesToday(int type) const { return usesOn(offerUses(), type, sessionOf(*this).clock().now()); }

// Runs when the ad helper calls back. The new count is set before the record is saved, and
// showAmounts comes last because it reads that count back for the button's label: called any
// earlier, it would still show the old number.
void StorePanel::grantOffer(int type) {
    BaseInfo& info = sessionOf(*this).baseInfo;
    // Counted in the same write as the grant.
    if (Preferences* prefs = sessionOf(*this).preferences())
        prefs->set(kAdOfferUsesKey, adOfferUsesText(withUse(offerUses(), type, sessionOf(*this).clock().now())));
    const rules::AdOffer& offer = rules::adOffer(type);
    rules::applyGrant(info, rules::adOfferGrant(offer));
    if (offer.kind == rules::AdOfferKind::WheelSpin) {
        // The wheel may be opened again at once.
        info.wheelLeftTime = 0;
        // Adding stops at the largest int instead of overflowing.
        info.wheelNums = rules::addCapped(info.wheelNums, 1, std::numeric_limits<int>::max());
    }
    playPurchased(*this);
    if (tips) tips->showTips(offer.toast, true);
    saveBaseInfo(info);
    showAmounts();
}

void StorePanel::buy1000() { grantPack(0); }
void StorePanel::buy3600() { grantPack(1); }
void StorePanel::buy10000() { grantPack(2); }

// Gives pack 0, 1 or 2 to the record. The pack must exist, because the result of findShopPack is
// used at once. The record is saved before the toast and the order report, so both speak of a
// grant already handed to the save.
void StorePanel::grantPack(int pack) {
    const ShopPack* p = findShopPack(ShopPackKind::Diamonds, pack);
    ErrorType = pack;
    BaseInfo& info = sessionOf(*this).baseInfo;
    rules::applyGrant(info, rules::packGrant(*p));
    saveBaseInfo(info);
    playPurchased(*this);
    if (tips) tips->showTips("Purchase success", true);
    sendOrderRequest(p->diamonds, p->price, "", 1);
}

// The player sees the failure whatever the number is, but ErrorType and the order report need a
// known pack. The order carries the pack's own amount and price with state 0.
void StorePanel::buyFail(int pack) {
    if (tips) tips->showTips("fail", false);
    const ShopPack* p = findShopPack(ShopPackKind::Diamonds, pack);
    if (!p) return;
    ErrorType = pack;
    sendOrderRequest(p->diamonds, p->price, "", 0);
}

// Clears every mark and picture first and then turns on the pair of the tapped dot, so one picture
// is left showing whichever was active before.
void StorePanel::clickPoint(Node& dot) {
    playClick();
    for (Node* p : points) {
        if (Node* mark = p ? p->findChild(nodes::image) : nullptr) mark->setActive(false);
    }
    for (Node* img : imgs) {
        if (img) img->setActive(false);
    }
    std::string number = dot.name();
    // The dot "p3" leaves "3", which is added to the picture's base path to find the third
    // picture.
    std::erase(number, 'p');
    if (Node* picture = node()->find(nodes::storePicture + number)) picture->setActive(true);
    if (Node* mark = dot.findChild(nodes::image)) mark->setActive(true);
}

void StorePanel::sendOrderRequest(int num, double money, const std::string& payId, int state) {
    if (desk_) desk_->sendOrder(diamondOrderItem(num), money, payId, state);
}

void StorePanel::registerAutomation(AutomationRegistry& registry) {
    registry.addDumpSection("orders", [this] {
        return nlohmann::ordered_json{
            {"orders", sentRequests(networkOf(*this), ORDER_PATH, queryName(ORDER_PATH))},
            {"cashOuts", sentRequests(networkOf(*this), CASH_OUT_PATH, queryName(CASH_OUT_PATH))}};
    });
    // Without a desk this section is a JSON null.
    registry.addDumpSection("purchases", [this] { return desk_ ? desk_->dump() : nlohmann::ordered_json(); });
}

}  // namespace lollan
