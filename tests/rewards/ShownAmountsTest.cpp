// The amounts the sign-in track, the wheel and the random bonus show are the rules' own: each label is
// written over when the panel opens, so a stale scene text never reaches the player.
#include <string>

#include "RewardsFixture.h"
#include "rules/DailyTrack.h"
#include "rules/Labels.h"
#include "rules/RandomBonus.h"
#include "rules/WheelPrizes.h"

namespace lollan {
namespace {

// The tests write a wrong text over a label, open the panel, then compare the label with the
// rules' table, so a scene text that happens to be right proves nothing.
struct ShownAmounts : testing::RewardsFixture {
    // Writes over a label so that only the panel can put the right text back.
    static void stale(Node* root, const std::string& path) {
        Node* n = root ? root->find(path) : nullptr;
        // A failed ASSERT returns from this helper alone, which has to return void for it; the
        // test goes on and its own comparison then fails too.
        ASSERT_NE(n, nullptr) << path;
        auto* t = n->getComponent<Text>();
        ASSERT_NE(t, nullptr) << path;
        t->setText("stale");
    }
    // A missing root or path ends in textOf's "<no text>", so the comparison fails with a readable
    // value and no null node is used.
    static std::string at(Node* root, const std::string& path) { return textOf(root ? root->find(path) : nullptr); }
};

TEST_F(ShownAmounts, EachDayOfTheTrackAndTheMixedGiftShowTheTablesAmounts) {
    ASSERT_EQ(daily->positionRects.size(), std::size_t(rules::kTrackDays));
    for (int day = 1; day <= rules::kTrackDays; ++day) {
        // The mixed last day has no label of its own; its three amounts stand in the gift3 labels,
        // made stale below.
        if (rules::trackLabel(day)) stale(daily->positionRects[std::size_t(day - 1)], "Amount");
    }
    for (const char* path : {"gift3/Text", "gift3/tip/Text", "gift3/time/Text"}) stale(daily->gift, path);
    stale(daily->filmBtn, "Label");

    daily->node()->setActive(true);
    step();

    for (int day = 1; day <= rules::kTrackDays; ++day) {
        const auto label = rules::trackLabel(day);
        if (!label) continue;
        EXPECT_EQ(at(daily->positionRects[std::size_t(day - 1)], "Amount"), *label) << "day " << day;
    }
    // The last day's gift is split over three labels, so each amount is compared by itself.
    const rules::Grant mixed = rules::trackDay(rules::kTrackDays).gift;
    EXPECT_EQ(at(daily->gift, "gift3/Text"), rules::amountLabel(mixed.diamonds));
    EXPECT_EQ(at(daily->gift, "gift3/tip/Text"), rules::amountLabel(mixed.hintProps));
    EXPECT_EQ(at(daily->gift, "gift3/time/Text"), rules::amountLabel(mixed.timeProps));
    EXPECT_EQ(at(daily->filmBtn, "Label"), "x" + std::to_string(rules::kAdClaimTimes));
}

TEST_F(ShownAmounts, EachSliceOfTheWheelShowsItsPrizeAndTheSceneDrawsByTheTablesChances) {
    Node* face = wheel->spinWheelManager->wheel;
    for (int i = 0; i < rules::kWheelSlices; ++i) {
        const std::string n = std::to_string(i);
        stale(face, "item " + n + "/item text " + n);
    }
    stale(wheel->filmBtn, "Label");

    wheel->node()->setActive(true);
    step();

    const auto& items = wheel->spinWheelManager->items;
    // Checked before the loop, which indexes the items by slice number.
    ASSERT_EQ(items.size(), std::size_t(rules::kWheelSlices));
    for (int i = 0; i < rules::kWheelSlices; ++i) {
        const std::string n = std::to_string(i);
        const rules::WheelSlice& slice = rules::wheelSlices()[std::size_t(i)];
        EXPECT_EQ(at(face, "item " + n + "/item text " + n), rules::wheelLabel(i)) << "slice " << i;
        // The scene's own chances are held equal to the rules' table, although another test shows
        // that the panel's draw follows the rules alone.
        EXPECT_EQ(items[std::size_t(i)].chance, slice.chance) << "slice " << i;
        EXPECT_EQ(items[std::size_t(i)].icon, std::string("gifts/") + slice.type) << "slice " << i;
    }
    EXPECT_EQ(at(wheel->filmBtn, "Label"), "x" + std::to_string(rules::kWheelAdTimes));
}

TEST_F(ShownAmounts, TheRandomBonusOffersDiamondsWithinItsBoundsAndShowsTheAdsMultiplier) {
    stale(bonus->movieBtn, "Label");
    // The bounds are checked over twenty openings, as a single amount would say little about the
    // range.
    for (int i = 0; i < 20; ++i) {
        bonus->node()->setActive(true);
        step();
        EXPECT_GE(bonus->diamondNum, rules::kBonusMinDiamonds);
        EXPECT_LE(bonus->diamondNum, rules::kBonusMaxDiamonds);
        EXPECT_EQ(bonus->giftNum->plainText(), rules::amountLabel(bonus->diamondNum));
        EXPECT_EQ(at(bonus->movieBtn, "Label"), "x" + std::to_string(rules::kBonusAdTimes));
        // Closed at the end of each round, so that the next setActive(true) is a new opening.
        bonus->node()->setActive(false);
        step();
    }
}

}  // namespace
}  // namespace lollan
