// The land unlock on its shipped layout over the shipped menus: skipped on its first
// showing for a land already visited, otherwise played to its end, and then the menus
// with the land's dialogue when it was never seen.
#include <gtest/gtest.h>

#include "modes/ModesComponents.h"
#include "modes/unlock/LandUnlockPanel.h"
#include "platform/core/Log.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "ui/FrontDoorFixture.h"

namespace lollan {
namespace {

// The component types are registered before the layouts are loaded, since loading has to find them
// by name. The panel is looked up last, when its node exists.
struct LandUnlock : testing::FrontDoorFixture {
    LandUnlock() {
        registerModesComponents(registry);
        load({"Ca_Mode1Menu.json", "Ca_CommonMenu.json", "Ca_UnlockLandMovie.json"});
        unlock = component<LandUnlockPanel>("Canvas/Ca_UnlockLandMovie");
    }
    BaseInfo& info() { return session.baseInfo.get(); }
    void show() {
        unlock->node()->setActive(true);
        step();
    }
    bool menusShown() { return visible("Canvas/Ca_CommonMenu") && visible("Canvas/Ca_Mode1Menu"); }

    LandUnlockPanel* unlock = nullptr;
};

TEST_F(LandUnlock, AVisitedLandGoesStraightToTheMenusOnTheFirstShowingAndPlaysOnLaterOnes) {
    // Themes count from 0 and the pictures from 1, so theme 4 shows land5 and, in the next test,
    // theme 2 shows banner3.
    info().theme = 4;
    info().themeGreeted[4] = true;
    LogCapture log;
    show();
    EXPECT_FALSE(unlock->node()->activeSelf());
    EXPECT_TRUE(menusShown());
    EXPECT_FALSE(visible("Canvas/Ca_CommonMenu/Dialog")) << "a land's dialogue runs once";
    EXPECT_TRUE(log.contains("开始动画播放结束!"));

    // The first showing left both menus open. They are closed by hand, or menusShown() would be
    // true during the second showing whatever the panel did.
    at("Canvas/Ca_CommonMenu")->setActive(false);
    at("Canvas/Ca_Mode1Menu")->setActive(false);
    show();
    EXPECT_EQ(component<Image>("Canvas/Ca_UnlockLandMovie/Stage/emblem")->sprite, "unlock/land5");
    EXPECT_EQ(component<Text>("Canvas/Ca_UnlockLandMovie//landName")->plainText(), "RAINBOW LAND");
    // The two waits bracket the length of the animation: it still runs after 3 seconds and is over
    // after 4.
    seconds(3.0);
    EXPECT_TRUE(unlock->node()->activeSelf()) << "still playing";
    EXPECT_FALSE(menusShown());
    seconds(1.0);
    EXPECT_FALSE(unlock->node()->activeSelf());
    EXPECT_TRUE(menusShown());
    EXPECT_FALSE(visible("Canvas/Ca_CommonMenu/Dialog"));
}

TEST_F(LandUnlock, AtTheEndOfTheAnimationAnUnseenLandsDialogueStartsWithItsFirstLine) {
    info().theme = 2;
    info().themeUnlock = 2;
    show();
    EXPECT_TRUE(unlock->node()->activeSelf()) << "the land's dialogue was never seen: the animation plays";
    EXPECT_EQ(component<Image>("Canvas/Ca_UnlockLandMovie/Stage/banner")->sprite, "unlock/banner3");
    // No first-showing shortcut applies here, so the menus and the dialogue come only when the
    // animation has ended.
    seconds(4.0);
    EXPECT_FALSE(unlock->node()->activeSelf());
    EXPECT_TRUE(menusShown());
    ASSERT_TRUE(visible("Canvas/Ca_CommonMenu/Dialog"));
    const Text* line = component<Text>("Canvas/Ca_CommonMenu/Dialog//dialogTxt");
    // Stops the test before the line below would go through a null pointer.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->plainText(), "Thank you, our savior! Because of your efforts, our situation has improved a bit.");
    // The first line has one speaker's head, so the other one must be hidden.
    EXPECT_TRUE(visible("Canvas/Ca_CommonMenu/Dialog//newHead2a"));
    EXPECT_FALSE(visible("Canvas/Ca_CommonMenu/Dialog//newHead2b"));
}

}  // namespace
}  // namespace lollan
