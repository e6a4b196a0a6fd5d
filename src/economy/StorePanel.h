#pragma once
// StorePanel: the store. Three diamond packs bought with money through the purchase desk
// (item1 to item3), four props given for a rewarded ad (item4 time prop, item5 hint
// prop, item6 a life, item7 a wheel spin that also ends the wheel's cooldown), each at
// most five times a calendar day (the button shows what is left), the time and hint
// props sold for diamonds (item8, item9, prices from the rules), a
// picture carousel switched by four dots, and restore. It shows the banner ad while
// open (once the land's opening dialogue has been seen), plays "shop" and gives the
// music back when it closes.
//
// The pack grants (buy1000, buy3600, buy10000) are called by the desk when the store
// delivers a purchase, also while the panel is hidden or was never shown: they change
// the global player record. Every pack granted or failed is reported as an order
// (state 1 granted, 0 failed), carrying the service's payway.
//
// Script dump sections: "orders" (the orders and cash-out requests sent to the game
// server, decoded) and "purchases" (the desk's pending and granted transactions).
#include <array>
#include <string>
#include <vector>

#include "platform/core/Automation.h"
#include "platform/core/LifeToken.h"
#include "rules/PropPrices.h"
#include "ui/PanelBase.h"
#include "ui/WalletBar.h"

namespace lollan {

struct AdOfferUses;
class RewardedAds;
class Toast;
class ComponentRegistry;
class PurchaseDesk;
class Text;

class StorePanel : public ComponentBase<StorePanel, PanelBase>, public WalletBar, public IAutomationProvider {
public:
    Node* backBtn = nullptr;
    std::array<Node*, 4> points{};  // point1 to point4, the dots p1 to p4
    std::array<Node*, 4> imgs{};    // img1 to img4
    Node* restoreBtn = nullptr;
    std::vector<Node*> items;
    Toast* tips = nullptr;
    RewardedAds* adHelp = nullptr;
    int ErrorType = 0;

    explicit StorePanel(PurchaseDesk* desk = nullptr) : desk_(desk) {}

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    bool showsChange(const SaveChange& change) const override { return recordChanged(change, {"hp", "diamond"}); }
    void onShow() override;
    void onHide() override;
    void start() override;
    static const ComponentFields<StorePanel>& fields();
    void registerAutomation(AutomationRegistry& registry) override;

    void initItems();
    void buyItem(int type);
    void buy1000();
    void buy3600();
    void buy10000();
    // The purchase of the pack of ErrorType value `pack` failed.
    void buyFail(int pack);
    void clickPoint(Node& dot);
    void sendOrderRequest(int num, double money, const std::string& payId, int state);

private:
    void grantPack(int pack);
    void grantOffer(int type);
    void buyProp(rules::PropKind kind);
    static bool isAdOffer(int type);
    AdOfferUses offerUses() const;
    int offerUsesToday(int type) const;
    // The packs' amounts and prices, from the rules.
    void showAmounts();

    PurchaseDesk* desk_ = nullptr;
    std::string musicBefore_;
    LifeToken life_;  // an ad may end after the panel is gone
};

}  // namespace lollan
