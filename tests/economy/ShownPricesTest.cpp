// The store's and the VIP panel's amounts and prices are the rules' own: each label is
// written over when the panel opens, so a stale scene text never reaches the player;
// and a grant on a nearly full counter stops at its ceiling instead of wrapping.
#include <limits>

#include "economy/EconomyFixture.h"
#include "rules/DailyTrack.h"
#include "rules/Labels.h"
#include "rules/LivesRefill.h"
#include "rules/ShopPacks.h"

namespace lollan::testing {
namespace {

using Outcome = ScriptedPurchaseService::Outcome;

// Puts a marker text into labels while their panel is still closed, opens the panel through show()
// and compares the labels with values read from the pack tables and rule constants. A changed
// price therefore passes here, while a label left alone or tied to the wrong pack fails. The last
// test buys packs through queued purchase outcomes to check the sums at the top of the int range.
class ShownPrices : public EconomyFixture {
protected:
    ShownPrices() { session.dataURL = "http://game.test"; }
    // Writes over a label so that only the panel can put the right text back.
    void stale(const std::string& path) { node(path)->getComponent<Text>()->setText("stale"); }
};

TEST_F(ShownPrices, EachDiamondPackShowsItsAmountAndPrice) {
    for (int n = 1; n <= 3; ++n) {
        const std::string item = "Canvas/Ca_Store/Ca_storeItems/item" + std::to_string(n);
        stale(item + "/Amount");
        stale(item + "/Price/Label");
    }
    stale("Canvas/Ca_Store/ImageAdv/Image2/Line");
    // Every marker must be in place before this call, since opening the panel is what rewrites the
    // labels.
    show("Ca_Store");
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // Diamond packs are looked up from 0, so item1 is index 0 and item3 is index 2.
        const ShopPack* pack = findShopPack(ShopPackKind::Diamonds, n - 1);
        ASSERT_NE(pack, nullptr);
        const std::string item = "Canvas/Ca_Store/Ca_storeItems/item" + std::to_string(n);
        EXPECT_EQ(text(item + "/Amount"), std::to_string(pack->diamonds));
        EXPECT_EQ(text(item + "/Price/Label"), packPriceLabel(*pack));
    }
    EXPECT_EQ(text("Canvas/Ca_Store/ImageAdv/Image2/Line"),
              std::to_string(rules::kVipSignInBonus) + " extra diamonds with every daily gift");
}

TEST_F(ShownPrices, EachVipPackShowsItsDiamondsPropsAndPrice) {
    const char* parts[] = {"/Days", "/Diamonds/Amount", "/Time/Amount", "/Hint/Amount", "/Price/Label"};
    for (int n = 1; n <= 4; ++n) {
        for (const char* part : parts) stale("Canvas/Ca_VIP/Panel/Items/Item" + std::to_string(n) + part);
    }
    stale("Canvas/Ca_VIP/Panel/Perks/Perk1");
    stale("Canvas/Ca_VIP/Panel/Perks/Perk2");
    show("Ca_VIP");
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // VIP packs are looked up by the item number itself, 1 to 4, unlike the diamond packs,
        // which start at 0.
        const ShopPack* pack = findShopPack(ShopPackKind::Vip, n);
        ASSERT_NE(pack, nullptr);
        const std::string item = "Canvas/Ca_VIP/Panel/Items/Item" + std::to_string(n);
        EXPECT_EQ(text(item + "/Diamonds/Amount"), rules::amountLabel(pack->diamonds));
        EXPECT_EQ(text(item + "/Time/Amount"), rules::amountLabel(pack->timeProps));
        EXPECT_EQ(text(item + "/Hint/Amount"), rules::amountLabel(pack->hintProps));
        EXPECT_EQ(text(item + "/Price/Label"), packPriceLabel(*pack));
        EXPECT_EQ(text(item + "/Days"), std::to_string(pack->vipDays) + " DAYS");
    }
    EXPECT_EQ(text("Canvas/Ca_VIP/Panel/Perks/Perk1"),
              "• " + std::to_string(rules::kVipSignInBonus) + " extra diamonds with every daily gift");
    EXPECT_EQ(text("Canvas/Ca_VIP/Panel/Perks/Perk2"), "• Lives refill to " + std::to_string(rules::kLivesVipFull) +
                                                           " instead of " + std::to_string(rules::kLivesFull));
}

TEST_F(ShownPrices, APackOnANearlyFullCounterStopsAtItsCeiling) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // This is 647 below the largest int, so the 1000 diamonds of item1 do not fit and the sum has
    // to stop at kMax.
    player().diamond = 2147483000;
    show("Ca_Store");
    purchases.outcomes.push_back(Outcome::Purchased);
    tap("Canvas/Ca_Store/Ca_storeItems/item1");
    step();
    EXPECT_EQ(player().diamond, kMax);
    EXPECT_EQ(storedPlayer()["diamond"], kMax);

    // One counter has room for a single prop and the other for none, so a single purchase meets
    // both edges of the ceiling.
    player().addTime_Prop = kMax - 1;
    player().sign_Prop = kMax;
    show("Ca_VIP");
    purchases.outcomes.push_back(Outcome::Purchased);
    tap("Canvas/Ca_VIP/Panel/Items/Item4");
    step();
    EXPECT_EQ(player().diamond, kMax);
    EXPECT_EQ(player().addTime_Prop, kMax);
    EXPECT_EQ(player().sign_Prop, kMax);
    // The days arrive in full although the pack's other grants were cut short by their ceilings.
    EXPECT_EQ(player().vipLeftTime, 365);
}

}  // namespace
}  // namespace lollan::testing
