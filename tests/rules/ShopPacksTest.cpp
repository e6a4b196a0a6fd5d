/*
 * Checks what the shop sells and gives away: packs bought with money, ad offers with their daily
 * limit, and props bought with diamonds. Packs and ad offers are turned into a Grant, while
 * buyProp changes the player's BaseInfo in place. The lookups return pointers, with null for
 * something that is not on offer.
 */
#include "rules/ShopPacks.h"

#include <gtest/gtest.h>

#include "rules/Labels.h"
#include "rules/PropPrices.h"

namespace lollan::rules {
namespace {

TEST(ShopPacks, EachPackIsFoundByNameAndByNumberWithItsTitleAndPrice) {
    struct Case {
        const char* name;
        ShopPackKind kind;
        int number;
        const char* title;
        const char* price;
        Grant grant;
        int vipDays;
    };
    // Diamond packs are numbered from 0 and VIP packs from 1. A VIP pack grants diamonds and props
    // as well as its days, which are kept outside the Grant.
    const Case cases[] = {
        {"buy1000", ShopPackKind::Diamonds, 0, "1000 diamonds", "$9.90", {1000, 0, 0, 0, 0}, 0},
        {"buy3600", ShopPackKind::Diamonds, 1, "3600 diamonds", "$24.90", {3600, 0, 0, 0, 0}, 0},
        {"buy10000", ShopPackKind::Diamonds, 2, "10000 diamonds", "$48.00", {10000, 0, 0, 0, 0}, 0},
        {"vip1", ShopPackKind::Vip, 1, "VIP for 7 days", "$4.90", {300, 0, 2, 2, 0}, 7},
        {"vip2", ShopPackKind::Vip, 2, "VIP for 30 days", "$9.90", {720, 0, 4, 4, 0}, 30},
        {"vip3", ShopPackKind::Vip, 3, "VIP for 180 days", "$49.90", {500, 0, 10, 10, 0}, 180},
        {"vip4", ShopPackKind::Vip, 4, "VIP for 365 days", "$79.90", {12000, 0, 30, 30, 0}, 365},
    };
    for (const Case& c : cases) {
        const ShopPack* byName = findShopPack(c.name);
        // The lines below dereference byName, so a missing pack has to end the test here.
        ASSERT_NE(byName, nullptr) << c.name;
        // Addresses are compared: both lookups must reach the same entry, not an equal copy.
        EXPECT_EQ(findShopPack(c.kind, c.number), byName) << c.name;
        EXPECT_EQ(packTitle(*byName), c.title);
        EXPECT_EQ(packPriceLabel(*byName), c.price);
        EXPECT_EQ(packGrant(*byName), c.grant) << c.name;
        EXPECT_EQ(byName->vipDays, c.vipDays) << c.name;
    }
    EXPECT_EQ(findShopPack("buy999"), nullptr);
    // 0 and 3 lie just outside the numbers in use for their kinds.
    EXPECT_EQ(findShopPack(ShopPackKind::Vip, 0), nullptr);
    EXPECT_EQ(findShopPack(ShopPackKind::Diamonds, 3), nullptr);
}

TEST(ShopPacks, PricesReadAsDollarsAndCents) {
    struct Case {
        double dollars;
        const char* label;
    };
    // 0.999 rounds up to a whole dollar, and 1234.5 gets no thousands separator.
    const Case cases[] = {{9.9, "$9.90"}, {48, "$48.00"}, {0.05, "$0.05"}, {0.999, "$1.00"}, {1234.5, "$1234.50"}};
    for (const Case& c : cases) EXPECT_EQ(priceLabel(c.dollars), c.label) << c.dollars;
}

TEST(ShopPacks, EachAdOfferGivesOneOfItsKind) {
    struct Case {
        int item;
        AdOfferKind kind;
        Grant grant;
    };
    // Items 7 and 9 both lead to a wheel spin, whose own grant is empty.
    const Case cases[] = {{4, AdOfferKind::TimeProp, {0, 0, 1, 0, 0}},
                          {5, AdOfferKind::HintProp, {0, 0, 0, 1, 0}},
                          {6, AdOfferKind::Life, {0, 0, 0, 0, 1}},
                          {7, AdOfferKind::WheelSpin, {}},
                          {9, AdOfferKind::WheelSpin, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(adOffer(c.item).kind, c.kind) << c.item;
        EXPECT_EQ(adOfferGrant(adOffer(c.item)), c.grant) << c.item;
    }
}

}  // namespace
}  // namespace lollan::rules

namespace lollan::rules {
namespace {

TEST(AdOfferLimit, TheButtonCountsDownTheDaysFiveAndThenSaysTomorrow) {
    // A count outside the day's five is clamped: -1 leaves 5 and 99 leaves 0, not -94.
    const struct {
        int used;
        int left;
        // The label follows the clamped count, so it does not show a negative or more than five.
        const char* label;
    } cases[] = {{-1, 5, "FREE 5/5"}, {0, 5, "FREE 5/5"}, {1, 4, "FREE 4/5"},
                 {4, 1, "FREE 1/5"},  {5, 0, "TOMORROW"}, {99, 0, "TOMORROW"}};
    for (const auto& c : cases) {
        EXPECT_EQ(adOffersLeft(c.used), c.left) << c.used;
        EXPECT_EQ(adOfferLabel(c.used), c.label) << c.used;
    }
}

TEST(PropPrices, ABuyTakesThePriceAndAddsOnePropOrChangesNothing) {
    // The loop reads the price table itself, so a changed price needs no edit here. It must go by
    // reference, because the next line compares the entry's address.
    for (const PropPrice& p : propPrices()) {
        EXPECT_EQ(propPriceOfItem(p.item), &p);
        EXPECT_GT(p.diamonds, 0);
        EXPECT_EQ(propPriceLabel(p.kind), std::to_string(p.diamonds));
        BaseInfo info;
        // The 7 left over after the first buy has to be less than the price, or the second buy
        // would not be refused.
        info.diamond = p.diamonds + 7;
        const int time = info.addTime_Prop, hint = info.sign_Prop;
        EXPECT_EQ(buyProp(info, p.kind), PropPurchase::Done);
        EXPECT_EQ(info.diamond, 7);
        // The comparison counts as 1 for the prop bought and 0 for the other, so the counter that
        // should not move is checked too.
        EXPECT_EQ(info.addTime_Prop, time + (p.kind == PropKind::Time));
        EXPECT_EQ(info.sign_Prop, hint + (p.kind == PropKind::Hint));
        EXPECT_EQ(buyProp(info, p.kind), PropPurchase::TooFewDiamonds);
        EXPECT_EQ(info.diamond, 7);
        EXPECT_EQ(info.addTime_Prop, time + (p.kind == PropKind::Time));
    }
    EXPECT_EQ(propPriceOfItem(4), nullptr) << "the video offers are not sold";
}

}  // namespace
}  // namespace lollan::rules
