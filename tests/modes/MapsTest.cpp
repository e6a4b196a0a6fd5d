// The story map, free mode and the lives panel, on their shipped prefabs.
#include <limits>

#include <gtest/gtest.h>

#include "modes/ModesComponents.h"
#include "modes/free/FreeModePanel.h"
#include "modes/lives/LivesPanel.h"
#include "modes/story/StoryBinder.h"
#include "modes/story/StoryMap.h"
#include "play/GameTimers.h"
#include "play/LevelFixture.h"
#include "rules/LivesRefill.h"

namespace lollan::testing {
namespace {

class Maps : public LevelFixture {
protected:
    // Builds the panels under test on top of the level fixture, so that a tap on the map can start
    // a real level. The callback registers the component types that the panels need.
    Maps() {
        build({prefab("panels/Ca_Story1Panel.json"), prefab("panels/Ca_Free1Panel.json"),
               prefab("panels/Ca_RecoverLife.json"), panelOf("Ca_Store", "Ca_Store")},
              [](ComponentRegistry& r) {
                  registerModesComponents(r);
                  registerStandInPanel(r, "Ca_Rewards");
                  registerStandInPanel(r, "Ca_Store");
              });
    }
    // These three return references into the session, so a test changes the very data that the
    // panels draw from. A panel already open shows the change only after it is drawn again.
    BaseInfo& info() { return session.baseInfo.get(); }
    StoryLvList& story() { return session.lvList4.get(); }
    FreeLvList& freeList() { return session.freeLvList.get(); }
    // Activating the node and running one frame gives the panel the chance to draw itself. Data
    // meant for the first drawing has to be set before this call.
    void open(const std::string& name) {
        panelNode(name)->setActive(true);
        step();
    }
    // A node of the story map, "lv" + group name.
    std::string chapter(const std::string& group) { return "Canvas/Ca_Story1Panel/Viewport/Content/lv" + group; }
    std::string item(int k) { return "Canvas/Ca_Free1Panel/Viewport/Content/item" + std::to_string(k); }
    bool visible(const std::string& path) { return find(path)->activeSelf(); }
};

TEST_F(Maps, AnOpenChapterShowsItsFirstLevelWithoutStarsAndTheArrowsStepFromTheFirst) {
    // The third level is the first without stars, so the map opens on 1-3.
    const int stars[6] = {3, 2, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) story()[0].Group[std::size_t(i)].lvStar = stars[i];
    story()[1].isLock = false;
    for (auto& level : story()[1].Group) level.lvStar = 1;
    open("Ca_Story1Panel");

    const std::string one = chapter("1");
    EXPECT_EQ(textAt(one + "/num"), "1-3");
    EXPECT_TRUE(visible(one + "/unlock"));
    EXPECT_FALSE(visible(one + "/lock"));
    // The arrows keep their own position, which starts at the first level and not at the one
    // shown. One step right therefore goes from 1-3 to 1-2, not to 1-4.
    tap(one + "/unlock/rightBtn");
    EXPECT_EQ(textAt(one + "/num"), "1-2") << "the arrows count from the chapter's first level";
    EXPECT_EQ(soundsStarted().back(), "btnClick");
    EXPECT_TRUE(log.contains("右箭头点击......"));
    tap(one + "/unlock/leftBtn");
    // The first step left reaches 1-1 and this one has nowhere to go, so the label must stay.
    tap(one + "/unlock/leftBtn");
    EXPECT_EQ(textAt(one + "/num"), "1-1");
    EXPECT_EQ(textAt(chapter("2") + "/num"), "2-6") << "every level played: the last one";
    // Chapter 1 has 3 + 2 = 5 stars and the six levels of chapter 2 have one each, which makes 11.
    EXPECT_EQ(textAt("Canvas/Ca_Story1Panel/Total/totalNum"), "x11");

    // The stars of the shown level, by count.
    StoryBinder& binder = *find(one)->getComponent<StoryBinder>();
    struct Case {
        int count;
        bool p1, p2, p3;
    };
    // One star lights p1 alone, two light the pair p2 and p3 without p1, and three light them all.
    // The looks do not build on each other, so each count must also hide what the one before it
    // showed.
    for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, false, true, true},
                          Case{3, true, true, true}}) {
        binder.setStars(c.count);
        EXPECT_EQ(visible(one + "/unlock/star/p1"), c.p1) << c.count;
        EXPECT_EQ(visible(one + "/unlock/star/p2"), c.p2) << c.count;
        EXPECT_EQ(visible(one + "/unlock/star/p3"), c.p3) << c.count;
    }

    // The single-level chapters have no arrows.
    story()[11].isLock = false;
    // The panel is closed and opened again because the changed lock is read when it is shown.
    panelNode("Ca_Story1Panel")->setActive(false);
    open("Ca_Story1Panel");
    EXPECT_FALSE(visible(chapter("STORY1") + "/unlock/leftBtn"));
    EXPECT_FALSE(visible(chapter("STORY1") + "/unlock/rightBtn"));
    EXPECT_EQ(textAt(chapter("STORY1") + "/num"), "STORY1");
}

TEST_F(Maps, ALockedChapterSaysWhatItNeedsAndNeverStartsALevel) {
    open("Ca_Story1Panel");
    const std::string two = chapter("2");
    // The padlock shows what the unlock rule asks: chapter 1 closed with 12 stars opens
    // chapter 2, the single levels come between chapters and ask what their chapter asked.
    const std::vector<std::pair<std::string, std::string>> needs = {{"2", "x12"},   {"3", "x24"},   {"STORY1", "x36"},
                                                                    {"4", "x36"},   {"5", "x48"},   {"STORY2", "x108"},
                                                                    {"10", "x108"}, {"11", "x120"}, {"BOSS", "x132"}};
    // The numbers follow 12 stars for every chapter closed before: chapter 5 asks 4 * 12 = 48 and
    // BOSS 11 * 12 = 132. STORY1 asks the same 36 as chapter 4, and STORY2 the same 108 as chapter
    // 10.
    for (const auto& [name, need] : needs) EXPECT_EQ(textAt(chapter(name) + "/lock/needStar"), need) << name;
    // Reads out the sounds so far, so that the next call returns just those of the tap.
    soundsStarted();
    tap(two);
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"linkFail"}));
    EXPECT_TRUE(visible("Canvas/Ca_Story1Panel/tips"));
    EXPECT_EQ(textAt("Canvas/Ca_Story1Panel/tips/starNum"), "12");
    EXPECT_FALSE(shown("Ca_Gaming"));
    // The 15 lives are untouched, so the lock is checked before a life is taken.
    EXPECT_EQ(info().hp, 15);
}

TEST_F(Maps, AChapterLockedAfterItShowedOpenTakesTheLockLookBack) {
    // A land switch rebinds the same nodes to another land's chapters.
    story()[1].isLock = false;
    open("Ca_Story1Panel");
    const std::string two = chapter("2");
    ASSERT_TRUE(visible(two + "/unlock"));
    // The change of lock is made while the panel is hidden. On the next showing the binder has to
    // switch both looks, since the nodes still stand as the open chapter left them.
    panelNode("Ca_Story1Panel")->setActive(false);
    story()[1].isLock = true;
    open("Ca_Story1Panel");
    EXPECT_TRUE(visible(two + "/lock"));
    EXPECT_FALSE(visible(two + "/unlock")) << "no stale level or arrows of the open look";
    soundsStarted();
    tap(two);
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"linkFail"}));
    EXPECT_FALSE(shown("Ca_Gaming"));
}

TEST_F(Maps, AStoryLevelStartsFromItsNodeAndAtNoLivesTheLivesPanelOpensInstead) {
    // The low levels are shared by the lands: level 5 is puzzle 5 in all five. Later levels move
    // on by 14 for each land, so level 20 in land 2 is 20 + 2 * 14 = 48 and level 7 in land 4 is 7
    // + 4 * 14 = 63.
    EXPECT_EQ(StoryMap::puzzleNumber(20, 2), 48);
    for (int land = 0; land < 5; ++land) EXPECT_EQ(StoryMap::puzzleNumber(5, land), 5);
    EXPECT_EQ(StoryMap::puzzleNumber(7, 4), 63);

    open("Ca_Story1Panel");
    tap(chapter("1"));
    // Compares addresses: the session must point at the entry in the stored list and not at a
    // copy, or a result written through it would miss the list.
    EXPECT_EQ(session.curPlayingLvInfo, &story()[0].Group[0]);
    EXPECT_TRUE(shown("Ca_Gaming"));
    EXPECT_TRUE(shown("Ca_GameStartMovie"));
    EXPECT_FALSE(shown("Ca_Story1Panel"));
    EXPECT_EQ(gc().CurrentActiveLevel->levelData->GameLevelNumber, 1);
    // Starting the level costs one life, 15 to 14.
    EXPECT_EQ(info().hp, 14);

    // The back button just opens the question, and the level ends with the tap on yes.
    tap("Canvas/Ca_Gaming/backBtn");
    EXPECT_TRUE(shown("Ca_Gaming")) << "a running level is left only when the player says so";
    tap("Canvas/Ca_Confirm/Card/yesBtn");
    ASSERT_TRUE(shown("Ca_Story1Panel"));
    // With no lives the start must be refused before anything is taken, or the counter would fall
    // below zero.
    info().hp = 0;
    tap(chapter("1"));
    step();
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Not Enough Blood! (bad)"}));
    EXPECT_TRUE(shown("Ca_RecoverLife"));
    EXPECT_TRUE(info().isPausing);
    EXPECT_FALSE(shown("Ca_Gaming"));
    EXPECT_EQ(info().hp, 0);
}

TEST_F(Maps, StoredChaptersModulesAndLevelsWithoutANodeAreLeftOut) {
    // Node names are built as lv plus the group name, so this chapter looks for lv99, which the
    // layout does not have.
    story()[0].groupName = "99";
    story()[1].isLock = false;
    // The chapter is unlocked but empty, so the tap gets past the lock and meets the missing
    // level. It must start nothing and cost no life.
    story()[1].Group.clear();
    open("Ca_Story1Panel");
    EXPECT_TRUE(log.containsSubstring("no node \"lv99\""));
    EXPECT_TRUE(log.containsSubstring("has no levels"));
    tap(chapter("2"));
    EXPECT_FALSE(shown("Ca_Gaming"));
    EXPECT_EQ(info().hp, 15);

    // Free mode: a fifty-first module and a fifth level in a group have no buttons.
    freeList().push_back(freeList().back());
    // The extra level has index 4 and the log counts levels from 0, while the item names count
    // from 1, so the added module is item51.
    freeList()[0].Group[0].levelList.push_back(freeList()[0].Group[0].levelList[3]);
    open("Ca_Free1Panel");
    EXPECT_TRUE(log.containsSubstring("no entry \"item51\""));
    EXPECT_TRUE(log.containsSubstring("has no button for level 4"));
    EXPECT_EQ(textAt(item(1) + "/Container/ib1/num"), "1") << "the rest is drawn";
}

TEST_F(Maps, FreeModeOpensOneLevelAtFirstAndRedrawsWhatTheRecordsUnlock) {
    open("Ca_Free1Panel");
    const std::string first = item(1);
    EXPECT_EQ(textAt(first + "/title"), "SUNRISE");
    EXPECT_EQ(textAt(first + "/lvLabel"), "levels  1 - 12");
    EXPECT_FALSE(visible(first + "/Container/ib1/lock"));
    EXPECT_EQ(textAt(first + "/Container/ib1/num"), "1");
    // A module has three groups of four levels, and the same four buttons show whichever group is
    // chosen. At first only the first level of the first group is open.
    for (const char* b : {"ib2", "ib3", "ib4"}) EXPECT_TRUE(visible(first + "/Container/" + b + "/lock")) << b;
    EXPECT_TRUE(visible(first + "/Container/is2/lock"));
    EXPECT_FALSE(visible(first + "/Container/is1/lock"));

    // Group 2 opened with its first level and a record save: the redraw shows group 2.
    auto& module = freeList()[0];
    // Changing the data draws nothing. The redraw comes from saving the records through the panel,
    // which then picks group 2, whose first level is number 5.
    module.Group[1].isLock = false;
    module.Group[1].levelList[0].isLock = false;
    module.Group[1].levelList[0].lvStar = 2;
    panel<FreeModePanel>("Ca_Free1Panel").saveBaseInfo(info());
    step();
    EXPECT_EQ(textAt(first + "/Container/ib1/num"), "5");
    EXPECT_FALSE(visible(first + "/Container/ib1/lock"));
    EXPECT_FALSE(visible(first + "/Container/ib1/star")) << "two stars: the two side ones";
    EXPECT_TRUE(visible(first + "/Container/ib1/star2"));
    EXPECT_TRUE(visible(first + "/Container/ib1/star3"));
    // The two side stars are copies made by the code. The button has now been drawn more than
    // once, so a second star2 would mean that a redraw makes them again.
    int copies = 0;
    for (const auto& c : find(first + "/Container/ib1")->children()) copies += c->name() == "star2";
    EXPECT_EQ(copies, 1) << "the star copies are made once";

    // A tap on group 1 shows its levels again; on a locked group it only clicks.
    tap(first + "/Container/is1");
    EXPECT_EQ(textAt(first + "/Container/ib1/num"), "1");
    soundsStarted();
    // Group 3 is still locked, so the tap makes its click but the buttons must keep the levels of
    // group 1.
    tap(first + "/Container/is3");
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"btnClick"}));
    EXPECT_EQ(textAt(first + "/Container/ib1/num"), "1");
}

TEST_F(Maps, FreeModuleBadgesTellAllThreeStarsFromAllPlayed) {
    auto& module = freeList()[0];
    for (auto& group : module.Group) {
        for (auto& level : group.levelList) level.lvStar = 3;
    }
    open("Ca_Free1Panel");
    EXPECT_TRUE(visible(item(1) + "/tips"));
    EXPECT_FALSE(visible(item(1) + "/tips2"));
    // One level out of twelve at two stars is enough to lose the first badge. Every level has
    // still been played, so the second badge takes its place.
    module.Group[2].levelList[3].lvStar = 2;
    panel<FreeModePanel>("Ca_Free1Panel").updateUIInfo();
    EXPECT_FALSE(visible(item(1) + "/tips"));
    EXPECT_TRUE(visible(item(1) + "/tips2"));
    // No stars count as not played, so neither badge may remain. Both have to be set on every
    // redraw, not merely switched on.
    module.Group[2].levelList[3].lvStar = 0;
    panel<FreeModePanel>("Ca_Free1Panel").updateUIInfo();
    EXPECT_FALSE(visible(item(1) + "/tips"));
    EXPECT_FALSE(visible(item(1) + "/tips2"));
}

TEST_F(Maps, AFreeLevelStartsFromItsButtonAndAtNoLivesOnlyATellsSo) {
    open("Ca_Free1Panel");
    tap(item(1) + "/Container/ib1");
    // As on the story map, this must be the address of the stored level, not of a copy.
    EXPECT_EQ(session.curPlayingLvInfo, &freeList()[0].Group[0].levelList[0]);
    EXPECT_TRUE(shown("Ca_Gaming"));
    EXPECT_EQ(info().hp, 14);
    tap("Canvas/Ca_Gaming/backBtn");
    tap("Canvas/Ca_Confirm/Card/yesBtn");
    ASSERT_TRUE(shown("Ca_Free1Panel"));

    // The life check is the same as on the story map, but here a refused start leaves the player
    // on the panel with a message.
    info().hp = 0;
    tap(item(1) + "/Container/ib1");
    step();
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Not Enough Blood! (bad)"}));
    EXPECT_FALSE(shown("Ca_RecoverLife")) << "free mode does not open the lives panel";
    EXPECT_TRUE(shown("Ca_Free1Panel"));
    EXPECT_EQ(info().hp, 0);
}

// An ad adds one life below 50, VIP days or not. A refill costs 360 diamonds and ends at 50, or at
// 99 with VIP days. Without VIP days, 60 lives are refused and not cut back to 50.
TEST_F(Maps, TheLivesPanelGivesALifeForAnAdBelowFiftyAndRefillsForDiamonds) {
    // This flag decides whether an ad is needed, while vipLeftTime, set by each row, decides how
    // far a refill goes. The rows can therefore vary the days and still get their reward at once.
    session.isVIP = true;  // the ad "plays" at once
    struct Case {
        const char* what;
        int hp, diamond, vipDays;
        bool ad;  // the ad button, else the refill
        int hpAfter, diamondAfter;
        const char* toast;  // "" for none
        bool closes;        // from no lives to some: the panel makes way for the game
    };
    const Case cases[] = {
        {"ad at 49", 49, 0, 0, true, 50, 0, "", false},
        {"ad at 0: the life needed to go on", 0, 0, 0, true, 1, 0, "", true},
        {"ad at 50", 50, 0, 0, true, 50, 0, "Full of blood!", false},
        {"ad at 50 with VIP days", 50, 0, 30, true, 50, 0, "Full of blood!", false},
        {"refill with VIP days", 50, 400, 30, false, 99, 40, "", false},
        {"refill at 50", 50, 400, 0, false, 50, 400, "Full of blood!", false},
        {"refill at 60", 60, 400, 0, false, 60, 400, "Full of blood!", false},
        {"refill at 0", 0, 360, 0, false, 50, 0, "", true},
        {"refill short of diamonds", 10, 359, 0, false, 10, 359, "Diamond shortage", false},
    };
    open("Ca_RecoverLife");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        info().hp = c.hp;
        info().diamond = c.diamond;
        info().vipLeftTime = c.vipDays;
        // The toasts pile up over the rows, so each row is judged by how many it adds.
        const std::size_t toastsBefore = toasts().size();
        tap(std::string("Canvas/Ca_RecoverLife/Box/") + (c.ad ? "freeBtn" : "Btn360"));
        step();
        EXPECT_EQ(info().hp, c.hpAfter);
        EXPECT_EQ(info().diamond, c.diamondAfter);
        // A refused row changes nothing and need not save, so the stored copy is checked just
        // where lives or diamonds moved.
        if (c.hpAfter != c.hp || c.diamondAfter != c.diamond) {
            EXPECT_EQ(stored("BASEINFO")["hp"], c.hpAfter) << "stored";
            EXPECT_EQ(stored("BASEINFO")["diamond"], c.diamondAfter) << "stored";
        }
        const auto all = toasts();
        EXPECT_EQ(all.size(), toastsBefore + (*c.toast ? 1 : 0));
        if (*c.toast) {
            EXPECT_EQ(all.back(), std::string(c.toast) + " (bad)");
        }
        EXPECT_EQ(!shown("Ca_RecoverLife"), c.closes);
        // The next row taps a button of this panel, so it has to be open again.
        if (c.closes) open("Ca_RecoverLife");
    }
    session.isVIP = false;
    // The last row was refused and left 10 lives, which the redraw has to show.
    panel<LivesPanel>("Ca_RecoverLife").updateUIInfo();
    EXPECT_EQ(textAt("Canvas/Ca_RecoverLife/Box/Heart/hpText"), "10");

    // The life countdown's handler is the panel's: one life, no cap, saved.
    info().hp = 60;
    // Calls the timer's handler directly instead of waiting for the countdown. The 50 that stops
    // ads and refills does not hold here, so 60 becomes 61.
    panel<GameTimers>("Ca_GameController").recoverHPhandle();
    EXPECT_EQ(info().hp, 61);
    EXPECT_EQ(stored("BASEINFO")["hp"], 61);

    // The pause is set by hand, so the check below shows that closing the panel clears it.
    info().isPausing = true;
    tap("Canvas/Ca_RecoverLife/Box/closeBtn");
    EXPECT_FALSE(shown("Ca_RecoverLife"));
    EXPECT_FALSE(info().isPausing) << "a level behind it runs on";
}

TEST_F(Maps, TheRefillShowsThePriceOfTheRulesAndALifeOnAFullCounterStopsAtItsCeiling) {
    const std::string price = "Canvas/Ca_RecoverLife/Box/Btn360/Sub";
    // A wrong text is put in first, so the test passes only if opening the panel writes the price.
    // The price in the layout alone would not do.
    find(price)->getComponent<Text>()->setText("stale");
    open("Ca_RecoverLife");
    EXPECT_EQ(textAt(price), rules::refillPriceLabel());

    // Adding one to the largest int would overflow, which is undefined for signed numbers, so the
    // handler has to check before it adds.
    info().hp = std::numeric_limits<int>::max();
    panel<GameTimers>("Ca_GameController").recoverHPhandle();
    EXPECT_EQ(info().hp, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace lollan::testing
