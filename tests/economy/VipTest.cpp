// The VIP packs: an opened order on the button, the grant with its completed order,
// days that add up and run out at midnight while the game runs.
#include "economy/EconomyFixture.h"

namespace lollan::testing {
namespace {

using Outcome = ScriptedPurchaseService::Outcome;

class Vip : public EconomyFixture {
protected:
    Vip() { session.dataURL = "http://game.test"; }
};

// Every pack is bought through its own button, then checked in the player, in the stored copy of
// the player and in the orders that were sent.
TEST_F(Vip, EachPackGivesItsDaysDiamondsAndPropsAndReportsOpenedThenGranted) {
    const struct {
        int n;
        double money;
        int days, diamonds, props;
    } packs[] = {{1, 4.9, 7, 300, 2}, {2, 9.9, 30, 720, 4}, {3, 49.9, 180, 500, 10}, {4, 79.9, 365, 12000, 30}};
    show("Ca_VIP");
    for (const auto& p : packs) {
        SCOPED_TRACE(p.n);
        // Days add up across purchases, so they are cleared before each pack. Otherwise the second
        // would show 7 + 30 = 37 days instead of 30. Diamonds and props are not cleared but
        // compared with the copy taken below.
        player().vipEndDate.reset();
        player().vipLeftTime = 0;
        // Drops the requests of the pack before, so that the order count below covers this
        // purchase alone.
        http->urls.clear();
        const BaseInfo before = player();
        purchases.outcomes.push_back(Outcome::Purchased);
        tap("Canvas/Ca_VIP/Panel/Items/Item" + std::to_string(p.n));
        step();
        EXPECT_EQ(player().vipLeftTime, p.days);
        EXPECT_EQ(player().diamond, before.diamond + p.diamonds);
        EXPECT_EQ(player().addTime_Prop, before.addTime_Prop + p.props);
        EXPECT_EQ(player().sign_Prop, before.sign_Prop + p.props);
        EXPECT_EQ(storedPlayer()["vipLeftTime"], p.days);
        const std::string item = "VIP" + std::to_string(p.n), payID = "vip" + std::to_string(p.n);
        ASSERT_EQ(orders().size(), 2u);
        // The state doubles as the index: the order at 0 was sent with state 0 when the purchase
        // opened, the one at 1 with state 1 after the grant. The other fields must be the same in
        // both.
        for (int state : {0, 1}) {
            EXPECT_EQ(orders()[std::size_t(state)], (nlohmann::json{{"userId", player().userID},
                                                                    {"item", item},
                                                                    {"money", p.money},
                                                                    {"payID", payID},
                                                                    {"payway", "test"},
                                                                    {"state", state}}));
        }
        EXPECT_EQ(toasts().back().text, "Purchase success");
    }
    // The third pack gives fewer diamonds than the second.
    EXPECT_LT(packs[2].diamonds, packs[1].diamonds);
}

TEST_F(Vip, PackOneTwiceGivesFourteenDaysAndTwiceTheBundle) {
    show("Ca_VIP");
    const BaseInfo before = player();
    // One outcome is queued for each tap. The second purchase extends the first: 7 + 7 = 14 days,
    // 2 * 300 = 600 diamonds and 2 * 2 = 4 of each prop.
    purchases.outcomes = {Outcome::Purchased, Outcome::Purchased};
    tap("Canvas/Ca_VIP/Panel/Items/Item1");
    tap("Canvas/Ca_VIP/Panel/Items/Item1");
    EXPECT_EQ(player().vipLeftTime, 14);
    EXPECT_EQ(player().diamond, before.diamond + 600);
    EXPECT_EQ(player().addTime_Prop, before.addTime_Prop + 4);
    EXPECT_EQ(player().sign_Prop, before.sign_Prop + 4);
    EXPECT_EQ(text("Canvas/Ca_VIP/Panel/daysTxt"), "VIP: 14 days left");
    EXPECT_TRUE(session.isVIP);
}

TEST_F(Vip, ACancelledPurchaseLeavesOnlyTheOpenedOrderAndGrantsNothing) {
    show("Ca_VIP");
    const BaseInfo before = player();
    purchases.outcomes.push_back(Outcome::Cancelled);
    tap("Canvas/Ca_VIP/Panel/Items/Item2");
    step();
    EXPECT_EQ(player().vipLeftTime, 0);
    EXPECT_EQ(player().diamond, before.diamond);
    // The opening order goes out before the outcome is known, so a cancelled purchase still leaves
    // it behind, and no order with state 1 may follow.
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(orders()[0]["state"], 0);
    EXPECT_EQ(orders()[0]["payID"], "vip2");
    EXPECT_EQ(toasts().back().text, "fail");
}

TEST_F(Vip, DaysRunOutAtMidnightWhileTheGameRunsAndTheSyncSendsTheEndDate) {
    // One minute before midnight, seven days reach across the year's end to January 6 at 00:00,
    // which is the end date the sync must send.
    clock.set(LocalDateTime{2026, 12, 30, 23, 59, 0});
    show("Ca_VIP");
    purchases.outcomes.push_back(Outcome::Purchased);
    tap("Canvas/Ca_VIP/Panel/Items/Item1");
    ASSERT_EQ(player().vipLeftTime, 7);
    // Without this the sync found below could be one the purchase caused, not the one from
    // midnight.
    http->urls.clear();

    clock.set(LocalDateTime{2026, 12, 31, 0, 0, 10});
    // Setting the clock does not run the game. These frames let it notice the new date, and from
    // December 31 to January 6 leaves 6 days.
    seconds(1.5);
    EXPECT_EQ(player().vipLeftTime, 6);
    EXPECT_EQ(storedPlayer()["vipLeftTime"], 6);
    EXPECT_EQ(text("Canvas/Ca_VIP/Panel/daysTxt"), "VIP: 6 days left");
    const auto syncs = sent(USER_SYNC_PATH);
    ASSERT_FALSE(syncs.empty());
    EXPECT_EQ(syncs.back()["vip"], "01/06/2027 00:00:00");

    // One second past the end date the days reach 0, the VIP flag falls and the sync sends an
    // empty date.
    clock.set(LocalDateTime{2027, 1, 6, 0, 0, 1});
    seconds(1.5);
    EXPECT_EQ(player().vipLeftTime, 0);
    EXPECT_FALSE(session.isVIP);
    EXPECT_EQ(sent(USER_SYNC_PATH).back()["vip"], "");
    // A quiet day changes nothing and saves nothing.
    const auto count = http->urls.size();
    // The clock still stands on the same day, so two more seconds of frames must add no request.
    seconds(2);
    EXPECT_EQ(http->urls.size(), count);
}

}  // namespace
}  // namespace lollan::testing
