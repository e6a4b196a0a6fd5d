// The coach on a player's first level: a hand tracing the first answer under the line
// that says how to spell, the clock held until the first word is found, then gone for
// good, remembered in the record.
#include <gtest/gtest.h>

#include "platform/core/widgets/Text.h"
#include "play/FirstLevelCoach.h"
#include "play/PlayScene.h"
#include "puzzle/level/LevelData.h"

namespace lollan::testing {
namespace {

struct Coach : Level {
    Coach() { info().coachShown = false; }
    bool coachShown() { return find("Canvas/Ca_Gaming/coach")->activeInHierarchy(); }
    Vec2 hand() { return find("Canvas/Ca_Gaming/coach/Hand")->anchoredPosition(); }
};

TEST_F(Coach, TheFirstLevelHoldsItsClockUntilTheFirstWordAndNeverCoachesAgain) {
    enter(story()[0].Group[0], 1);
    ASSERT_TRUE(coachShown());
    EXPECT_EQ(textAt("Canvas/Ca_Gaming/coach/Banner/Line"), FirstLevelCoach::kSwipeLine);
    const int budget = gaming().GAME_TOTAL_TIME;
    const Vec2 start = hand();
    seconds(0.3);
    EXPECT_NE(hand(), start) << "the hand moves along the answer";
    seconds(10);
    EXPECT_EQ(gaming().curGameTime, budget) << "no second goes while the coach shows";

    gc().OnWordSelected(gc().CurrentActiveLevel->levelData->Words().front().Word);
    step();
    EXPECT_FALSE(coachShown());
    EXPECT_TRUE(info().coachShown);
    EXPECT_EQ(stored("BASEINFO")["coachShown"], true);
    seconds(3);
    EXPECT_EQ(gaming().curGameTime, budget - 3) << "the clock starts when the coach goes";

    tap("Canvas/Ca_Gaming/backBtn");
    enter(story()[0].Group[1], 2);
    EXPECT_FALSE(coachShown()) << "once per player";
}

TEST_F(Coach, WithTapSpellingTheLineSaysToTapAndLeavingKeepsTheCoachForNextTime) {
    AccessOptions o;
    o.spelling = AccessOptions::Spelling::Tap;
    session.setAccess(o);
    enter(story()[0].Group[0], 1);
    ASSERT_TRUE(coachShown());
    EXPECT_EQ(textAt("Canvas/Ca_Gaming/coach/Banner/Line"), FirstLevelCoach::kTapLine);
    tap("Canvas/Ca_Gaming/backBtn");
    EXPECT_FALSE(info().coachShown);
    enter(story()[0].Group[0], 1);
    EXPECT_TRUE(coachShown()) << "no word found yet: the next level coaches again";
}

}  // namespace
}  // namespace lollan::testing
