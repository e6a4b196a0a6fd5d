#pragma once
// VipPanel: the four VIP packs, bought with money through the purchase desk. A pack adds
// VIP days, diamonds, time props and hint props. Pressing a pack reports an opened
// order (state 0) and opens the purchase; its grant (buy1 to buy4, called by the desk
// when the store delivers it, shown or not) reports the completed order (state 1).
//
// VIP days are counted from the record's end date (state/VipDays.h); startDayWatch()
// recounts them whenever a new day begins while the game runs, and saves when that
// changed them.
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/core/time/LocalDateTime.h"
#include "ui/PanelBase.h"

namespace lollan {

class Toast;
class PurchaseDesk;
class Text;

class VipPanel : public ComponentBase<VipPanel, PanelBase> {
public:
    static constexpr const char* kDayWatchTimer = "vip_day_watch";

    Node* back = nullptr;
    Node* restoreBtn = nullptr;
    std::vector<Node*> items;  // "Item1" to "Item4"
    Toast* tips = nullptr;
    Text* daysTxt = nullptr;  // what VIP the player has now

    explicit VipPanel(PurchaseDesk* desk = nullptr) : desk_(desk) {}

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // The days left; the packs are the tables'.
    bool showsChange(const SaveChange& change) const override { return recordChanged(change, {"vipLeftTime"}); }
    void start() override;
    static const ComponentFields<VipPanel>& fields();

    // The pack button of pack n.
    void buyPack(int n);
    void buy1();
    void buy2();
    void buy3();
    void buy4();
    void buyFail();
    void sendOrderRequest(int num, double money, const std::string& payId, int state);

    // A one-second check of the date on game time, for as long as the panel lives.
    void startDayWatch();

private:
    void grant(int n);
    void dayWatch();
    // The packs' amounts and prices, from the rules.
    void showAmounts();

    PurchaseDesk* desk_ = nullptr;
    LocalDateTime watchedDay_{};
    LifeToken life_;
};

}  // namespace lollan
