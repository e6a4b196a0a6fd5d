// The random bonus: which menu presses it takes, the offer of 10 to 20 diamonds, and its
// plain and doubled grants, each at most once.
#include <gtest/gtest.h>

#include <set>

#include "rewards/RewardsFixture.h"

namespace lollan {
namespace {

struct Bonus : testing::RewardsFixture {
    void always() { bonus->random10 = {{1, 1}}; }
    void never() { bonus->random10 = {{1, 0}}; }
    void open() {
        bonus->node()->setActive(true);
        step();
    }
};

TEST_F(Bonus, APressIsTakenOnlyWhenTheBonusCanReallyComeUp) {
    never();
    EXPECT_FALSE(bonus->showRandomRewardPanel());
    EXPECT_EQ(ads.shows, 0);

    // Drawn, and an ad is ready: the press is the bonus's, the panel follows the ad.
    always();
    EXPECT_TRUE(bonus->showRandomRewardPanel());
    ASSERT_TRUE(ads.showing);
    EXPECT_FALSE(bonus->node()->activeSelf());
    ads.finish();
    EXPECT_TRUE(bonus->node()->activeSelf());
    bonus->node()->setActive(false);

    // Drawn, no ad ready: the press goes on to its button, nothing comes up.
    ads.ready = false;
    EXPECT_FALSE(bonus->showRandomRewardPanel());
    EXPECT_FALSE(bonus->node()->activeSelf());

    // Ads off for this player: no ad, the panel at once.
    session.isShowAD = false;
    EXPECT_TRUE(bonus->showRandomRewardPanel());
    EXPECT_TRUE(bonus->node()->activeSelf());
}

TEST_F(Bonus, UnderAScriptItTakesNoPressUntilTheScriptAsks) {
    always();
    AutomationRegistry registry;
    bonus->registerAutomation(registry);
    EXPECT_FALSE(bonus->showRandomRewardPanel()) << "a script's menu taps do what they say";
    const auto* command = registry.command("random_bonus");
    ASSERT_NE(command, nullptr);
    struct NoDriver : AutomationDriver {
        Scene& scene() override { throw AutomationError("unused"); }
        void runFrames(int) override {}
        void press(Vec2) override {}
        void moveTo(Vec2) override {}
        void release(Vec2) override {}
    } driver;
    (*command)("drawn", driver);
    EXPECT_TRUE(bonus->showRandomRewardPanel());
    ads.finish();
    bonus->registerAutomation(registry);  // asked again before every line: the choice stays
    EXPECT_TRUE(bonus->showRandomRewardPanel());
    ads.finish();
    (*command)("never", driver);
    EXPECT_FALSE(bonus->showRandomRewardPanel());
    EXPECT_THROW((*command)("sometimes", driver), AutomationError);
}

TEST_F(Bonus, OneInTenPressesIsDrawn) {
    int taken = 0;
    for (int r = 0; r < 1000; ++r) {
        const RandomItem* row = Util::PickForDraw(bonus->random10, r);
        ASSERT_NE(row, nullptr);
        if (row->value == 1) ++taken;
    }
    EXPECT_EQ(taken, 100);
}

TEST_F(Bonus, OffersTenToTwentyDiamondsAndTheConfirmTakesThemOnce) {
    std::set<int> offered;
    for (int i = 0; i < 300; ++i) {
        open();
        ASSERT_GE(bonus->diamondNum, 10);
        ASSERT_LE(bonus->diamondNum, 20);
        EXPECT_EQ(bonus->giftNum->plainText(), "x" + std::to_string(bonus->diamondNum));
        offered.insert(bonus->diamondNum);
        bonus->node()->setActive(false);
    }
    EXPECT_EQ(offered.size(), 11u) << "every amount from 10 to 20 comes up";

    open();
    const int start = info().diamond, offer = bonus->diamondNum;
    Node* confirm = bonus->confirmBtn;
    tap(confirm);
    EXPECT_EQ(info().diamond, start + offer);
    EXPECT_EQ(stored()["diamond"], start + offer);
    EXPECT_FALSE(bonus->node()->activeSelf());
    EXPECT_FALSE(popup->lastGrant()->doubled);

    // Closing leaves the offer.
    open();
    tap(bonus->closeBtn);
    EXPECT_EQ(info().diamond, start + offer);
}

TEST_F(Bonus, TheAdDoublesTheOfferAndThePopupShowsIt) {
    open();
    const int start = info().diamond, offer = bonus->diamondNum;
    tap(bonus->movieBtn);
    ASSERT_TRUE(ads.showing);
    ads.finish();
    EXPECT_EQ(info().diamond, start + 2 * offer);
    ASSERT_TRUE(popup->node()->activeSelf());
    EXPECT_EQ(shownGifts(popup->gift), std::vector<std::string>{"gift1"});
    EXPECT_EQ(popup->numtxt->plainText(), "x" + std::to_string(2 * offer));
    EXPECT_TRUE(popup->lastGrant()->doubled);
    // The offer is spent: its confirm, still under the popup, grants nothing more.
    tap(bonus->confirmBtn);
    EXPECT_EQ(info().diamond, start + 2 * offer);
    seconds(2.1);
    EXPECT_FALSE(bonus->node()->activeSelf());
}

}  // namespace
}  // namespace lollan
