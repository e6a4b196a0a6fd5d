// The amounts the sign-in track shows are the rules' own: each label is
// written over when the panel opens, so a stale scene text never reaches the player.
#include <string>

#include "RewardsFixture.h"
#include "rules/DailyTrack.h"
#include "rules/Labels.h"

namespace lollan {
namespace {

struct ShownAmounts : testing::RewardsFixture {
    // Writes over a label so that only the panel can put the right text back.
    static void stale(Node* root, const std::string& path) {
        Node* n = root ? root->find(path) : nullptr;
        ASSERT_NE(n, nullptr) << path;
        auto* t = n->getComponent<Text>();
        ASSERT_NE(t, nullptr) << path;
        t->setText("stale");
    }
    static std::string at(Node* root, const std::string& path) { return textOf(root ? root->find(path) : nullptr); }
};

TEST_F(ShownAmounts, EachDayOfTheTrackAndTheMixedGiftShowTheTablesAmounts) {
    ASSERT_EQ(daily->positionRects.size(), std::size_t(rules::kTrackDays));
    for (int day = 1; day <= rules::kTrackDays; ++day) {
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
    const rules::Grant mixed = rules::trackDay(rules::kTrackDays).gift;
    EXPECT_EQ(at(daily->gift, "gift3/Text"), rules::amountLabel(mixed.diamonds));
    EXPECT_EQ(at(daily->gift, "gift3/tip/Text"), rules::amountLabel(mixed.hintProps));
    EXPECT_EQ(at(daily->gift, "gift3/time/Text"), rules::amountLabel(mixed.timeProps));
    EXPECT_EQ(at(daily->filmBtn, "Label"), "x" + std::to_string(rules::kAdClaimTimes));
}

}  // namespace
}  // namespace lollan
