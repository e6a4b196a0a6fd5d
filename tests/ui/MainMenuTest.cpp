// The main menu and the mode menu from their shipped layouts: counters, buttons, the
// spin-wheel allowance and the land dialogues.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Log.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "ui/FrontDoorFixture.h"
#include "ui/IRandomRewards.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/ModeMenu.h"

namespace lollan {
namespace {

using testing::FrontDoorFixture;

// The five lands' lines as the player must read them, character for character.
const std::vector<std::vector<std::string>> kLines = {
    {"So, it’s not a joke. But what are they?",
     "Those organisms are called Lollan Worms. They have eaten all of our candies and left these disgusting liquids!",
     "Maybe you’re the warrior we’re waiting for. Your astonishing vocabularies can save our continent.",
     "Wow, although I have won your praise, I don’t feel happy at all.", "(I guess everyone knows the word “cat”.)",
     "These rewards are for you. Hope they will help you! I’ll wait for you ahead!"},
    {"More beautiful? Why do I find it getting worse!?",
     "Hahaha, darkness and death are everywhere！You’re to blame for it!",
     "Thank you, I was still asking my men to collect rockets, but you helped me to reach it in advance!",
     "Oh, Jesus Christ! What’s going on?", "(So he needs rockets to finish these words?)"},
    {"Thank you, our savior! Because of your efforts, our situation has improved a bit.",
     "Oh, my pleasure, but the Witch ran away. What a pity!", "But it is still very desolate here.",
     "Our savior, the Witch went to the castle on the top of the hill. Maybe you can find here there. Defeat her, and "
     "Lollan Continent may regain vitality.",
     "I’ll set out now, I‘ll let her pay a price for what she has done!"},
    {"Our savior, nice to meet you! Oh, it may not be the first time for us to meet each other.", "Who are you?",
     "Our savior, due to your efforts, the King’s curse has been removed!",
     "Yes, but my castle is still under the control of the Witch.",
     "Thank goodness! Luckily, I didn’t beat you too fiercely.", "Anyway, please enjoy the candy feast.",
     "Let’s talk about the Witch first."},
    {"These candies taste so yummy. I think I’ll become fat!", "Our savior, you will not get fat.",
     "But I miss my mom and dad. I want to go back to my world.", "Actually....",
     "Tell her, she has the right to choose to leave.",
     "There is a way to the Paradise behind Lollan Castle. You may find a way back there.",
     "Our savior, I’ll lead you there."},
};

// The opposite of the fixture's NoRandomBonus: returning true says that the reward took the press,
// so the button must do nothing more. It counts how often it was asked.
class TakesEveryPress : public IRandomRewards {
public:
    int offers = 0;
    bool showRandomRewardPanel() override {
        ++offers;
        return true;
    }
};

// The fresh record stands on land 4, so open() starts with that land's dialogue and open(4) starts
// without one. Tests that press buttons use the latter, because a running dialogue takes the taps.
// A test that wants another land sets the theme before open().
struct Menus : FrontDoorFixture {
    MainMenu* menu = nullptr;
    ModeMenu* modes = nullptr;
    // A player who has seen land `seen`'s dialogue, or none.
    void open(int seenLand = -1) {
        // The flag must be set before the menus are shown, since showing the main menu is what
        // starts the dialogue of a land not yet seen.
        if (seenLand >= 0) session.baseInfo->themeGreeted[std::size_t(seenLand)] = true;
        load({"Ca_Mode1Menu.json", "Ca_CommonMenu.json"});
        menu = component<MainMenu>("Canvas/Ca_CommonMenu");
        modes = component<ModeMenu>("Canvas/Ca_Mode1Menu");
        canvas->findChild("Ca_Mode1Menu")->setActive(true);
        canvas->findChild("Ca_CommonMenu")->setActive(true);
        // Throws away the sounds of opening, such as the land's music, so a test sees only those
        // of its own taps.
        soundsStarted();
    }
    std::string text(const std::string& path) { return component<Text>(path)->text(); }
    std::string line() { return text("Canvas/Ca_CommonMenu/Dialog/Box/dialogTxt"); }
    std::vector<std::string> portraitsShown() {
        std::vector<std::string> out;
        for (const auto& c : at("Canvas/Ca_CommonMenu/Dialog")->children()) {
            // rfind with position 0 tests for a prefix. The portrait's own active flag is read, so
            // the answer does not depend on whether the dialogue around it is visible.
            if (c->name().rfind("newHead", 0) == 0 && c->activeSelf()) out.push_back(c->name());
        }
        return out;
    }
    // While the main menu's own image is a raycast target, it takes the taps that would otherwise
    // reach the mode menu lying under it.
    bool catchesTaps() { return menu->node()->getComponent<Image>()->raycastTarget; }
    // Taps through the dialogue, noting each line and portrait shown.
    std::vector<std::pair<std::string, std::vector<std::string>>> tapThrough() {
        std::vector<std::pair<std::string, std::vector<std::string>>> seen;
        // The guard ends the loop if a dialogue never finishes; the longest has seven lines, well
        // below 20. Line and portraits are read before the tap, so the opening line is included
        // and the number of entries equals the number of taps needed.
        for (int guard = 0; guard < 20 && menu->dialogRunning(); ++guard) {
            seen.emplace_back(line(), portraitsShown());
            tap("Canvas/Ca_CommonMenu/Dialog");
        }
        return seen;
    }
};

TEST_F(Menus, TheShippedDialoguesAreTheLandsLinesWithTheirSpeakers) {
    open();
    ASSERT_EQ(menu->dialogListTotal.size(), 5u);
    for (std::size_t land = 0; land < 5; ++land) {
        EXPECT_EQ(menu->dialogListTotal[land], kLines[land]) << "land " << land;
        const auto& heads = menu->roleHeadListTotal[land];
        // Land 2 has five lines but names six portraits; in the other lands the two counts agree.
        ASSERT_EQ(heads.size(), kLines[land].size() + (land == 2 ? 1 : 0)) << "land " << land;
        for (std::size_t i = 0; i < heads.size(); ++i) {
            const std::string speaker = "newHead" + std::to_string(land) + (i % 2 == 0 ? "a" : "b");
            EXPECT_EQ(heads[i], i < kLines[land].size() ? speaker : "newHead2b") << land << ":" << i;
            // The lists hold names only, so each must match a child of the dialogue or there would
            // be no portrait to show.
            EXPECT_NE(at("Canvas/Ca_CommonMenu/Dialog")->findChild(heads[i]), nullptr) << heads[i];
        }
    }
}

TEST_F(Menus, AFirstTimePlayerTapsThroughLandFoursSevenLinesAndTheLandIsMarkedSeen) {
    open();
    EXPECT_TRUE(catchesTaps());
    const auto seen = tapThrough();
    ASSERT_EQ(seen.size(), 7u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, kLines[4][i]);
        EXPECT_EQ(seen[i].second, std::vector<std::string>{std::string("newHead4") + (i % 2 == 0 ? "a" : "b")});
    }
    EXPECT_FALSE(visible("Canvas/Ca_CommonMenu/Dialog"));
    EXPECT_FALSE(catchesTaps()) << "the mode menu's buttons take taps again";
    // The record's themeGreeted is stored under the key "themeLogined". Only index 4 may change,
    // as the other lands still have their dialogues to come.
    EXPECT_EQ(storedSaveData()["BASEINFO"]["themeLogined"], nlohmann::json::array({false, false, false, false, true}));
    // Seven sounds for seven taps: the tap that closes the dialogue sounds like those that turn a
    // line.
    EXPECT_EQ(soundsStarted(), std::vector<std::string>(7, "dialog"));
    // Once is enough: a tap now is no dialogue step.
    tap("Canvas/Ca_Mode1Menu/Ca_Model1MenuBg");
    EXPECT_EQ(menu->curDialogIndex, 0);
}

TEST_F(Menus, TheNameTabNamesThePortraitsSpeakerNeverThePlayerOnOthersLines) {
    // Twenty characters, the longest name allowed, and one that no speaker has, so a tab showing
    // the player's name is sure to be noticed.
    session.baseInfo->userName = "WWWWWWWWWWWWWWWWWWWW";
    open();
    // One name per portrait of the land: the same portrait always carries the same name.
    std::map<std::string, std::string> nameOf;
    for (int guard = 0; guard < 20 && menu->dialogRunning(); ++guard) {
        const auto portraits = portraitsShown();
        // Must stop the test here, because front() below needs at least one portrait.
        ASSERT_EQ(portraits.size(), 1u);
        const std::string name = text("Canvas/Ca_CommonMenu/Dialog/Box/dialogName_txt");
        EXPECT_FALSE(name.empty()) << line();
        EXPECT_NE(name, session.baseInfo->userName) << line();
        // emplace() does not overwrite: a portrait's first line stores its name, and on later
        // lines `it` points to that stored name, which the check below compares with the one now
        // shown.
        const auto [it, fresh] = nameOf.emplace(portraits.front(), name);
        EXPECT_EQ(it->second, name) << portraits.front();
        tap("Canvas/Ca_CommonMenu/Dialog");
    }
    ASSERT_EQ(nameOf.size(), 2u);
    EXPECT_NE(nameOf["newHead4a"], nameOf["newHead4b"]);
}

// The lines decide when the dialogue ends. Going by the portraits would take a sixth tap with no
// line to show.
TEST_F(Menus, LandTwoEndsAfterFiveLinesThoughItNamesSixPortraits) {
    session.baseInfo->theme = 2;
    open();
    EXPECT_EQ(tapThrough().size(), 5u);
    EXPECT_TRUE(session.baseInfo->themeGreeted[2]);
}

TEST_F(Menus, ASecondLandsDialogueStartsAtItsFirstLineAndCanBeTappedThrough) {
    open();
    tap("Canvas/Ca_CommonMenu/Dialog");
    tap("Canvas/Ca_CommonMenu/Dialog");  // land 4 left at its third line
    // The land changes elsewhere (the settings save the record).
    session.baseInfo->theme = 0;
    // Saving refreshes the visible panels, and with that refresh the menu learns of the new land
    // and begins its dialogue.
    menu->saveBaseInfo(session.baseInfo);
    EXPECT_TRUE(menu->dialogRunning());
    const auto seen = tapThrough();
    // Land 4 was left at index 2. Had that index been carried over, only four of land 0's six
    // lines would have been seen.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.front().first, kLines[0][0]);
    EXPECT_TRUE(session.baseInfo->themeGreeted[0]);
    EXPECT_FALSE(catchesTaps());
}

TEST_F(Menus, TheCountersShowTheRecord) {
    // A reference to the shared record, so the changes below reach the menu without being copied
    // back.
    auto& info = session.baseInfo.get();
    // In doubles this sum is slightly more than 0.3, so printing it in full would show a long tail
    // of digits; the label must read "0.3".
    info.coin = 0.1 + 0.2;
    info.dailyDays = 3;
    info.vipLeftTime = 7;
    info.userName = "Ann";
    // 65 seconds are one minute and five seconds, shown as "01:05".
    info.wheelLeftTime = 65;
    open(4);
    // The 15 here and the 360 diamonds below come from the fresh record, as this test does not set
    // them.
    EXPECT_EQ(text("Canvas/Ca_CommonMenu/HP/HP_txt"), "15");
    EXPECT_TRUE(visible("Canvas/Ca_CommonMenu/HP/HPCover"));
    EXPECT_EQ(text("Canvas/Ca_CommonMenu/Diamond/Diamond_txt"), "360");
    EXPECT_EQ(text("Canvas/Ca_CommonMenu/Coin/COIN_txt"), "0.3");
    EXPECT_EQ(text("Canvas/Ca_CommonMenu/darily/dialy_txt"), "Day3");
    EXPECT_EQ(text("Canvas/Ca_CommonMenu/VIP/vip_txt"), "7days");
    EXPECT_EQ(text("Canvas/Ca_CommonMenu/wheelSpan/wheelTxt"), "01:05");
    EXPECT_EQ(timers->wheelStarts, std::vector<int>{65}) << "a cooldown still running resumes";
    info.hp = 99;
    menu->saveBaseInfo(info);
    // The cover lies over the counter at 15 and is gone at 99, so the save has to refresh it along
    // with the number.
    EXPECT_FALSE(visible("Canvas/Ca_CommonMenu/HP/HPCover"));
}

TEST_F(Menus, EachShortcutOpensItsPanelWithTheClick) {
    struct Case {
        const char* button;
        const char* panel;
        bool pauses;
    };
    const Case cases[] = {
        {"Canvas/Ca_CommonMenu/darily", "Ca_Daily", false},    {"Canvas/Ca_CommonMenu/HP", "Ca_RecoverLife", true},
        {"Canvas/Ca_CommonMenu/Coin", "Ca_Cash", false},       {"Canvas/Ca_CommonMenu/Diamond", "Ca_Store", true},
        {"Canvas/Ca_CommonMenu/VIP", "Ca_VIP", false},         {"Canvas/Ca_Mode1Menu/Main/Shop", "Ca_Store", true},
        {"Canvas/Ca_Mode1Menu/Main/Set", "Ca_Setting", false},
    };
    open(4);
    for (const auto& c : cases) {
        // The flag lives in the shared record and would stay set from an earlier case, making a
        // shortcut that does not pause look as if it did.
        session.baseInfo->isPausing = false;
        tap(c.button);
        EXPECT_TRUE(visible(std::string("Canvas/") + c.panel)) << c.button;
        EXPECT_EQ(session.baseInfo->isPausing, c.pauses) << c.button;
        EXPECT_EQ(soundsStarted(), std::vector<std::string>{"btnClick"}) << c.button;
        // Closed again so that it cannot cover the next button, and because the store is opened
        // from two places and must be hidden before the second.
        canvas->findChild(c.panel)->setActive(false);
    }
}

TEST_F(Menus, StoryAndFreeModeLeaveTheMenusForTheirMaps) {
    open(4);
    LogCapture log;
    tap("Canvas/Ca_Mode1Menu/Main/Story");
    EXPECT_TRUE(visible("Canvas/Ca_Story1Panel"));
    EXPECT_FALSE(visible("Canvas/Ca_Mode1Menu"));
    EXPECT_FALSE(visible("Canvas/Ca_CommonMenu"));
    EXPECT_TRUE(log.contains("storyBtn点击事件"));
    // Undoes the change by hand, since leaving for a map hides both menus and the next button sits
    // on one of them.
    canvas->findChild("Ca_Story1Panel")->setActive(false);
    canvas->findChild("Ca_Mode1Menu")->setActive(true);
    canvas->findChild("Ca_CommonMenu")->setActive(true);
    tap("Canvas/Ca_Mode1Menu/Main/Free");
    EXPECT_TRUE(visible("Canvas/Ca_Free1Panel"));
    EXPECT_FALSE(visible("Canvas/Ca_Mode1Menu"));
    EXPECT_TRUE(log.contains("freeBtn点击事件"));
}

TEST_F(Menus, ARandomRewardThatTakesThePressLeavesTheButtonSilent) {
    open(4);
    TakesEveryPress reward;
    // Each menu has its own pointer to the reward, and the buttons below belong to both menus, so
    // both are replaced.
    menu->randomRewards = &reward;
    modes->randomRewards = &reward;
    for (const char* b :
         {"Canvas/Ca_CommonMenu/darily", "Canvas/Ca_CommonMenu/wheelSpan", "Canvas/Ca_Mode1Menu/Main/Set"}) {
        tap(b);
    }
    EXPECT_EQ(reward.offers, 3);
    EXPECT_FALSE(visible("Canvas/Ca_Daily"));
    EXPECT_FALSE(visible("Canvas/Ca_Setting"));
    // A press that the reward took must not use up one of the day's three spins.
    EXPECT_EQ(session.baseInfo->wheelNums, 3);
    EXPECT_TRUE(soundsStarted().empty());
}

TEST_F(Menus, TheModeMenuPlaysTheLandsMusic) {
    session.baseInfo->theme = 1;
    open(1);
    // The music's number is one higher than the land's index: land 1 plays "theme2", and land 4
    // plays "theme5".
    EXPECT_EQ(sound->curPlayMusicID, "theme2");
}

TEST_F(Menus, ThreeSpinsADayTenMinutesApartAcrossTheTurnOfTheYear) {
    clock.set({2026, 12, 31, 10, 0, 0});
    // Dated today, so the first spin is taken from today's allowance and not from a refill for a
    // new day.
    session.baseInfo->lastWheelDay = clock.now();
    open(4);
    auto& info = session.baseInfo.get();
    Node* wheel = canvas->findChild("Ca_SpinWheel");
    // Hides the wheel before each press, so finding it active afterwards means that this very
    // press opened it.
    auto spin = [&] {
        wheel->setActive(false);
        tap("Canvas/Ca_CommonMenu/wheelSpan");
    };
    spin();  // 10:00
    EXPECT_TRUE(wheel->activeSelf());
    EXPECT_EQ(info.wheelNums, 2);
    // 600 seconds are the ten minutes between spins.
    EXPECT_EQ(timers->wheelStarts, std::vector<int>{600});
    EXPECT_EQ(storedSaveData()["BASEINFO"]["wheelNums"], 2);

    clock.set({2026, 12, 31, 10, 0, 5});
    info.wheelLeftTime = 595;  // as the game timers count it down
    spin();
    EXPECT_FALSE(wheel->activeSelf());
    EXPECT_EQ(toasts().back(), "Wait for the countdown!");

    // The fake timers only note what they are asked for and count nothing down, so the test ends
    // the cooldown itself.
    info.wheelLeftTime = 0;
    spin();
    // Down from 2, which also shows that the press refused during the countdown did not cost a
    // spin.
    EXPECT_EQ(info.wheelNums, 1);
    info.wheelLeftTime = 0;
    spin();
    EXPECT_EQ(info.wheelNums, 0);
    EXPECT_EQ(timers->wheelStarts, (std::vector<int>{600, 600})) << "the day's last spin starts no cooldown";
    spin();
    EXPECT_FALSE(wheel->activeSelf());
    EXPECT_EQ(toasts().back(), "Not enough today!");

    // Almost fourteen hours after the first spin but still the same date, so the allowance stays
    // used up.
    clock.set({2026, 12, 31, 23, 59, 59});
    spin();
    EXPECT_FALSE(wheel->activeSelf());
    clock.set({2027, 1, 1, 0, 0, 1});
    spin();
    EXPECT_TRUE(wheel->activeSelf()) << "a new calendar day";
    // Two seconds later the date is new: the allowance goes back to three and this spin takes one.
    EXPECT_EQ(info.wheelNums, 2);
    EXPECT_EQ(info.lastWheelDay, clock.now());
}

TEST_F(Menus, AStoredNegativeCooldownDoesNotBlockTheWheel) {
    session.baseInfo->wheelLeftTime = -40;
    open(4);
    tap("Canvas/Ca_CommonMenu/wheelSpan");
    EXPECT_TRUE(visible("Canvas/Ca_SpinWheel"));
    // A single entry of 600 comes from the spin itself. The stored -40 was not resumed on opening,
    // as the 65 seconds were in the counters test.
    EXPECT_TRUE(timers->wheelStarts == std::vector<int>{600});
}

}  // namespace
}  // namespace lollan
