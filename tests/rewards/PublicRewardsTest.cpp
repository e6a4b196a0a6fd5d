// The reward popup: which gift kind a difference of two records shows, how the popup
// fills its gift area, and that its follow-up runs exactly once and nothing under it
// can be tapped while it is up.
#include <gtest/gtest.h>

#include <fstream>

#include "rewards/RewardsFixture.h"

namespace lollan {
namespace {

using Kind = RewardPopup::giftType;

// Cases fill this by position, so {100, 0.5} is 100 diamonds and 0.5 cash, and trailing fields
// left out stay zero. A reordered field would silently change what each table row means.
struct Gain {
    int diamonds = 0;
    double cash = 0;
    int hints = 0;
    int times = 0;
};

// Works on a copy, so the caller's record is untouched and the two records differ by exactly the
// gain. That difference is what the popup code is given to work from.
BaseInfo after(const BaseInfo& before, const Gain& g) {
    BaseInfo b = before;
    b.diamond += g.diamonds;
    b.coin += g.cash;
    b.sign_Prop += g.hints;
    b.addTime_Prop += g.times;
    return b;
}

// Several rows gain more than one item at once, because the order of precedence shows only when
// kinds compete. Doubling is applied to the shown amounts: 100 diamonds and 0.5 cash become 200
// and 1.
TEST(GiftKinds, TheDifferenceOfTwoRecordsPicksOneKindByPrecedence) {
    struct Case {
        const char* what;
        Gain gain;
        bool isDouble, isKey;
        Kind kind;
        // The meaning of each slot depends on the kind: MONEY_DIAMOND holds cash first and then
        // diamonds, while GROUP starts with diamonds. Unused slots are zero. The KEY rows expect 2
        // whether or not the gift is doubled.
        std::array<double, 3> amounts;
    };
    const std::vector<Case> cases = {
        {"cash only", {0, 0.5}, false, false, Kind::MONEY, {0.5, 0, 0}},
        {"cash only, doubled", {0, 0.5}, true, false, Kind::MONEY, {1, 0, 0}},
        {"boss: diamonds and cash", {100, 0.5}, false, false, Kind::MONEY_DIAMOND, {0.5, 100, 0}},
        {"boss doubled", {100, 0.5}, true, false, Kind::MONEY_DIAMOND, {1, 200, 0}},
        {"day 7: all three items", {300, 0, 2, 2}, false, false, Kind::GROUP, {300, 2, 2}},
        {"time props outrank diamonds", {120, 0, 0, 3}, false, false, Kind::CLOCK, {3, 0, 0}},
        {"hint props outrank diamonds", {120, 0, 2, 0}, false, false, Kind::SIGN, {2, 0, 0}},
        {"time outranks hints when diamonds are missing", {0, 0, 1, 1}, false, false, Kind::CLOCK, {1, 0, 0}},
        {"diamonds alone", {150}, false, false, Kind::DIAMOND, {150, 0, 0}},
        {"the level skip alone", {}, false, true, Kind::KEY, {2, 0, 0}},
        {"the level skip outranks items", {40, 0, 0, 1}, true, true, Kind::KEY, {2, 0, 0}},
        {"cash outranks the level skip", {40, 0.5}, true, true, Kind::MONEY_DIAMOND, {1, 80, 0}},
    };
    const BaseInfo before(LocalDateTime{2026, 1, 1, 9, 0, 0});
    for (const auto& c : cases) {
        const auto gift = RewardPopup::giftFor(after(before, c.gain), before, c.isDouble, c.isKey);
        // An empty optional must end the test here, since the next lines read through it.
        ASSERT_TRUE(gift.has_value()) << c.what;
        EXPECT_EQ(gift->kind, c.kind) << c.what << ": " << RewardPopup::kindName(gift->kind);
        EXPECT_EQ(gift->amounts, c.amounts) << c.what;
    }
    // Asks for doubling on purpose: twice nothing is still no gift.
    EXPECT_FALSE(RewardPopup::giftFor(before, before, true, false).has_value()) << "nothing changed";
}

using Popup = testing::RewardsFixture;

// One popup serves the whole table, so each case also proves that the gift and number text left by
// the case before it are cleared. The number text, for example, must go from "$1" to empty when
// gift6 comes up.
TEST_F(Popup, FillsItsGiftAreaByKind) {
    struct Case {
        Gain gain;
        bool isDouble, isKey;
        std::string shown, numtxt;
        std::vector<std::pair<std::string, std::string>> labels;
    };
    const std::vector<Case> cases = {
        {{0, 0.5}, false, false, "gift5", "$0.5", {}},
        {{0, 0.5}, true, false, "gift5", "$1", {}},
        {{100, 0.5}, true, false, "gift6", "", {{"gift6/money/Text", "$1"}, {"gift6/diamond/Text", "x200"}}},
        {{300, 0, 2, 2},
         false,
         false,
         "gift3",
         "",
         {{"gift3/Text", "x300"}, {"gift3/tip/Text", "x2"}, {"gift3/time/Text", "x2"}}},
        {{150}, false, false, "gift1", "x150", {}},
        {{0, 0, 0, 4}, false, false, "gift0", "x4", {}},
        {{0, 0, 2}, false, false, "gift2", "x2", {}},
        {{}, false, true, "gift4", "", {}},
    };
    Node* area = popup->gift;
    for (const auto& c : cases) {
        const BaseInfo before = Util::DeepCopy(info());
        popup->showGift(after(before, c.gain), before, nullptr, c.isDouble, c.isKey);
        EXPECT_TRUE(popup->node()->activeSelf());
        // Compares the whole list, so a second gift left visible fails just as a missing one does.
        EXPECT_EQ(shownGifts(area), std::vector<std::string>{c.shown});
        EXPECT_EQ(popup->numtxt->plainText(), c.numtxt) << c.shown;
        // A skip is no amount added: the popup says what happened instead.
        ASSERT_NE(popup->tip, nullptr);
        EXPECT_EQ(popup->tip->plainText(), c.isKey ? "Level skipped" : "Added to your account") << c.shown;
        for (const auto& [path, text] : c.labels) EXPECT_EQ(textOf(area->find(path)), text) << path;
        // Hidden again so that the next round's active check can pass only if showGift opens the
        // popup itself.
        popup->node()->setActive(false);
    }
}

// The follow-up has three possible triggers: the end of the reveal, the confirm button, or an
// immediate call when the records are equal. One running count across all three parts catches a
// second call in any of them.
TEST_F(Popup, TheFollowUpRunsOnceWhetherTheRevealEndsOrThePlayerConfirmsFirst) {
    const BaseInfo before = Util::DeepCopy(info());
    const BaseInfo gained = after(before, {150});

    int ran = 0;
    popup->showGift(
        gained, before, [&] { ++ran; }, false, false);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(popup->sureBtn->activeInHierarchy()) << "the button comes with the end of the reveal";
    seconds(2.1);
    EXPECT_EQ(ran, 1) << "at the end of the reveal";
    tap(popup->sureBtn);
    EXPECT_FALSE(popup->node()->activeSelf());
    EXPECT_EQ(ran, 1) << "confirming does not run it again";

    // Confirming before the reveal ends runs it then, and the reveal's end does not.
    popup->showGift(
        gained, before, [&] { ++ran; }, false, false);
    // Stops partway through the reveal, which the first part saw finished within 2.1 seconds. The
    // button is still hidden then, so the test has to switch it on by hand.
    seconds(1.2);
    popup->sureBtn->setActive(true);  // as a fast player would find it
    tap(popup->sureBtn);
    EXPECT_EQ(ran, 2);
    // Runs well past the point where the reveal would have ended, giving a late second call time
    // to show up.
    seconds(3);
    EXPECT_EQ(ran, 2);

    // Nothing to show: the follow-up at once, and no popup.
    popup->showGift(
        before, before, [&] { ++ran; }, false, false);
    // No time is advanced before this check, so the call has to happen inside showGift.
    EXPECT_EQ(ran, 3);
    EXPECT_FALSE(popup->node()->activeSelf());
}

TEST_F(Popup, HoldsTheClockOfALevelRunningUnderItUntilConfirmed) {
    // The doubled result starts the next level before its popup is read.
    Node* level = canvas->addChild(std::make_unique<Node>("Ca_Gaming"));
    // The level node was just added as the last child, which would put it over the popup. This
    // restores the order the test is about, with the popup on top.
    popup->node()->setAsLastSibling();
    const BaseInfo before = Util::DeepCopy(info());
    info().isPausing = false;
    popup->showGift(after(before, {40}), before, nullptr, true, false);
    EXPECT_TRUE(info().isPausing) << "the countdown runs under the popup";
    seconds(2.1);
    EXPECT_TRUE(info().isPausing) << "the reveal's end is not the player's answer";
    tap(popup->sureBtn);
    EXPECT_FALSE(info().isPausing);

    // A pause someone else set stays; with no level showing the popup leaves it alone.
    info().isPausing = true;
    // The popup finds the pause already set here, so confirming must not clear it. Clearing it
    // without checking would resume a level that something else had stopped.
    popup->showGift(after(before, {40}), before, nullptr, false, false);
    seconds(2.1);
    tap(popup->sureBtn);
    EXPECT_TRUE(info().isPausing);
    info().isPausing = false;
    // The node stays in the tree and is only inactive, so the popup has to look at whether the
    // level is showing, not whether it exists.
    level->setActive(false);
    popup->showGift(after(before, {40}), before, nullptr, false, false);
    EXPECT_FALSE(info().isPausing);
}

TEST_F(Popup, TakesEveryTapWhileItIsUp) {
    daily->node()->setActive(true);
    step();
    // The point is taken while the button is uncovered, and the raycast below confirms that it
    // hits. Without that check, the later one could pass at a spot where the button never was.
    const Vec2 at = daily->getBtn->localToScreen(daily->getBtn->localRect().center());
    EXPECT_EQ(engine.input().raycast(at), daily->getBtn);
    const BaseInfo before = Util::DeepCopy(info());
    popup->showGift(after(before, {20}), before, nullptr, false, false);
    step();
    Node* hit = engine.input().raycast(at);
    ASSERT_NE(hit, nullptr);
    // Any node inside the popup may take the tap, so the test does not depend on which part of it
    // covers this point.
    EXPECT_TRUE(hit->isDescendantOf(popup->node())) << "the daily button is reachable under the popup: " << hit->path();
}

TEST_F(Popup, TheDumpShowsTheLastGrantTheSignInAndTheWheel) {
    AutomationRegistry registry;
    popup->registerAutomation(registry);
    ASSERT_EQ(registry.sections().size(), 1u);
    // Calls the registered function anew each time, so the two dumps reflect the state at their
    // own moment.
    const auto section = [&] { return registry.sections().front().second(); };

    info().dailyDays = 0;
    info().wheelNums = 1;
    info().wheelLeftTime = 120;
    auto before = section();
    EXPECT_TRUE(before["lastGrant"].is_null());
    EXPECT_EQ(before["daily"]["claimable"], true);
    EXPECT_EQ(before["wheel"]["spinsLeft"], 1);
    EXPECT_EQ(before["wheel"]["cooldown"], 120);
    EXPECT_TRUE(before["wheel"]["lastPrize"].is_null());

    // A deep copy keeps the old values while the live record is changed below. The grant is worked
    // out from the difference, here 100 diamonds.
    const BaseInfo was = Util::DeepCopy(info());
    info().dailyDays = 1;
    info().diamond += 100;
    // The flag is only recorded here: the dump expects 100 and not 200, because the difference
    // already holds everything that was granted.
    popup->noteGrant(info(), was, true);
    // No frame runs between this and the dump, so the refill from 1 spin to 3 must show up when
    // the section is read.
    clock.set(clock.now().addDays(1));  // a new date refills the wheel
    const auto after = section();
    const nlohmann::ordered_json grant{{"kind", "DIAMOND"}, {"amounts", {100, 0, 0}}, {"doubled", true}};
    EXPECT_EQ(after["lastGrant"], grant);
    EXPECT_EQ(after["daily"]["diarlyDays"], 1);
    EXPECT_EQ(after["wheel"]["spinsLeft"], 3);
}

// Reads the scene file itself, because stacking follows the order of the canvas's children: a
// later child lies above an earlier one. Moving a panel in that file can break this with no code
// change.
TEST(ShippedScene, ThePopupLiesAboveEveryPanelThatShowsIt) {
    const auto scene =
        nlohmann::json::parse(std::ifstream(std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes/Main_Grid.json"));
    std::vector<std::string> order;
    for (const auto& root : scene["roots"]) {
        if (root["name"] != "Canvas") continue;
        for (const auto& child : root["children"]) order.push_back(child.value("prefab", ""));
    }
    // Gives the panel's position among the children, or the list's size if it is absent. A missing
    // caller therefore fails the comparison below, since it would rank after the popup.
    const auto at = [&](const std::string& panel) {
        return std::find(order.begin(), order.end(), "panels/" + panel + ".json") - order.begin();
    };
    // The popup must be found first, or every caller would seem to lie below it.
    ASSERT_LT(at("Ca_PublicRewards"), std::ptrdiff_t(order.size()));
    for (const char* caller : {"Ca_Rewards", "Ca_Daily", "Ca_SpinWheel", "Ca_RandomRewards"}) {
        EXPECT_LT(at(caller), at("Ca_PublicRewards")) << caller;
    }
    EXPECT_LT(at("Ca_PublicRewards"), at("Ca_Tips")) << "toasts stay readable over the popup";
}

}  // namespace
}  // namespace lollan
