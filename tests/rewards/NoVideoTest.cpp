// An ad button the player taps always answers: with no video ready, or a video that
// fails to show, the toast says so at once and nothing is granted; the ads the game
// starts by itself stay quiet.
#include <gtest/gtest.h>

#include "rewards/RewardsFixture.h"

namespace lollan {
namespace {

struct NoVideo : testing::RewardsFixture {
    int noVideoToasts() const {
        int n = 0;
        for (const auto& t : toast->shown()) n += t.text == RewardedAds::kNoVideo && !t.good;
        return n;
    }
};

TEST_F(NoVideo, EveryAdButtonOfTheRewardsSaysSoAtOnceWhenNoVideoIsReady) {
    info().lastDailyDay = clock.now().addDays(-1);
    info().dailyDays = 1;
    struct Case {
        const char* what;
        std::function<Node*()> open;
    };
    const std::vector<Case> cases = {
        {"the daily x2",
         [this] {
             daily->node()->setActive(true);
             step();
             tap(daily->getBtn);
             seconds(2.1);
             return daily->filmBtn;
         }},
        {"the random bonus's video",
         [this] {
             bonus->node()->setActive(true);
             step();
             return bonus->movieBtn;
         }},
    };
    for (const auto& c : cases) {
        const BaseInfo before = Util::DeepCopy(info());
        const int toastsBefore = noVideoToasts();
        ads.ready = false;
        Node* button = c.open();
        ASSERT_NE(button, nullptr) << c.what;
        tap(button);
        step();  // the toast shows at the next frame
        EXPECT_FALSE(ads.showing) << c.what;
        EXPECT_EQ(noVideoToasts(), toastsBefore + 1) << c.what << ": said at once, not after a wait";
        EXPECT_EQ(Util::DeepCopy(info()), before) << c.what << ": nothing granted";
        ads.ready = true;
    }
}

TEST_F(NoVideo, AVideoThatFailsToShowIsSaidToo) {
    ads.showOutcomes = {ScriptedAdService::Outcome::DisplayFailed};
    bool granted = false;
    EXPECT_TRUE(adHelp->OnAdTap([&] { granted = true; }, nullptr));
    step();
    EXPECT_FALSE(granted);
    EXPECT_EQ(noVideoToasts(), 1);
}

TEST_F(NoVideo, TheAdsTheGameStartsItselfStayQuiet) {
    ads.ready = false;
    EXPECT_FALSE(adHelp->OnAdClick([] {}, nullptr));
    ads.ready = true;
    ads.showOutcomes = {ScriptedAdService::Outcome::DisplayFailed};
    EXPECT_TRUE(adHelp->OnAdClick([] {}, nullptr));
    step();
    EXPECT_EQ(noVideoToasts(), 0);
}

}  // namespace
}  // namespace lollan
