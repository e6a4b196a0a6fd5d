// The result of a level won, on the shipped panel: which layout, what is granted and
// unlocked, where the back buttons lead, the opening ad, doubling and the skip, and that
// a grant and its flag reach the disk together whatever write a crash cuts short.
#include <gtest/gtest.h>

#include "platform/core/Gradient.h"
#include "platform/core/Log.h"
#include "play/ILevelMap.h"
#include "play/LandTheme.h"
#include "play/PlayComponents.h"
#include "rewards/LevelResultPanel.h"
#include "rewards/RewardsFixture.h"

namespace lollan {
namespace {

// The maps live in a sibling layer; here they note the levels they are asked to start.
class FakeMap : public ComponentBase<FakeMap, PanelBase>, public ILevelMap {
public:
    // Names in the order asked for, so a test sees a level started twice as well as a wrong one.
    std::vector<std::string> asked;
    Node* mapNode() const override { return node(); }
    // A missing level is noted as a name of its own, so such a call shows up in the comparison
    // instead of crashing the fake.
    void gotoLevel(BaseLvInfo* info) override { asked.push_back(info ? info->LvName : "<none>"); }
};

// The result panel with its surroundings: the panels it can lead to, two fake maps, the theme and
// the star sounds. The helpers set up stars, play a win and read back what is shown and stored.
// Tests with several cases share one fixture, so they have to put back what a case changed.
struct LevelResult : testing::RewardsFixture {
    LevelResult() {
        using T = SoundManager::SoundType;
        // The sounds need entries under these ids for a test to see them start.
        for (const char* id : {"star1", "star2", "Sucessed"}) {
            sound->soundInfos.push_back({id, "sounds/x.ogg", T::SoundEffect, false, 1.0f});
        }
        // Component types have to be known before the panel that uses them is loaded below.
        registry.add<Gradient>("Gradient");
        registerPlayComponents(registry);  // the star sounds
        for (const char* name :
             {"Ca_Gaming", "Ca_CommonMenu", "Ca_Mode1Menu", "Ca_RecoverLife", "Ca_UnlockLandMovie"}) {
            // These start closed, so that a test can tell which of them a result has opened.
            panel(name, false);
        }
        storyMap = panel<FakeMap>("Ca_Story1Panel", false);
        freeMap = panel<FakeMap>("Ca_Free1Panel", false);
        theme = panel<LandTheme>("Ca_GameTheme");
        rewards = load("Ca_Rewards")->getComponent<LevelResultPanel>();
        rewards->random25 = {{1, 0}};  // no opening ad unless a test asks for it
        // The popup and the toast are moved behind the newly loaded panel in sibling order, which
        // puts them on top of it.
        popup->node()->setAsLastSibling();
        toast->node()->setAsLastSibling();
        step();
    }

    // Looked up by the current theme at each call. A test that sets the theme must do so before it
    // takes a level from here.
    StoryLvList& land() { return *session.storyLvList(info().theme); }
    // Chapter and index both count from 1, as in the level names: level(2, 1) is entry 1, group
    // place 0.
    BaseLvInfo& level(int chapter, int index) { return land()[std::size_t(chapter - 1)].Group[std::size_t(index - 1)]; }
    // Takes the entry's index from 0, unlike the chapters above: 11 is STORY1, 12 is STORY2 and 13
    // is the boss.
    BaseLvInfo& special(std::size_t entry) { return land()[entry].Group.front(); }
    // Module and group count from 1 but the index from 0, so freeLevel(1, 1, 1) is the second
    // level, named "2".
    BaseLvInfo& freeLevel(int module, int group, int index) {
        return session.freeLvList.get()[std::size_t(module - 1)]
            .Group[std::size_t(group - 1)]
            .levelList[std::size_t(index)];
    }

    // Stars over the chapter levels so that the land holds `total`, `won` keeping its own.
    void landStars(int total, const BaseLvInfo& won) {
        // Fills from 1-1 onward with up to three stars a level and clears the rest, so stars from
        // an earlier case do not linger. For a total of 12 with 2 on 1-6, the 10 left over become
        // 3, 3, 3, 1 and 0 on 1-1 to 1-5. The stars of `won` must be set before the call.
        int left = total - won.lvStar;
        // Entries 0 to 10 are the chapters; the special levels get no stars here.
        for (std::size_t e = 0; e < 11; ++e) {
            for (auto& l : land()[e].Group) {
                // Compared by address, so `won` has to be the entry in the list and not a copy of
                // it.
                if (&l == &won) continue;
                l.lvStar = std::clamp(left, 0, 3);
                left -= l.lvStar;
            }
        }
        ASSERT_EQ(left, 0) << "no room for " << total << " stars";
    }

    // The level rules' part: the stars stored, the level in play, then the panel opens.
    void win(BaseLvInfo& lv, int stars, BaseLvInfo* next = nullptr) {
        lv.lvStar = stars;
        // The session keeps the address, so the level must live on until the panel is done with
        // it.
        session.curPlayingLvInfo = &lv;
        // Without a next level the old pointer stays. A test that needs none has to clear it
        // itself.
        if (next) session.nextPlayingLvInfo = next;
        rewards->node()->setActive(true);
        step();
    }
    // The popup is closed as well, so that the next win starts without the remains of the last
    // one.
    void closeResult() {
        rewards->node()->setActive(false);
        popup->node()->setActive(false);
        step();
    }
    Node* layout(int i) { return rewards->node()->findChild("Rewards" + std::to_string(i)); }
    bool shownLayout(int i) { return layout(i)->activeSelf(); }
    Node* giftArea() { return layout(1)->find("Card/Prize/gift"); }
    // A missing node counts as not visible, and so does an active node under a closed parent.
    bool visible(Node* n) { return n && n->activeInHierarchy(); }
    std::string backLabel() {
        // A negative layout would turn into a huge index when converted, so it is read as the
        // first button.
        return textOf(rewards->backBtn[std::size_t(std::max(rewards->layout(), 0))]->findChild("Label"));
    }
    nlohmann::json storedLand() {
        // Theme 0 is stored under plain LVLIST; theme 3 is under LVLIST3.
        return storedSaveData()["LVLIST" + std::string(info().theme ? std::to_string(info().theme) : "")];
    }

    LevelResultPanel* rewards = nullptr;
    FakeMap* storyMap = nullptr;
    FakeMap* freeMap = nullptr;
    LandTheme* theme = nullptr;
};

TEST_F(LevelResult, TheFirstChapterBoxGivesAThousandOnceThenTheTableDraws) {
    // The table's slices of the thousand draws, in its order: 15 % 350, 60 % 150, 20 % 250, 5 % 500.
    for (const auto& [draw, value] : std::vector<std::pair<int, int>>{
             {0, 350}, {149, 350}, {150, 150}, {749, 150}, {750, 250}, {949, 250}, {950, 500}, {999, 500}}) {
        // The draws are the two ends of each slice. 15 % of a thousand is 0 to 149, so 150 must
        // already be the next value.
        EXPECT_EQ(Util::PickForDraw(rewards->ItemRandoms, draw)->value, value) << "draw " << draw;
    }
    struct Case {
        int diamonds;
        bool firstBox;
        bool thousand;  // else what the table draws
        bool firstBoxAfter;
    };
    // The thousand needs both the flag and a balance below 1000, hence 999 and 1200 around the
    // border. The flag is used up only when the thousand is really given.
    const std::vector<Case> cases = {
        {360, true, true, false},    // a new player's first box
        {360, false, false, false},  // the next one
        {1200, true, false, true},   // a first box at 1000 or more draws, and the next may still give 1000
        {999, true, true, false},
    };
    BaseLvInfo& sixth = level(1, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.diamonds) + (c.firstBox ? " first box" : ""));
        info().diamond = c.diamonds;
        info().isFirstOpenBox = c.firstBox;
        // The box at the end of chapter 1 is marked on entry 1, the chapter it opens. It is
        // cleared so that this case can be paid again.
        land()[1].isGetRewards = false;
        land()[1].isLock = true;
        sixth.lvStar = 2;
        landStars(12, sixth);
        // The panel draws the opening ad first, then the box.
        Random predict = random;
        // The generator was copied before the win, so drawing here does not disturb the panel's
        // own sequence. The first draw is thrown away in place of the ad's, and the next one is
        // the box's. A further draw in the panel ahead of the box would break this prediction.
        predict.uniformInt(0, 999);
        const int drawn = int(Util::PickForDraw(rewards->ItemRandoms, predict.uniformInt(0, 999))->value);
        const int expected = c.thousand ? rules::kFirstBox : drawn;

        win(sixth, 2);
        EXPECT_TRUE(shownLayout(1));
        EXPECT_EQ(info().diamond, c.diamonds + expected);
        EXPECT_EQ(info().isFirstOpenBox, c.firstBoxAfter);
        EXPECT_EQ(textOf(giftArea()->find("gift0/Text")), "x" + std::to_string(expected));
        EXPECT_EQ(shownGifts(giftArea()), std::vector<std::string>{"gift0"});
        EXPECT_EQ(stored()["diamond"], c.diamonds + expected);
        EXPECT_EQ(storedLand()[1]["isGetRewards"], true);
        EXPECT_EQ(storedLand()[1]["isLock"], false) << "chapter 2 opens";
        // The address must match: the next level is the entry in the land's list, not a copy.
        EXPECT_EQ(rewards->nextLevel(), &level(2, 1));
        closeResult();
    }
}

TEST_F(LevelResult, ChapterEndsOpenWhatFollowsThemAndOtherLevelsGoOnInTheirChapter) {
    struct Case {
        int chapter, index, landTotal;
        int layout;
        int opens;                // entry unlocked, -1 none
        std::vector<int> closed;  // entries still locked
        const char* next;         // nullptr: the menus follow
        int diamonds;             // granted, -1 a box draw
        bool chapterRewardedBefore = false;
    };
    // Enough stars open the entry that follows, and it is not always the next chapter. 3-6 with 36
    // stars opens STORY1 (entry 11) while chapter 4 (entry 3) stays shut. 2-6 with 23 stars opens
    // nothing, so there is no next level. A chapter rewarded before pays 20 instead of a box.
    const std::vector<Case> cases = {
        {1, 3, 6, 0, -1, {1}, "1-4", 0},           {2, 6, 23, 0, -1, {2, 11}, nullptr, 0},
        {3, 6, 36, 1, 11, {3}, "STORY1", -1},      {9, 6, 108, 1, 12, {9}, "STORY2", -1},
        {11, 6, 132, 1, 13, {}, "BOSS", 20, true},  // entry 11's flag is STORY1's, set before
        {1, 6, 14, 1, 1, {}, "2-1", 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.index));
        // Everything starts locked, so an open entry afterwards can only come from this result.
        for (auto& e : land()) e.isLock = true;
        // The index is the chapter number, which is the entry after the chapter's own: chapter 3
        // has entry 2 and its box is marked on entry 3.
        land()[std::size_t(c.chapter)].isGetRewards = c.chapterRewardedBefore;
        BaseLvInfo& won = level(c.chapter, c.index);
        won.lvStar = 2;
        // Must follow the line that sets the won level's stars, since these are taken off the
        // total.
        landStars(c.landTotal, won);
        const int before = info().diamond;

        win(won, 2);
        EXPECT_TRUE(shownLayout(c.layout));
        EXPECT_EQ(rewards->layout(), c.layout);
        if (c.opens >= 0) {
            EXPECT_FALSE(land()[std::size_t(c.opens)].isLock) << "entry " << c.opens;
        }
        for (int e : c.closed) EXPECT_TRUE(land()[std::size_t(e)].isLock) << "entry " << e;
        if (c.diamonds >= 0) {
            EXPECT_EQ(info().diamond - before, c.diamonds);
        } else {
            // 150 is the least the table can draw. A first box of a thousand passes too.
            EXPECT_GE(info().diamond - before, 150);
        }
        EXPECT_EQ(rewards->canNotEnterNextLv, c.next == nullptr);
        EXPECT_EQ(backLabel(), c.next ? "NEXT LEVEL" : "CONTINUE");
        EXPECT_EQ(rewards->filmBtn0->activeSelf(), c.layout == 0 && c.next) << "the skip needs a next level";

        // Lets the layout's reveal run out before the game goes on.
        seconds(2.6);
        rewards->backBtnHandle();
        if (c.next) {
            ASSERT_EQ(storyMap->asked.size(), 1u);
            EXPECT_EQ(storyMap->asked[0], c.next);
        } else {
            EXPECT_TRUE(storyMap->asked.empty());
            EXPECT_TRUE(canvas->findChild("Ca_CommonMenu")->activeSelf());
            EXPECT_TRUE(canvas->findChild("Ca_Mode1Menu")->activeSelf());
        }
        EXPECT_FALSE(canvas->findChild("Ca_Gaming")->activeSelf());
        EXPECT_FALSE(info().isPausing);
        // The next case counts the started levels from zero and expects the menus closed.
        storyMap->asked.clear();
        closeResult();
        canvas->findChild("Ca_CommonMenu")->setActive(false);
        canvas->findChild("Ca_Mode1Menu")->setActive(false);
    }
}

TEST_F(LevelResult, ARegularLevelShowsItsChapterProgressAndItsStarsOneByOne) {
    level(1, 1).lvStar = 3;
    level(1, 2).lvStar = 1;
    // Reading the list also empties it. This call throws away what has sounded so far, and the two
    // below see only what is new.
    soundsStarted();
    win(level(1, 3), 2);
    EXPECT_EQ(textOf(rewards->progressTxt->node()), "3 OF 6");
    EXPECT_EQ(textOf(layout(0)->find("Card/rewards0Txt2")), "WORD 1-3");
    EXPECT_EQ(soundsStarted(), std::vector<std::string>{"Sucessed"});
    seconds(2.2);
    EXPECT_TRUE(visible(layout(0)->find("Card/Stars/two")));
    // Two stars were won, so the third stays hidden and its sound is missing from the list below.
    EXPECT_FALSE(visible(layout(0)->find("Card/Stars/three")));
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"star1", "star2"}));
    seconds(1.5);
    // The bar is as long as three level units once its movement has ended.
    EXPECT_FLOAT_EQ(rewards->progress->node()->size().x, 3.0f * RewardMovie::kUnitsPerLevel);
}

TEST_F(LevelResult, SpecialLevelsGiveTheirRewardOnceAndOpenTheirChapter) {
    struct Case {
        std::size_t entry;
        int opens;
        const char* next;
    };
    // Winning STORY1 opens entry 3, which is chapter 4, and STORY2 opens entry 9, chapter 10. The
    // entry with the reward flag is the special level's own.
    for (const Case& c : {Case{11, 3, "4-1"}, Case{12, 9, "10-1"}}) {
        BaseLvInfo& lv = special(c.entry);
        SCOPED_TRACE(lv.LvName);
        rewards->canNotEnterNextLv = true;  // left by an earlier chapter end short of stars
        const int before = info().diamond;
        // Wins the level for the first time: 20 diamonds, the flag and the chapter's unlock are
        // all checked, in memory and on disk.
        win(lv, 3);
        EXPECT_TRUE(shownLayout(1));
        EXPECT_EQ(info().diamond, before + 20);
        EXPECT_TRUE(land()[c.entry].isGetRewards);
        EXPECT_FALSE(land()[std::size_t(c.opens)].isLock);
        EXPECT_EQ(storedLand()[c.entry]["isGetRewards"], true);
        EXPECT_EQ(stored()["diamond"], before + 20);
        EXPECT_EQ(textOf(giftArea()->find("gift0/Text")), "x20");
        seconds(2.6);
        EXPECT_TRUE(visible(rewards->filmBtn1));
        EXPECT_FALSE(visible(rewards->claimedNote1));
        closeResult();

        // Again: the same layout, nothing granted, and it says so.
        win(lv, 1);
        EXPECT_EQ(info().diamond, before + 20);
        EXPECT_TRUE(shownGifts(giftArea()).empty());
        seconds(2.6);
        EXPECT_TRUE(visible(rewards->claimedNote1));
        EXPECT_FALSE(visible(rewards->filmBtn1)) << "nothing to double";
        EXPECT_EQ(backLabel(), "NEXT LEVEL");
        rewards->backBtnHandle();
        EXPECT_EQ(storyMap->asked, std::vector<std::string>{c.next});
        storyMap->asked.clear();
        closeResult();
    }
}

TEST_F(LevelResult, TheBossDoubledGivesTwoHundredAndOneCashAndLeadsToTheLandUnlock) {
    // Set before the boss is taken from the list, since special() reads the current land. Theme 3
    // also decides the stored key, LVLIST3.
    info().theme = 3;
    info().themeUnlock = 0;
    const int diamonds = info().diamond;
    const double cash = info().coin;
    win(special(13), 2);
    EXPECT_TRUE(shownLayout(2));
    EXPECT_EQ(textOf(rewards->rewards2Txt1->node()), "SWEET LAND");
    // The single reward is paid as soon as the result opens; the ad adds the same amount once more
    // later on.
    EXPECT_EQ(info().diamond, diamonds + rules::kBossDiamonds);
    EXPECT_DOUBLE_EQ(info().coin, cash + rules::kBossCash);
    EXPECT_EQ(storedSaveData()["LVLIST3"][13]["isGetRewards"], true);
    seconds(2.6);
    // What the layout shows is what was granted.
    EXPECT_EQ(textOf(layout(2)->find("Card/Prize/gift/diamond/Text")), "x100");
    EXPECT_EQ(textOf(layout(2)->find("Card/Prize/gift/money/Text")), "$0.5");
    EXPECT_TRUE(visible(layout(2)->find("Card/Prize/gift")));

    // Diamonds from the board's coins arriving meanwhile are not the result's to double.
    info().diamond += 10;
    ads.ready = true;
    tap(rewards->filmBtn2);
    ASSERT_TRUE(ads.showing);
    ads.finish();
    step();
    // 100 for the boss, 100 for the ad and the 10 that came in between. Doubling everything gained
    // since the win would end at 220.
    EXPECT_EQ(info().diamond, diamonds + 200 + 10);
    EXPECT_DOUBLE_EQ(info().coin, cash + 1.0);
    EXPECT_EQ(stored()["diamond"], diamonds + 210);
    EXPECT_TRUE(popup->node()->activeSelf());
    EXPECT_EQ(shownGifts(popup->gift), std::vector<std::string>{"gift6"});
    EXPECT_EQ(textOf(popup->gift->find("gift6/money/Text")), "$1");
    EXPECT_EQ(textOf(popup->gift->find("gift6/diamond/Text")), "x200");
    ASSERT_TRUE(popup->lastGrant().has_value());
    EXPECT_TRUE(popup->lastGrant()->doubled);
    // The amounts are in the order cash, diamonds, then a third kind that is not part of this
    // gift.
    EXPECT_EQ(popup->lastGrant()->gift.amounts, (std::array<double, 3>{1, 200, 0}));
    // The game moved on: the land unlocked and its animation shown.
    EXPECT_EQ(info().themeUnlock, 3);
    EXPECT_EQ(stored()["themeUnlock"], 3);
    EXPECT_TRUE(canvas->findChild("Ca_UnlockLandMovie")->activeSelf());
    EXPECT_FALSE(rewards->node()->activeSelf());

    // A second ad answer (a late event, a second tap) doubles nothing more.
    rewards->doubleAndMoveOn();
    // Still 100 + 100 + 10, so calling the doubling a second time left the balance alone.
    EXPECT_EQ(info().diamond, diamonds + 210);
}

TEST_F(LevelResult, TheSkipRunsOnceStartsOneLevelAndKeepsABetterResult) {
    // Pairs of the stars 1-3 had and the stars it holds after the skip. The skip is worth two, and
    // the higher number stays: 0 and 1 become 2, while 3 remains 3.
    for (const auto& [had, after] : std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {3, 3}}) {
        SCOPED_TRACE("1-3 had " + std::to_string(had) + " stars");
        level(1, 3).lvStar = had;
        const int diamonds = info().diamond;
        // 1-2 is won, so the skip passes over 1-3 and the level to start is 1-4.
        win(level(1, 2), 1);
        seconds(2.6);
        ASSERT_TRUE(visible(rewards->filmBtn0));
        ads.ready = true;
        tap(rewards->filmBtn0);
        ads.finish();
        step();
        EXPECT_TRUE(popup->node()->activeSelf());
        EXPECT_EQ(shownGifts(popup->gift), std::vector<std::string>{"gift4"})
            << "two levels open: the skipped one and the next";
        // The popup reports its end twice: when its reveal ends and when the player confirms.
        seconds(2.5);
        // The button is made active by hand, so that the second report arrives even if the popup
        // has hidden it. Starting a level on both reports would put "1-4" in the list twice.
        popup->sureBtn->setActive(true);
        tap(popup->sureBtn);
        seconds(1);
        EXPECT_EQ(storyMap->asked, std::vector<std::string>{"1-4"}) << "one level started, one life";
        EXPECT_EQ(level(1, 3).lvStar, after);
        // Entry 0, group place 2 is level 1-3.
        EXPECT_EQ(storedLand()[0]["Group"][2]["lvStar"], after);
        // The skipped level is the one left as current, because the fake map notes the request but
        // starts nothing.
        EXPECT_EQ(session.curPlayingLvInfo, &level(1, 3));
        EXPECT_EQ(info().diamond, diamonds) << "a regular level grants nothing to double";
        storyMap->asked.clear();
        closeResult();
    }
}

TEST_F(LevelResult, SkippingAChapterEndOpensItsBoxAndShowsWhatItGave) {
    landStars(16, level(1, 5));
    // landStars has put stars on 1-6 as well. They are cleared so that the two expected below come
    // from the skip.
    level(1, 6).lvStar = 0;
    // Rules out the thousand, so the box holds a draw from the table, 150 at least.
    info().isFirstOpenBox = false;
    const int diamonds = info().diamond;
    win(level(1, 5), 3);
    seconds(2.6);
    tap(rewards->filmBtn0);
    ads.finish();
    step();
    seconds(2.5);  // the popup's reveal ends: the skip runs
    EXPECT_EQ(level(1, 6).lvStar, 2);
    EXPECT_TRUE(land()[1].isGetRewards);
    EXPECT_FALSE(land()[1].isLock);
    // The won level 1-5 pays nothing itself, so the whole difference is what the box gave.
    const int box = info().diamond - diamonds;
    EXPECT_GE(box, 150);
    // The box shows before the game goes on to chapter 2.
    EXPECT_EQ(shownGifts(popup->gift), std::vector<std::string>{"gift1"});
    EXPECT_EQ(popup->numtxt->plainText(), "x" + std::to_string(box));
    EXPECT_TRUE(storyMap->asked.empty());
    // The second popup has to end before the map is asked for chapter 2.
    seconds(2.5);
    EXPECT_EQ(storyMap->asked, std::vector<std::string>{"2-1"});
}

TEST_F(LevelResult, TheOpeningAdSetsTheResultUpOnceHoweverItEnds) {
    // With a single entry the draw has only one outcome, here the one that brings the ad.
    rewards->random25 = {{1, 1}};
    enum class End { Watched, ClosedEarly, DisplayFailed, NotReady };
    for (const End end : {End::Watched, End::ClosedEarly, End::DisplayFailed, End::NotReady}) {
        SCOPED_TRACE(int(end));
        // All rounds win the same special level, so its flag is cleared to let the reward come
        // again.
        land()[11].isGetRewards = false;
        ads.ready = end != End::NotReady;
        const int diamonds = info().diamond;
        win(special(11), 2);
        if (end != End::NotReady) {
            ASSERT_TRUE(ads.showing);
            // While the ad shows, the panel has not been set up, and so nothing has been granted.
            EXPECT_FALSE(rewards->isSetUp()) << "the ad first";
            if (end == End::Watched) ads.finish();
            else if (end == End::ClosedEarly) ads.close();
            else ads.failDisplay();
            step(2);
        }
        EXPECT_TRUE(rewards->isSetUp());
        EXPECT_TRUE(shownLayout(1));
        // Exactly 20 in all four rounds: an ending that set the panel up twice or not at all would
        // show in the balance.
        EXPECT_EQ(info().diamond, diamonds + 20) << "granted once";
        closeResult();
    }
    // In test mode no ad comes at all.
    session.isTestMode = true;
    land()[11].isGetRewards = false;
    const int shows = ads.shows;
    win(special(11), 2);
    EXPECT_EQ(ads.shows, shows);
    EXPECT_TRUE(rewards->isSetUp());
}

TEST_F(LevelResult, AFreeLevelPaysOnceAndGoesOnToTheLevelTheRulesOpened) {
    rewards->canNotEnterNextLv = true;  // left by a chapter end short of stars
    BaseLvInfo& first = freeLevel(1, 1, 0);
    const int diamonds = info().diamond;
    // The next level is handed over by the caller here, in place of the level rules that choose it
    // in the game.
    win(first, 3, &freeLevel(1, 1, 1));
    EXPECT_TRUE(shownLayout(1));
    EXPECT_EQ(info().diamond, diamonds + 20);
    EXPECT_EQ(storedSaveData()["FREELVLIST"][0]["Group"][0]["levelList"][0]["isGetRewards"], true);
    EXPECT_EQ(stored()["diamond"], diamonds + 20);
    seconds(2.6);
    EXPECT_EQ(shownGifts(giftArea()), std::vector<std::string>{"gift0"});
    EXPECT_EQ(textOf(giftArea()->find("gift0/Text")), "x20");
    EXPECT_TRUE(visible(rewards->filmBtn1));
    rewards->backBtnHandle();
    // The free map is asked, not the story map, and the flag left over from the chapter end does
    // not stop it.
    EXPECT_EQ(freeMap->asked, std::vector<std::string>{"2"});
    closeResult();

    // Played again: the result shows, nothing is paid twice.
    win(first, 2, &freeLevel(1, 1, 1));
    seconds(2.6);
    EXPECT_EQ(info().diamond, diamonds + 20);
    EXPECT_TRUE(shownGifts(giftArea()).empty());
    EXPECT_TRUE(visible(rewards->claimedNote1));
    EXPECT_FALSE(visible(rewards->filmBtn1));
    closeResult();

    // The very last free level opens nothing more: the menus follow.
    session.nextPlayingLvInfo = nullptr;
    // The next level was cleared by hand just above, because win leaves the old pointer when it
    // gets none. The index counts from 0, so this is the fourth level of the last group.
    win(freeLevel(50, 3, 3), 3);
    EXPECT_EQ(backLabel(), "CONTINUE");
    rewards->backBtnHandle();
    // Still the single request from the first win.
    EXPECT_EQ(freeMap->asked.size(), 1u);
    EXPECT_TRUE(canvas->findChild("Ca_CommonMenu")->activeSelf());
}

TEST_F(LevelResult, WithNoLivesLeftEveryResultLeadsToTheLivesPanelOverTheMenus) {
    info().theme = 2;
    for (const bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "BOSS" : "1-3");
        // Set again for each round, before the panel opens, since the button's label already
        // depends on it.
        info().hp = 0;
        win(boss ? special(13) : level(1, 3), 2);
        EXPECT_EQ(backLabel(), "CONTINUE");
        rewards->backBtnHandle();
        for (const char* p : {"Ca_CommonMenu", "Ca_Mode1Menu", "Ca_RecoverLife"}) {
            EXPECT_TRUE(canvas->findChild(p)->activeSelf()) << p;
        }
        EXPECT_TRUE(storyMap->asked.empty());
        // For the boss too, the lives panel takes the place of the unlock animation.
        EXPECT_FALSE(canvas->findChild("Ca_UnlockLandMovie")->activeSelf());
        for (const char* p : {"Ca_CommonMenu", "Ca_Mode1Menu", "Ca_RecoverLife"})
            canvas->findChild(p)->setActive(false);
        closeResult();
    }
    // The boss's land stays unlocked while the player waits for lives.
    EXPECT_EQ(stored()["themeUnlock"], 2);
}

TEST_F(LevelResult, StoredLevelsThatDoNotFitGrantNothingAndLeadToTheMenus) {
    LogCapture log;
    // Not an entry of the land's list, so its name is all that the panel can go by.
    BaseLvInfo odd;
    // Names that miss in different ways: a chapter past the eleventh, chapter 0, no index, a
    // chapter that is not a number, and index 0.
    for (const char* name : {"12-1", "0-3", "3-", "x-2", "3-0"}) {
        odd.LvName = name;
        odd.mode = 0;
        const int diamonds = info().diamond;
        win(odd, 2);
        EXPECT_TRUE(shownLayout(0)) << name;
        EXPECT_EQ(info().diamond, diamonds) << name;
        // With no chapter found there is no next level either, so the skip is hidden and the menus
        // follow.
        EXPECT_TRUE(rewards->canNotEnterNextLv) << name;
        EXPECT_FALSE(visible(rewards->filmBtn0)) << name;
        closeResult();
    }
    EXPECT_TRUE(log.containsSubstring("is no chapter level of this land"));
    // A land list cut short: no entry 13 for the boss to mark, so no reward that could come again.
    land().resize(13);
    // The list now ends at index 12. The boss is a level of its own here because special(13) would
    // read past the end.
    BaseLvInfo boss;
    boss.LvName = "BOSS";
    const int diamonds = info().diamond;
    win(boss, 2);
    EXPECT_EQ(info().diamond, diamonds);
    EXPECT_TRUE(log.containsSubstring("has no entry 13"));
}

// A crash at any write of a result keeps the grant and its flag together: on disk the
// reward is either not given and not marked, or given and marked.
struct KilledWhileSaving : LevelResult, ::testing::WithParamInterface<int> {};

// The parameter is how many writes still succeed before the disk fails. Both flows go through win
// and the back button, and afterwards the file alone tells what was kept.
TEST_P(KilledWhileSaving, AGrantAndItsFlagReachTheDiskTogether) {
    const int writesBeforeTheCrash = GetParam();
    struct Flow {
        const char* what;
        std::function<void()> play;
        // Reads the reward mark from the stored data, not from the session, where it may already
        // be set.
        std::function<bool(const nlohmann::json&)> flag;
        int gift;
    };
    // References into the level lists, used by the flows later on, so the lists must not be
    // resized meanwhile. The first flow reads LVLIST4 and therefore relies on the fixture's land
    // being 4.
    BaseLvInfo& story1 = special(11);
    BaseLvInfo& free1 = freeLevel(1, 1, 0);
    const std::vector<Flow> flows = {
        {"STORY1", [&] { win(story1, 2); },
         [](const nlohmann::json& d) { return d["LVLIST4"][11]["isGetRewards"].get<bool>(); }, 20},
        {"free level 1", [&] { win(free1, 2, &freeLevel(1, 1, 1)); },
         [](const nlohmann::json& d) {
             return d["FREELVLIST"][0]["Group"][0]["levelList"][0]["isGetRewards"].get<bool>();
         },
         20},
    };
    for (const Flow& f : flows) {
        SCOPED_TRACE(f.what);
        // The starting balance is taken from disk as well, so the gain compares like with like.
        const int diamonds = stored()["diamond"];
        // After the given number of good writes, the next one fails as on a full disk.
        prefs->injectWriteFault(WriteFault{WriteFailure::Step::Write, ENOSPC}, writesBeforeTheCrash);
        f.play();
        seconds(2.6);
        rewards->backBtnHandle();
        // The fault is lifted only after the play is over, and the file is read before anything is
        // written again.
        prefs->injectWriteFault(std::nullopt);
        const nlohmann::json onDisk = storedSaveData();
        const int gained = onDisk["BASEINFO"]["diamond"].get<int>() - diamonds;
        EXPECT_TRUE(gained == 0 || gained == f.gift) << gained;
        EXPECT_EQ(f.flag(onDisk), gained == f.gift) << "after " << writesBeforeTheCrash << " writes";
        // With 0 good writes the disk shows no gain and no mark. With 1 or 2 it shows the 20
        // diamonds and the mark. A grant split over two writes would fail at 1.
        EXPECT_EQ(gained == f.gift, writesBeforeTheCrash >= 1) << "the grant is the first write";
        closeResult();
        // The next run starts from what the disk holds.
        ASSERT_TRUE(prefs->flush());
    }
}

// Cuts before the first write, after the first and after the second.
INSTANTIATE_TEST_SUITE_P(AtEachWrite, KilledWhileSaving, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace lollan
