// The rules of a level on the shipped level screen: the budget, the countdown and its
// penalties, the props, the stars and what success writes, the one end of a started
// level, and the overlays around it.
#include <gtest/gtest.h>

#include "platform/core/time/TimerService.h"
#include "platform/core/widgets/Text.h"
#include "play/LevelEntry.h"
#include "play/PlayScene.h"
#include "play/TimeOutPanel.h"
#include "play/effects/ComboPraise.h"
#include "puzzle/screen/CoinController.h"
#include "puzzle/wheel/LetterUI.h"
#include "puzzle/wheel/LetterWheel.h"
#include "rules/PropPrices.h"

namespace lollan::testing {
namespace {

TEST_F(Level, BudgetIsTenASecondALetterAndTwentyAWordAndStarsFollowTheTimeLeft) {
    // 6 letters at 10 seconds and 8 words at 20 give 60 + 160 = 220.
    EXPECT_EQ(LevelScreen::budgetFor(6, 8), 220);
    EXPECT_EQ(LevelScreen::budgetFor(0, 0), 1) << "never a budget of nothing";
    struct Case {
        int total, left, stars;
    };
    // Half the budget or more earns three stars, a quarter or more two, any time left one, and
    // none left no star. The quarter is rounded down: for 30 seconds it is 7, so 7 left still
    // earns two stars and 6 earns one.
    for (const Case& c :
         {Case{220, 220, 3}, Case{220, 110, 3}, Case{220, 109, 2}, Case{220, 55, 2}, Case{220, 54, 1}, Case{220, 1, 1},
          Case{220, 0, 0}, Case{30, 15, 3}, Case{30, 14, 2}, Case{30, 7, 2}, Case{30, 6, 1}}) {
        EXPECT_EQ(LevelScreen::starsFor(c.total, c.left), c.stars) << c.left << " of " << c.total;
    }
    EXPECT_EQ(LevelScreen::titleText(0, "3-2"), "<color=#3360b4>DARK LAND</color><color=#FFFFFF> WORD3-2</color>");

    // A level of 6 letters and 8 words, entered from the story map.
    BaseLvInfo& level = story()[0].Group[2];
    // Puzzle 5 is the fixture's "listen", whose 6 letters and 8 words give the 220 seconds worked
    // out above.
    enter(level, 5);
    EXPECT_EQ(gaming().GAME_TOTAL_TIME, 220);
    EXPECT_EQ(gaming().curGameTime, 220);
    EXPECT_EQ(textAt("Canvas/Ca_Gaming/Time/countDown"), "03:40");
    EXPECT_EQ(textAt("Canvas/Ca_Gaming/title"), LevelScreen::titleText(4, "1-3"));
    // One life, spent and stored at once.
    EXPECT_EQ(info().hp, 14);
    EXPECT_EQ(stored("BASEINFO")["hp"], 14);
    EXPECT_EQ(textAt("Canvas/Ca_Gaming/HP/HP_txt"), "14");
    EXPECT_EQ(gaming().levelState(), LevelScreen::LevelState::Running);
}

TEST_F(Level, TheCountdownTicksEverySecondShrinksTheBarAndStandsStillWhilePaused) {
    enter(story()[0].Group[0], 1);  // "cross": 4 letters, 2 words, 80 s
    ASSERT_EQ(gaming().GAME_TOTAL_TIME, 80);
    seconds(3);
    EXPECT_EQ(gaming().curGameTime, 77);
    // The full bar is 440 wide and shrinks in proportion to the time left: 77 of 80 seconds give
    // 423.5.
    EXPECT_FLOAT_EQ(find("Canvas/Ca_Gaming/Ca_GamingSlider")->width(), 440.0f / 80 * 77);
    EXPECT_EQ(textAt("Canvas/Ca_Gaming/Time/countDown"), "01:17");

    tap("Canvas/Ca_Gaming/pasueBtn");
    EXPECT_TRUE(shown("Ca_PauseSetting"));
    EXPECT_TRUE(info().isPausing);
    seconds(5);
    EXPECT_EQ(gaming().curGameTime, 77) << "paused";
    // Closing the pause panel is what clears isPausing. The countdown then goes on from 77, so two
    // seconds later it reads 75 and the five paused ones are not caught up.
    tap("Canvas/Ca_PauseSetting/Box/closeBtn");
    EXPECT_FALSE(shown("Ca_PauseSetting"));
    EXPECT_FALSE(info().isPausing);
    seconds(2);
    EXPECT_EQ(gaming().curGameTime, 75) << "on from the second where it stopped";

    // The last ten seconds tick aloud.
    gaming().curGameTime = 12;
    // Reading the started sounds also empties the list, so the count below covers just the next
    // three ticks: 11, 10 and 9.
    soundsStarted();
    seconds(3);
    int ticks = 0;
    for (const auto& id : soundsStarted()) ticks += id == "leftTime";
    EXPECT_EQ(ticks, 2) << "11 is silent, 10 and 9 are heard";
}

TEST_F(Level, EachOfTheLastTenSecondsStopsTheEffectsStillSounding) {
    enter(story()[0].Group[0], 1);
    gaming().curGameTime = 11;
    seconds(1.0);  // 10 left, the warning has begun
    ASSERT_EQ(gaming().curGameTime, 10);
    // A long effect starts in the frame before the next tick.
    auto nextTick = [&] {
        // Gives the time until the countdown's next tick. If that timer is not running the result
        // is 0, which also ends the waiting loop below instead of letting it spin forever.
        for (const auto& t : engine.timers().running()) {
            if (t.name == LevelScreen::kCountdownTimer) return t.nextIn;
        }
        return 0.0;
    };
    while (nextTick() > 1.5 * Engine::kFixedStep) step();
    // A 30-second clip cannot run out by itself within the two frames that follow, so if it has
    // stopped, the tick stopped it.
    audio.setClipLength("sounds/linkSucess.ogg", 30.0);
    find("SoundManager")->getComponent<SoundManager>()->PlaySound("linkSucess", false);
    // The voice started last is taken to be the effect. The label check makes sure of that before
    // anything is concluded from it.
    const AudioVoiceId effect = audio.playingVoices().back();
    ASSERT_EQ(audio.voice(effect)->request.label, "linkSucess");
    // The loop above left at most one and a half frames before the tick, so two frames are sure to
    // cross it.
    step(2);
    ASSERT_EQ(gaming().curGameTime, 9);
    EXPECT_FALSE(audio.isPlaying(effect)) << "the warning is heard alone";
}

TEST_F(Level, AWrongWordCostsFiveSecondsRunningFourPausedAndEndsTheLevelAtOnceWhenTimeRunsOut) {
    enter(story()[0].Group[0], 1);
    const float barBefore = find("Canvas/Ca_Gaming/Ca_GamingSlider")->width();
    // Empties the list of sounds from the level's start, so that the first one read after the
    // wrong word belongs to that word.
    soundsStarted();
    wrongWord();
    // From 80, the penalty leaves 76 and the tick takes one more.
    EXPECT_EQ(gaming().curGameTime, 75) << "4 off and the tick that follows";
    EXPECT_EQ(soundsStarted().front(), "linkFail");
    EXPECT_TRUE(find("Canvas/Ca_Gaming/Time/processTimeMov")->activeSelf());
    EXPECT_LT(find("Canvas/Ca_Gaming/Ca_GamingSlider")->width(), barBefore);

    // The flag is set directly, without the pause panel, to look at the penalty alone. The 4
    // seconds still go, 75 to 71, but there is no extra tick and the bar keeps its old width until
    // the level runs again.
    info().isPausing = true;
    const float barPaused = find("Canvas/Ca_Gaming/Ca_GamingSlider")->width();
    wrongWord();
    EXPECT_EQ(gaming().curGameTime, 71);
    EXPECT_FLOAT_EQ(find("Canvas/Ca_Gaming/Ca_GamingSlider")->width(), barPaused) << "no refresh while paused";
    info().isPausing = false;

    // A penalty of 4 on 3 seconds goes past zero. The level has to end inside the call that judges
    // the word: no frame is stepped before the checks.
    gaming().curGameTime = 3;
    const int hp = info().hp;
    wrongWord();
    EXPECT_TRUE(shown("Ca_GameOverMovie"));
    EXPECT_TRUE(log.contains("<------游戏结束"));
    EXPECT_EQ(gaming().levelState(), LevelScreen::LevelState::Lost);
    EXPECT_FALSE(timerRunning());
    EXPECT_EQ(info().hp, hp) << "a lost level takes no further life";
}

TEST_F(Level, TheTimePropAddsThirtySecondsUpToTheBudgetAndWithNoneOffersOneForDiamonds) {
    enter(story()[0].Group[2], 5);  // 220 s
    // 200 + 30 would be 230, so the budget of 220 caps it. The prop is spent all the same, because
    // it did add 20 seconds.
    gaming().curGameTime = 200;
    tap("Canvas/Ca_Gaming/timePropBtn");
    EXPECT_EQ(gaming().curGameTime, 220) << "not 230";
    EXPECT_EQ(info().addTime_Prop, 9);
    EXPECT_EQ(stored("BASEINFO")["addTime_Prop"], 9);
    EXPECT_EQ(textAt("Canvas/Ca_Gaming/timePropBtn/count/timeProp_txt"), "9");
    // On a full clock it would add nothing: it is kept, however often it is tapped.
    for (int i = 0; i < 5; ++i) tap("Canvas/Ca_Gaming/timePropBtn");
    EXPECT_EQ(gaming().curGameTime, 220);
    EXPECT_EQ(info().addTime_Prop, 9);
    EXPECT_EQ(stored("BASEINFO")["addTime_Prop"], 9);

    info().addTime_Prop = 0;
    // The count was changed behind the screen's back, so the screen has to be refreshed before the
    // button swaps its normal face for the buying one.
    gaming().updateUIInfo();
    EXPECT_FALSE(find("Canvas/Ca_Gaming/timePropBtn/timeProp_common")->activeSelf());
    EXPECT_TRUE(find("Canvas/Ca_Gaming/timePropBtn/timeProp_buy")->activeSelf());
    tap("Canvas/Ca_Gaming/timePropBtn");
    // A small card with the rules' price; the clock waits while it is up.
    ASSERT_TRUE(shown("Ca_Confirm"));
    EXPECT_EQ(textAt("Canvas/Ca_Confirm/Card/Title"), "Time +1");
    // The price is read from the rules rather than written here, so the test keeps holding when
    // the price changes.
    const int price = rules::propPrice(rules::PropKind::Time).diamonds;
    EXPECT_NE(textAt("Canvas/Ca_Confirm/Card/Message").find(std::to_string(price) + " diamonds"), std::string::npos);
    EXPECT_TRUE(info().isPausing);
    // The card holds the clock through isPausing, the same flag the pause panel uses. Each way out
    // of the card has to settle it: refusing releases it, while going on to the store keeps it
    // set.
    const int left = gaming().curGameTime;
    seconds(4);
    EXPECT_EQ(gaming().curGameTime, left) << "held while the card is up";
    tap("Canvas/Ca_Confirm/Card/noBtn");
    EXPECT_FALSE(shown("Ca_Confirm"));
    EXPECT_FALSE(info().isPausing) << "the clock runs on after the answer";
    EXPECT_EQ(info().addTime_Prop, 0);

    // Bought: the price goes, the prop comes, and both are stored.
    info().diamond = price + 5;
    tap("Canvas/Ca_Gaming/timePropBtn");
    tap("Canvas/Ca_Confirm/Card/yesBtn");
    EXPECT_EQ(info().diamond, 5);
    EXPECT_EQ(info().addTime_Prop, 1);
    EXPECT_EQ(stored("BASEINFO")["diamond"], 5);
    EXPECT_EQ(stored("BASEINFO")["addTime_Prop"], 1);
    EXPECT_EQ(textAt("Canvas/Ca_Gaming/timePropBtn/count/timeProp_txt"), "1");
    EXPECT_TRUE(find("Canvas/Ca_Gaming/timePropBtn/timeProp_common")->activeSelf());

    // Too few diamonds: nothing is taken and the store opens over the held level.
    info().addTime_Prop = 0;
    gaming().updateUIInfo();
    tap("Canvas/Ca_Gaming/timePropBtn");
    tap("Canvas/Ca_Confirm/Card/yesBtn");
    // The 5 diamonds left from the purchase do not cover another one. Neither count may change,
    // and the level stays held because the store now lies over it.
    EXPECT_EQ(info().diamond, 5);
    EXPECT_EQ(info().addTime_Prop, 0);
    EXPECT_EQ(panel<FakeOverlay>("Ca_Store").shows, 1);
    EXPECT_TRUE(info().isPausing);
}

TEST_F(Level, LeavingARunningLevelAsksOnceAndStayKeepsItRunning) {
    enter(story()[0].Group[0], 1);
    const int hp = info().hp;
    tap("Canvas/Ca_Gaming/backBtn");
    ASSERT_TRUE(shown("Ca_Confirm"));
    EXPECT_EQ(textAt("Canvas/Ca_Confirm/Card/Title"), "Leave the level?");
    EXPECT_EQ(textAt("Canvas/Ca_Confirm/Card/Message"), "Your life is spent.");
    // The question holds the countdown while it is up. Staying resumes it from the same second,
    // which is why exactly two seconds are gone after the next two.
    const int left = gaming().curGameTime;
    seconds(3);
    EXPECT_EQ(gaming().curGameTime, left) << "held while asking";
    tap("Canvas/Ca_Confirm/Card/noBtn");
    EXPECT_TRUE(shown("Ca_Gaming"));
    EXPECT_EQ(gaming().levelState(), LevelScreen::LevelState::Running);
    seconds(2);
    EXPECT_EQ(gaming().curGameTime, left - 2);

    // Having stayed once does not count as an answer for later: the back button asks again.
    // Leaving hides the level screen, shows the map the level was entered from and releases the
    // pause that the question had set.
    tap("Canvas/Ca_Gaming/backBtn");
    tap("Canvas/Ca_Confirm/Card/yesBtn");
    EXPECT_FALSE(shown("Ca_Gaming"));
    EXPECT_TRUE(shown("Ca_Story1Panel"));
    EXPECT_EQ(gaming().levelState(), LevelScreen::LevelState::Left);
    EXPECT_FALSE(info().isPausing);
    EXPECT_EQ(info().hp, hp) << "the life went at the start, not again";
}

TEST_F(Level, TheHintPropRevealsAWordAndIsKeptWhenThereIsNothingToReveal) {
    enter(story()[0].Group[0], 1);
    tap("Canvas/Ca_Gaming/numberPropBtn");
    // "cross" has two words, CAT and TO. The hint uncovers TO completely, so it counts as found
    // just as if it had been swiped.
    EXPECT_EQ(gc().CurrentActiveLevel->levelSaveData->foundWords, (std::vector<std::string>{"TO"}));
    EXPECT_EQ(info().sign_Prop, 9);
    EXPECT_EQ(stored("BASEINFO")["sign_Prop"], 9);

    // CAT was the last word missing, so the board is full while the level still waits for its
    // completion. A hint tapped in that gap finds no cell to uncover, and the prop must stay at 9.
    gc().OnWordSelected("CAT");  // the board is done; its completion is half a second away
    tap("Canvas/Ca_Gaming/numberPropBtn");
    EXPECT_EQ(info().sign_Prop, 9) << "a hint with nothing to show is not spent";
}

TEST_F(Level, ACompletedStoryLevelStoresItsStarsPausesAndOpensTheRewards) {
    BaseLvInfo& level = story()[0].Group[2];
    enter(level, 1);
    gc().OnWordSelected("CAT");  // a combo running when the level ends
    win();
    EXPECT_TRUE(shown("Ca_Rewards"));
    EXPECT_EQ(gaming().levelState(), LevelScreen::LevelState::Won);
    EXPECT_EQ(level.lvStar, 3);
    // The story list is stored under LVLIST4 with the same indexes as in memory: first chapter,
    // third level.
    EXPECT_EQ(stored("LVLIST4")[0]["Group"][2]["lvStar"], 3);
    EXPECT_TRUE(info().isPausing);
    EXPECT_FALSE(timerRunning()) << "success ends the countdown";
    // The end of the level has to clear the combo and its praise labels. Otherwise the word found
    // above would still count, or still be on screen, behind the rewards.
    EXPECT_EQ(gaming().gameMovie->comboNum, 0);
    for (const char* label : {"good", "great", "Perfect", "Unbelievable", "inconceivable"}) {
        EXPECT_FALSE(find(std::string("Canvas/Ca_Gaming/gameMovie/") + label)->activeSelf()) << label;
    }
    EXPECT_TRUE(log.contains("当前游戏结束,获得关卡奖励!"));

    // A lower result replaces a higher one.
    enter(level, 1);
    gaming().curGameTime = 30;  // 30 of 80: two stars
    win();
    EXPECT_EQ(stored("LVLIST4")[0]["Group"][2]["lvStar"], 2);
}

TEST_F(Level, TheSpecialLevelsStoreTheirStarsAndNameTheLevelThatFollows) {
    struct Case {
        std::size_t entry;
        int next;  // entry whose first level follows, -1 for unchanged
    };
    // This record belongs to no list, so finding its address still in nextPlayingLvInfo after a
    // win proves that the win wrote nothing there.
    BaseLvInfo sentinel;
    // Winning entry 11 makes the first level of entry 3 the next one, and entry 12 leads to entry
    // 9. Entry 13 names no follower and leaves the pointer as it was.
    for (const Case& c : {Case{11, 3}, Case{12, 9}, Case{13, -1}}) {
        BaseLvInfo& level = story()[c.entry].Group[0];
        session.nextPlayingLvInfo = &sentinel;
        enter(level, 1);
        win();
        SCOPED_TRACE(level.LvName);
        EXPECT_EQ(stored("LVLIST4")[c.entry]["Group"][0]["lvStar"], 3);
        EXPECT_EQ(session.nextPlayingLvInfo, c.next < 0 ? &sentinel : &story()[std::size_t(c.next)].Group[0]);
        EXPECT_TRUE(shown("Ca_Rewards"));
        // Hidden again so that the next round's check cannot pass on the panel this round opened.
        panelNode("Ca_Rewards")->setActive(false);
    }
}

TEST_F(Level, AWonFreeLevelUnlocksTheNextLevelGroupOrModuleAndTheLastOneUnlocksNothing) {
    struct Case {
        int module, group, index;              // the level won (module and group from 1, index from 0)
        int nextModule, nextGroup, nextIndex;  // from 0; -1: none
    };
    // In turn: the next level of the same group; the last level of a group, which opens the
    // following group; the last level of a module's third group, which opens the first group of
    // the next module; and the very last level, which has nothing after it. Indexes to be unlocked
    // count from 0, so module 5 group 2 leads to module 4, group 2, level 0.
    for (const Case& c :
         {Case{1, 1, 0, 0, 0, 1}, Case{5, 2, 3, 4, 2, 0}, Case{5, 3, 3, 5, 0, 0}, Case{50, 3, 3, -1, 0, 0}}) {
        SCOPED_TRACE("module " + std::to_string(c.module) + " group " + std::to_string(c.group));
        BaseLvInfo& level =
            freeList()[std::size_t(c.module - 1)].Group[std::size_t(c.group - 1)].levelList[std::size_t(c.index)];
        enter(level, 1);
        win();
        EXPECT_TRUE(shown("Ca_Rewards"));
        const auto list = stored("FREELVLIST");
        EXPECT_EQ(list[c.module - 1]["Group"][c.group - 1]["levelList"][c.index]["lvStar"], 3);
        if (c.nextModule < 0) {
            // The round before left the pointer on a level of module 6. The last level has to
            // reset it to null, unlike the special levels above, which may leave it alone.
            EXPECT_EQ(session.nextPlayingLvInfo, nullptr);
        } else {
            // The group and its level carry separate locks, and both must be open in the stored
            // data for the next level to be reachable.
            const auto& group = list[c.nextModule]["Group"][c.nextGroup];
            EXPECT_EQ(group["isLock"], false);
            EXPECT_EQ(group["levelList"][c.nextIndex]["isLock"], false);
            EXPECT_EQ(session.nextPlayingLvInfo, &freeList()[std::size_t(c.nextModule)]
                                                      .Group[std::size_t(c.nextGroup)]
                                                      .levelList[std::size_t(c.nextIndex)]);
        }
        panelNode("Ca_Rewards")->setActive(false);
    }
}

TEST_F(Level, StoredRecordsThatDoNotFitAreLeftAloneAndTheRewardsStillOpen) {
    // A free level whose module is not in the list, a story level with a broken name, a
    // special level in a list too short for it.
    BaseLvInfo stray;
    // A free level finds its place through its module and group numbers. Module 99 lies beyond the
    // 50 there are, so there is no record to put stars in.
    stray.mode = 1;
    stray.LvName = "999";
    stray.ItemIdx = 99;
    stray.GroupIdx = 1;
    BaseLvInfo broken;
    broken.LvName = "one-two";
    BaseLvInfo boss;
    boss.LvName = "BOSS";
    const auto before = storedSaveData();
    // Cutting the list to five entries takes away entry 13, where BOSS belongs. The three records
    // under test are locals, so the cut does not touch them.
    story().resize(5);
    for (BaseLvInfo* level : {&stray, &broken, &boss}) {
        enter(*level, 1);
        win();
        EXPECT_TRUE(shown("Ca_Rewards")) << level->LvName;
        panelNode("Ca_Rewards")->setActive(false);
    }
    // Only the two level lists are compared, because entering a level spends a life and so rightly
    // changes the base info.
    EXPECT_EQ(storedSaveData()["FREELVLIST"], before["FREELVLIST"]);
    EXPECT_EQ(storedSaveData()["LVLIST4"], before["LVLIST4"]);
    EXPECT_TRUE(log.containsSubstring("is not in the module list"));
    EXPECT_TRUE(log.containsSubstring("is not named chapter-level"));
    EXPECT_TRUE(log.containsSubstring("has no entry 13"));
}

TEST_F(Level, ALevelEndsOnceTheBoardDoneBeatsTheClockAndALateCompletionChangesNothing) {
    // The board done a moment before the clock would run out: no time-out in the half
    // second before the completion, and no penalty for a word formed in it.
    BaseLvInfo& level = story()[0].Group[0];
    enter(level, 1);
    // After 0.7 seconds the next tick is 0.3 away. With 1 second left it would bring the clock to
    // zero inside the half second between the last word and the completion, which is the moment
    // under test.
    seconds(0.7);
    gaming().curGameTime = 1;
    solve();
    // The penalty of 4 would end the level here if the finished board did not already protect it.
    wrongWord();
    seconds(0.6);
    EXPECT_FALSE(shown("Ca_GameOverMovie"));
    EXPECT_TRUE(shown("Ca_Rewards"));
    // One second left of 80 is worth one star, which also shows that neither the tick nor the
    // penalty was taken.
    EXPECT_EQ(level.lvStar, 1);

    // Lost on time, then a completion arrives: nothing is granted or opened.
    panelNode("Ca_Rewards")->setActive(false);
    BaseLvInfo& second = story()[0].Group[1];
    enter(second, 1);
    gaming().curGameTime = 1;
    seconds(1.1);
    ASSERT_TRUE(shown("Ca_GameOverMovie"));
    // Calls the completion by hand, as if it arrived after the time-out. The level is already
    // lost, so it may neither open the rewards nor write stars.
    gc().completeHandle(nullptr);
    EXPECT_FALSE(shown("Ca_Rewards"));
    EXPECT_EQ(second.lvStar, 0);

    // Left with the back button just after the last word: the completion comes to nothing,
    // the life stays spent and the countdown stops.
    panelNode("Ca_GameOverMovie")->setActive(false);
    enter(second, 1);
    const int hp = info().hp;
    // With the board done, the back button leaves at once, without the question a running level
    // asks. The completion is still pending at that point.
    solve();
    ASSERT_TRUE(shown("Ca_GameStartMovie")) << "left while the start overlay still plays";
    tap("Canvas/Ca_Gaming/backBtn");
    EXPECT_FALSE(shown("Ca_GameStartMovie")) << "the overlay leaves with its level";
    // Waits past the half second after which the completion would come, so the checks below see
    // what it does to a level already left.
    seconds(0.6);
    EXPECT_FALSE(shown("Ca_Rewards"));
    EXPECT_TRUE(shown("Ca_Story1Panel"));
    EXPECT_FALSE(shown("Ca_Gaming"));
    EXPECT_FALSE(shown("game")) << "the puzzle screen goes with the level screen";
    EXPECT_EQ(second.lvStar, 0);
    EXPECT_EQ(info().hp, hp);
    EXPECT_FALSE(timerRunning());
    EXPECT_EQ(gaming().levelState(), LevelScreen::LevelState::Left);
}

TEST_F(Level, ASwipeStillOnTheWheelWhenTheLevelEndsIsDropped) {
    enter(story()[0].Group[0], 1);  // "cross": C A T O
    LetterWheel& wheel = *gc().letterWheel;
    // Looks up where a letter sits on the wheel, in screen coordinates, since the order of the
    // letters on it is not assumed. A letter that is missing gives the origin.
    auto at = [&](char letter) {
        for (LetterUI* l : wheel.letterUIs) {
            if (l->letterText->text() == std::string(1, letter))
                return wheel.localToScreen(LetterWheel::letterPosition(*l));
        }
        return Vec2{};
    };
    // The board is finished first, which sets the completion half a second ahead. The swipe then
    // begins inside that gap and the finger stays down until after the completion.
    solve();
    engine.input().pointerDown(at('C'));
    engine.input().pointerMove(at('O'));
    engine.input().pointerMove(at('T'));
    step();
    ASSERT_EQ(wheel.state, LetterWheel::State::Selecting);
    seconds(0.6);  // the completion
    ASSERT_TRUE(shown("Ca_Rewards"));
    // The end of the level resets the wheel itself rather than waiting for the finger. The release
    // that follows then finds no selection to hand over as a word.
    EXPECT_EQ(wheel.state, LetterWheel::State::Idle);
    EXPECT_TRUE(wheel.selectedLetterUIs.empty());
    engine.input().pointerUp(at('T'));
    step();
    // The two found words are CAT and TO, from before the swipe.
    EXPECT_EQ(gc().CurrentActiveLevel->levelSaveData->foundWords.size(), 2u) << "\"COT\" was never judged";
}

TEST_F(Level, APuzzleTheGameLacksStartsNothingAndCostsNothing) {
    PanelBase& map = storyMap();
    map.node()->setActive(true);
    // The fixture has five puzzles, so 99 does not exist. That must be found out before anything
    // is changed: the call returns false with the life unspent, the map still up and no overlay
    // started.
    EXPECT_FALSE(enterLevel(map, story()[0].Group[0], 99));
    EXPECT_EQ(info().hp, 15);
    EXPECT_TRUE(shown("Ca_Story1Panel"));
    EXPECT_FALSE(shown("Ca_Gaming"));
    EXPECT_FALSE(shown("Ca_GameStartMovie"));
    EXPECT_TRUE(log.containsSubstring("has no puzzle level 99"));
}

TEST_F(Level, CoinsFlyToTheDiamondCounterForTenDiamondsEachAndThePuzzleGetsItsButtonsBack) {
    enter(story()[0].Group[0], 1);  // "cross": two coin cells
    CoinController& coins = *gc().coinController;
    // While the level screen is open, the puzzle's coins fly to its diamond counter and the
    // puzzle's own hint button is hidden. Both are borrowed and must be given back.
    EXPECT_EQ(coins.animateTo, find("Canvas/Ca_Gaming/Diamond/icon"));
    EXPECT_FALSE(find("Canvas/game/Buttons/Hint")->activeSelf()) << "the HUD's props are the hints";
    win();
    // Gives the coins time to land before the count is read. The two of them are worth 20 of the
    // 380 diamonds.
    seconds(1.5);
    EXPECT_EQ(info().diamond, 380);
    EXPECT_EQ(stored("BASEINFO")["diamond"], 380);
    EXPECT_EQ(textAt("Canvas/Ca_Gaming/Diamond/Diamond_txt"), "380");

    // Hiding the level screen has to undo both changes, so that the puzzle screen works by itself
    // again with its own coin icon and hint button.
    panelNode("Ca_Gaming")->setActive(false);
    EXPECT_EQ(coins.animateTo, find("Canvas/game/TopBar/Coins/Icon"));
    EXPECT_TRUE(find("Canvas/game/Buttons/Hint")->activeSelf());
}

TEST_F(Level, TheStartOverlayNamesTheLevelSaysReadyGoAndHidesItself) {
    // A module holds three groups of four levels, so the two modules before this one make 24, and
    // its first level is number 25.
    enter(freeList()[2].Group[0].levelList[0], 1);  // free level 25
    soundsStarted();
    seconds(0.6);
    EXPECT_EQ(textAt("Canvas/Ca_GameStartMovie/Ca_GameStartMovieWord/lvText"), "WORD 25");
    EXPECT_EQ(textAt("Canvas/Ca_GameStartMovie/Ca_GameStartMovieWord/landName"), "RAINBOW LAND");
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"readygo"}));
    // 2.2 seconds after the sounds were cleared the overlay has to be gone by itself, with no tap
    // to close it.
    seconds(1.6);
    EXPECT_FALSE(shown("Ca_GameStartMovie"));
    EXPECT_TRUE(log.contains("游戏开始动画结束"));
}

TEST_F(Level, TimeOutOffersTheMenusOrOneReplayAfterAnAd) {
    BaseLvInfo& level = story()[0].Group[0];
    enter(level, 1);
    // One second left and a little more than one second of play let the level end on the clock
    // itself, not on a penalty.
    gaming().curGameTime = 1;
    seconds(1.1);
    ASSERT_TRUE(shown("Ca_GameOverMovie"));

    // Ads on: the replay waits for the ad, and starts once however often it is asked for.
    ads.ready = true;
    tap("Canvas/Ca_GameOverMovie/Box/replayBtn");
    EXPECT_EQ(ads.shows, 1);
    // The map has not been asked for anything yet: the replay hangs on the ad's end, not on the
    // tap. Finishing the ad then hides both the time-out panel and the level screen and asks the
    // map for the same level.
    EXPECT_TRUE(storyMap().asked.empty());
    ads.finish();
    step();
    EXPECT_EQ(storyMap().asked, (std::vector<BaseLvInfo*>{&level}));
    EXPECT_FALSE(shown("Ca_GameOverMovie"));
    EXPECT_FALSE(shown("Ca_Gaming"));
    EXPECT_TRUE(shown("Ca_Story1Panel"));
    // Calls the replay step a second time by hand, as a repeated ad callback would. The number of
    // starts asked of the map must stay at one.
    panel<TimeOutPanel>("Ca_GameOverMovie").replayStep();
    EXPECT_EQ(storyMap().asked.size(), 1u) << "a late callback starts nothing more";

    // A VIP replays at once; with no lives left, no ad is shown for a start the map refuses.
    panelNode("Ca_GameOverMovie")->setActive(true);
    session.isVIP = true;
    tap("Canvas/Ca_GameOverMovie/Box/replayBtn");
    // Reset right after the tap, so that the next case meets an ordinary player and the missing ad
    // there is due to the empty lives alone.
    session.isVIP = false;
    EXPECT_EQ(storyMap().asked.size(), 2u);
    EXPECT_EQ(ads.shows, 1);
    panelNode("Ca_GameOverMovie")->setActive(true);
    // With no lives the tap skips the ad and goes straight to the map, which is still asked and
    // decides about the refusal itself.
    info().hp = 0;
    tap("Canvas/Ca_GameOverMovie/Box/replayBtn");
    EXPECT_EQ(ads.shows, 1);
    EXPECT_EQ(storyMap().asked.size(), 3u);

    // Back: the menus, the records as they were.
    panelNode("Ca_GameOverMovie")->setActive(true);
    // The replays above hid the level screen. It is shown again so that the back button has
    // something to close.
    panelNode("Ca_Gaming")->setActive(true);
    const auto before = storedSaveData();
    tap("Canvas/Ca_GameOverMovie/Box/backBtn");
    EXPECT_FALSE(shown("Ca_GameOverMovie"));
    EXPECT_FALSE(shown("Ca_Gaming"));
    EXPECT_TRUE(shown("Ca_CommonMenu"));
    EXPECT_TRUE(shown("Ca_Mode1Menu"));
    // Going back to the menus writes nothing: the whole stored data equals the copy taken before
    // the tap.
    EXPECT_EQ(storedSaveData(), before);
}

}  // namespace
}  // namespace lollan::testing
