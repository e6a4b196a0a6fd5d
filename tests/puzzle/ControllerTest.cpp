// The puzzle controller on the shipped puzzle screen: judging words, crossing words,
// hints, coins, completion, level starts and the targeted-hint mode.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/core/Log.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/board/WordBoardGrid.h"
#include "puzzle/board/WordBoardList.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/screen/CoinController.h"
#include "puzzle/screen/ExtraWords.h"

namespace lollan {
namespace {

using testing::PuzzleScreen;

// Records every hook the level rules could install.
struct Hooks {
    // Starting another level does not reset these: they add up over a whole test.
    int combos = 0, wrong = 0, completes = 0;
    std::vector<std::pair<int, int>> found;
    void attach(PuzzleController& gc) {
        gc.AddCombo = [this] { ++combos; };
        gc.comboBroken = [this] { ++wrong; };
        // Takes the number of words counted so far and the number of words on the board. Extra
        // words raise the first, so it can pass the second.
        gc.foundWord = [this](int n, int total) { found.emplace_back(n, total); };
        gc.completeHandle = [this](const void* arg) {
            EXPECT_EQ(arg, nullptr);
            ++completes;
        };
    }
};

// Runs the real puzzle screen with the recording hooks attached. The helpers go through
// CurrentActiveLevel at each call, because a level start replaces the level's record; a reference
// kept from before a start would be out of date.
struct Puzzle : ::testing::Test {
    PuzzleScreen screen;
    Hooks hooks;
    PuzzleController& gc() { return screen.gc(); }
    // Still usable after completion, when GetLevelSaveData no longer finds the record, because the
    // active level keeps its own hold on it.
    LevelSaveData& save() { return *gc().CurrentActiveLevel->levelSaveData; }
    // Dereferences without a check, so the word must belong to the running level.
    const WordData& word(const std::string& w) { return *gc().CurrentActiveLevel->levelData->GetLevelWordData(w); }
    std::string coinsText() { return gc().coinController->coinsText->text(); }
    // Use screen.play() directly when a test needs a controller without hooks.
    void play(int level) {
        screen.play(level);
        hooks.attach(gc());
    }
};

TEST_F(Puzzle, BoardWordAlreadyFoundWordExtraWordAndWrongWord) {
    play(1);
    gc().OnWordSelected("TO");
    EXPECT_EQ(save().foundWords, std::vector<std::string>{"TO"});
    EXPECT_EQ(hooks.combos, 1);
    EXPECT_EQ(hooks.found, (std::vector<std::pair<int, int>>{{1, 2}}));

    // Again: a combo, the word shakes sideways (it runs down), nothing is added.
    gc().OnWordSelected("TO");
    EXPECT_EQ(hooks.combos, 2);
    EXPECT_EQ(save().foundWords.size(), 1u);
    // Four steps in, the shake is still under way and the offsets can be read.
    screen.step(4);
    Node* o = gc().wordBoardGrid->cellAt(1, 2)->node();
    Node* t = gc().wordBoardGrid->cellAt(0, 2)->node();
    EXPECT_NE(o->anchoredPosition().x, 0.0f);
    EXPECT_EQ(o->anchoredPosition().y, 0.0f);
    // A negative product means that the two offsets have opposite signs.
    EXPECT_LT(o->anchoredPosition().x * t->anchoredPosition().x, 0.0f) << "neighbours move apart";
    screen.seconds(0.4);
    EXPECT_EQ(o->anchoredPosition(), Vec2(0, 0)) << "the last step returns to rest";

    // An extra word counts once; the dictionary line "Act\r" matches "ACT".
    gc().OnWordSelected("ACT");
    EXPECT_EQ(save().extraWords, 1);
    EXPECT_EQ(gc().extraWords->extraWordsText->text(), "1");
    EXPECT_EQ(hooks.found.back(), std::make_pair(2, 2)) << "extra words count in foundWord";
    gc().OnWordSelected("ACT");
    EXPECT_EQ(save().extraWords, 1);
    // Two for TO and two for ACT: repeating a word still counts as a combo, though the word is not
    // added again.
    EXPECT_EQ(hooks.combos, 4);

    // Neither on the board nor in the dictionary: it breaks the combo and leaves the combo count
    // alone.
    gc().OnWordSelected("TAC");
    EXPECT_EQ(hooks.wrong, 1);
    EXPECT_EQ(hooks.combos, 4);
    // While the word list is still loading only board words count.
    gc().allWords.reset();
    gc().OnWordSelected("COT");
    EXPECT_EQ(hooks.wrong, 2);
    EXPECT_EQ(save().extraWords, 1);
}

// CAT runs along row 0 and TO runs down from its T. With the O already hinted, spelling CAT
// reveals the last letter of TO, so one spelled word finds two and ends the level.
TEST_F(Puzzle, CrossingWordCompletedThroughAHintedCellCompletesOnce) {
    play(1);
    const int coins = gc().Coins();
    gc().TogglePlayerSelectingHint();
    gc().OnWordGridCellClicked(1, 2);  // the O of TO, a coin cell
    EXPECT_FALSE(gc().PlayerSelectingHint());
    EXPECT_EQ(gc().Coins(), coins - 25 + 1) << "price charged, the cell's coin paid";
    EXPECT_TRUE(save().foundWords.empty());

    LogCapture log;
    gc().OnWordSelected("CAT");
    EXPECT_EQ(save().foundWords, (std::vector<std::string>{"CAT", "TO"}));
    EXPECT_EQ(hooks.found, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    // The second coin is that of the C at (0, 0). The O was paid for when it was hinted and does
    // not pay again.
    EXPECT_EQ(gc().Coins(), coins - 25 + 2);
    // The level is booked as complete at once; the completion hook alone waits.
    EXPECT_EQ(gc().LastCompletedLevelNumber(), 1);
    EXPECT_TRUE(log.contains("[GameController] Level 1 complete"));
    EXPECT_EQ(gc().GetLevelSaveData("cross"), nullptr) << "a completed level keeps no record";
    // 0.45 and then 0.1 seconds put the two checks on either side of the half-second delay.
    screen.seconds(0.45);
    EXPECT_EQ(hooks.completes, 0) << "half a second later";
    screen.seconds(0.1);
    EXPECT_EQ(hooks.completes, 1);
    // A hint on the finished board must not start a second completion.
    gc().ShowHint();
    screen.seconds(1.0);
    EXPECT_EQ(hooks.completes, 1);
    EXPECT_EQ(gc().completeCount(), 1);
}

// GetHintIndex gives the position of the first letter still unknown, or -1 when the whole word is
// known. ShowHint reveals the word with the lowest position and goes by sorted order on a tie.
TEST_F(Puzzle, HintPositionsOrderTheWholeWordHint) {
    play(3);  // EAT, TEA, SEAT
    const WordData& seat = word("SEAT");
    const WordData& tea = word("TEA");
    for (const WordData* w : {&word("EAT"), &tea, &seat}) EXPECT_EQ(gc().GetHintIndex(*gc().CurrentActiveLevel, *w), 0);
    gc().ShowHint();
    EXPECT_EQ(save().foundWords, std::vector<std::string>{"EAT"}) << "equal positions: the first in sorted order";

    gc().TogglePlayerSelectingHint();
    gc().OnWordGridCellClicked(0, 0);  // S; E is known from EAT
    // S and E are known, so the first gap in SEAT is the A at position 2. TEA still lacks its
    // first letter and stays at 0, which makes it the next word hinted.
    EXPECT_EQ(gc().GetHintIndex(*gc().CurrentActiveLevel, seat), 2);
    EXPECT_EQ(gc().GetHintIndex(*gc().CurrentActiveLevel, tea), 0);
    gc().ShowHint();
    EXPECT_EQ(save().foundWords, (std::vector<std::string>{"EAT", "TEA"}));
    // SEAT's last letter is known from TEA; the hint finishes it and the level, once.
    gc().ShowHint();
    EXPECT_EQ(save().foundWords.back(), "SEAT");
    EXPECT_EQ(gc().GetHintIndex(*gc().CurrentActiveLevel, seat), -1);
    screen.seconds(0.6);
    EXPECT_EQ(hooks.completes, 1);
    EXPECT_EQ(hooks.combos, 3) << "each whole-word hint counts as a combo";
}

TEST_F(Puzzle, MultiHintRevealsDistinctUnknownLetters) {
    play(3);
    // A blank in characterGrid marks a letter the player has not been shown. The lambda fetches
    // the record afresh when called.
    auto unknown = [&] {
        int n = 0;
        for (const auto& row : save().characterGrid) n += int(std::count(row.begin(), row.end(), u' '));
        return n;
    };
    const int before = unknown();
    const int coins = gc().Coins();
    gc().ShowMultiHint();
    EXPECT_EQ(unknown(), before - 3);
    EXPECT_EQ(gc().Coins(), coins) << "the price is shown, not charged";

    play(2);  // list
    // On a list level the revealed letters are counted through the flags kept for each word, and
    // again there are three.
    gc().ShowMultiHint();
    int flags = 0;
    for (const auto& [w, f] : save().hintIndicesUsed) flags += int(std::count(f.begin(), f.end(), true));
    EXPECT_EQ(flags, 3);
}

TEST_F(Puzzle, TargetedHintModeOverlayAndPriceBelowZero) {
    play(1);
    auto& ui = screen.ui();
    // Gives the difference, which may be negative, to bring the balance to exactly 10.
    gc().GiveCoins(10 - gc().Coins(), false);
    gc().TogglePlayerSelectingHint();
    EXPECT_TRUE(ui.hintSelectOverlay->activeSelf());
    EXPECT_EQ(ui.hintSelectIcon->color(), ui.hintSelectIconActiveColor);
    gc().OnWordGridCellClicked(2, 2);  // no cell there: ignored, still choosing
    EXPECT_TRUE(gc().PlayerSelectingHint());
    gc().OnWordGridCellClicked(0, 1);  // the A of CAT, no coin on it
    // 10 - 25 = -15: the price is taken even when the balance does not cover it.
    EXPECT_EQ(gc().Coins(), -15);
    EXPECT_EQ(coinsText(), "-15");
    EXPECT_FALSE(ui.hintSelectOverlay->activeSelf());
    EXPECT_EQ(ui.hintSelectIcon->color(), ui.hintSelectIconNormalColor);
    // The flag's index is the letter's place in the word: 1 for the A.
    EXPECT_TRUE((*save().HintFlags("CAT"))[1]);
    // Taps outside the choosing mode do nothing.
    gc().OnWordGridCellClicked(0, 0);
    EXPECT_FALSE((*save().HintFlags("CAT"))[0]);
}

TEST_F(Puzzle, StartingLevelsByNumber) {
    LogCapture log;
    screen.ui().playLevel(2);
    EXPECT_TRUE(log.contains("<--------进入关卡:2"));
    EXPECT_EQ(screen.ui().topBarLevelText->text(), "LEVEL 2");
    EXPECT_EQ(gc().CurrentActiveLevel->levelData->Id(), "list");
    // Remembered to show that the refused starts below leave the advert counter as it was.
    const int adCounter = gc().NumLevelsTillAdShows();
    // Level numbers start at 1 and the fixture's last level is 4, so 0, 5 and -1 are refused and
    // level 2 stays active.
    for (int n : {0, 5, -1}) {
        gc().StartLevel(n);
        EXPECT_EQ(gc().CurrentActiveLevel->levelData->Id(), "list") << n;
    }
    // A level outside the bounds is refused like a missing one, and leaves no record.
    LevelData tooLarge(R"({"id":"big","type":0,"letters":"CAT","rowCount":17,"colCount":3,
        "words":[{"word":"CAT","rowIndex":16,"colIndex":0}]})");
    gc().StartLevel(gc().packInfos[0], gc().packInfos[0].categoryInfos[0], tooLarge);
    EXPECT_EQ(gc().CurrentActiveLevel->levelData->Id(), "list");
    EXPECT_EQ(gc().GetLevelSaveData("big"), nullptr);
    EXPECT_TRUE(log.contains("Refused level file in category: First"));
    EXPECT_EQ(gc().NumLevelsTillAdShows(), adCounter);
    play(1);
    // Gives the first attempt something to lose, so the empty list after the restart proves a new
    // record.
    gc().OnWordSelected("CAT");
    const auto first = gc().GetLevelSaveData("cross");
    play(1);
    EXPECT_TRUE(save().foundWords.empty()) << "a new start discards the first attempt";
    EXPECT_NE(gc().GetLevelSaveData("cross"), first);
    EXPECT_EQ(gc().GetLevelSaveData("cross"), gc().CurrentActiveLevel->levelSaveData);
    EXPECT_EQ(gc().wordBoardGrid->cellAt(0, 0)->CurrentState, WordBoardCell::State::Blank);
}

// The balance changes as soon as a word is found, while the text on the counter follows when the
// flying coin lands. The test checks the two apart.
TEST_F(Puzzle, CoinsArePaidOncePerCellAndCountedUpAsTheyArrive) {
    play(4);  // DOG and GOD share the coin cell G
    const int coins = gc().Coins();
    int arrived = 0;
    gc().coinController->getCoinReward = [&] { ++arrived; };
    gc().OnWordSelected("DOG");
    EXPECT_EQ(gc().Coins(), coins + 1);
    EXPECT_EQ(coinsText(), std::to_string(coins)) << "the counter waits for the coin";
    // The coin starts on the cell's marker and ends on the counter's icon.
    CoinController& counter = *gc().coinController;
    Node* marker = gc().wordBoardGrid->cellAt(0, 2)->coinObject;
    Node* flying = nullptr;
    // Pooled coins stay in the container as inactive children, so the active one is the coin in
    // flight.
    for (const auto& n : counter.animationContainer->children()) {
        if (n->activeSelf()) flying = n.get();
    }
    ASSERT_NE(flying, nullptr);
    // Compared in screen space, since local positions under different parents cannot be compared
    // directly.
    EXPECT_LT(Vec2::distance(flying->localToScreen({0, 0}), marker->localToScreen({0, 0})), 1.0f);
    // Stops one step short of the full duration: the coin is nearly at the icon but has not yet
    // gone back to the pool.
    screen.step(int(counter.animationDuration / Engine::kFixedStep) - 1);
    EXPECT_LT(Vec2::distance(flying->localToScreen({0, 0}), counter.animateTo->localToScreen({0, 0})), 3.0f);
    screen.seconds(0.05);
    EXPECT_FALSE(flying->activeSelf()) << "back in the pool on arrival";
    EXPECT_EQ(coinsText(), std::to_string(coins + 1));
    gc().OnWordSelected("GOD");
    EXPECT_EQ(gc().Coins(), coins + 1) << "the shared cell was no longer blank";
    screen.seconds(0.7);
    EXPECT_EQ(arrived, 1);

    // Three coins from 100 to 103 arrive one stagger apart.
    CoinController& cc = *gc().coinController;
    // The same cell three times, as one starting node is needed for each coin.
    std::vector<Node*> from(3, gc().wordBoardGrid->cellAt(0, 0)->node());
    cc.AnimateCoins(100, 103, from);
    std::vector<std::string> seen;
    for (int f = 0; f < 90; ++f) {
        screen.step();
        // Notes a text when it differs from the last one, so 90 steps shrink to the distinct
        // values in order.
        if (seen.empty() || seen.back() != coinsText()) seen.push_back(coinsText());
    }
    // The 100 is not shown: the old text stays until the first coin lands and sets 101.
    EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(coins + 1), "101", "102", "103"}));
    // One coin from DOG and three from this flight; GOD added none.
    EXPECT_EQ(arrived, 4);
}

TEST_F(Puzzle, RevealsAnimateByTheirTransition) {
    play(1);
    gc().TogglePlayerSelectingHint();
    gc().OnWordGridCellClicked(0, 1);  // A of CAT hinted
    WordBoardCell& a = *gc().wordBoardGrid->cellAt(0, 1);
    WordBoardCell& c = *gc().wordBoardGrid->cellAt(0, 0);
    // Lets the hint's own animation finish, so what moves later belongs to the finding of CAT.
    screen.seconds(1.0);
    EXPECT_EQ(a.CurrentState, WordBoardCell::State::Hint);
    // A hinted cell shows its letter without the found background, which is why the background
    // still has to fade in below.
    EXPECT_FALSE(a.letterBackground->node()->activeSelf());
    gc().OnWordSelected("CAT");
    // A single step, to catch the animations just after they begin.
    screen.step();
    EXPECT_EQ(a.letterText->node()->scale().x, 1.0f) << "a hinted letter is not scaled in again";
    EXPECT_LT(c.letterText->node()->scale().x, 1.0f) << "a blank letter scales in";
    EXPECT_LT(a.letterBackground->alpha(), 1.0f) << "the background fades in";
    screen.seconds(1.0);
    EXPECT_EQ(c.letterText->node()->scale().x, 1.0f);
    EXPECT_EQ(a.letterBackground->alpha(), 1.0f);
    EXPECT_EQ(a.letterText->color(), a.foundTextColor.withAlpha(1.0f));
}

TEST_F(Puzzle, CompletedLevelsShowNoGridCoinsButListCoins) {
    play(1);
    EXPECT_TRUE(gc().wordBoardGrid->cellAt(0, 0)->coinObject->activeSelf());
    // Marks levels 1 to 4 as completed and sets the balance to 3, which the last check builds on.
    gc().ParseSaveData(nlohmann::json::parse(R"({"version":2,"coins":3,"last_completed_level_number":4})"));
    // The level is started again because the loaded progress takes effect on the board when a
    // level starts.
    play(1);
    EXPECT_FALSE(gc().wordBoardGrid->cellAt(0, 0)->HasCoin);
    EXPECT_FALSE(gc().wordBoardGrid->cellAt(0, 0)->coinObject->activeSelf());
    play(2);
    const auto be = gc().wordBoardList->GetWordGridCells(word("BE"));
    // An ASSERT, as the lines below index into the vector.
    ASSERT_EQ(be.size(), 2u);
    EXPECT_TRUE(be[0]->HasCoin);
    EXPECT_TRUE(be[1]->coinObject->activeSelf());
    // Row is the word's place in sorted order (BE, ACE, BED), Col the letter.
    EXPECT_EQ(be[1]->Row, 0);
    EXPECT_EQ(be[1]->Col, 1);
    EXPECT_EQ(gc().wordBoardList->GetWordGridCells(word("BED"))[2]->Row, 2);
    // The list is one column of three rows here.
    EXPECT_EQ(gc().wordBoardList->boardContainer->childCount(), 1u);
    gc().OnWordSelected("BE");
    EXPECT_EQ(gc().Coins(), 3 + 2) << "every letter of a coin word pays";
}

// Clicks on a list board give the word's place in sorted order and the letter, so (0, 0) is the B
// of BE and (0, 1) its E.
TEST_F(Puzzle, ListWordHintedLetterByLetterIsFound) {
    play(2);
    gc().TogglePlayerSelectingHint();
    gc().OnWordGridCellClicked(0, 0);
    // The first hint ended the choosing mode, so it has to be switched on again.
    gc().TogglePlayerSelectingHint();
    gc().OnWordGridCellClicked(0, 0);  // the same letter again: ignored
    EXPECT_TRUE(gc().PlayerSelectingHint());
    // No new toggle is needed, because the ignored click left the mode on. This letter completes
    // BE, which then counts as found without being spelled.
    gc().OnWordGridCellClicked(0, 1);
    EXPECT_EQ(save().foundWords, std::vector<std::string>{"BE"});
    EXPECT_EQ(hooks.found, (std::vector<std::pair<int, int>>{{1, 3}}));
    for (WordBoardCell* cell : gc().wordBoardList->GetWordGridCells(word("BE"))) {
        EXPECT_EQ(cell->CurrentState, WordBoardCell::State::Found);
    }
}

TEST_F(Puzzle, ThemeHookRestylesEveryGridCellEverMade) {
    play(3);
    WordBoardGrid& grid = *gc().wordBoardGrid;
    std::vector<Node*> styled;
    grid.changeWordBoardCell = [&](Node& cell) { styled.push_back(&cell); };
    grid.changeAllWordBoardCellPool();
    const auto all = grid.wordBoardCellPool.allObjects();
    // Compares the nodes and their order, so a cell skipped or styled twice would fail.
    EXPECT_EQ(styled, all);
    EXPECT_GE(all.size(), 9u) << "idle cells too";
    // Without a hook the restyling does nothing, so the number of styled cells stays the same.
    grid.changeWordBoardCell = nullptr;
    grid.changeAllWordBoardCellPool();
    EXPECT_EQ(styled.size(), all.size());
}

// With no completeHandle installed, the controller itself starts the next level once the
// half-second delay is over.
TEST_F(Puzzle, WithoutLevelRulesACompletedLevelLeadsToTheNext) {
    screen.play(1);  // no hooks installed
    gc().OnWordSelected("CAT");
    gc().OnWordSelected("TO");
    screen.seconds(0.3);
    EXPECT_EQ(gc().CurrentActiveLevel->levelData->Id(), "cross") << "the finished board stays until the delay";
    screen.seconds(0.3);
    EXPECT_EQ(gc().CurrentActiveLevel->levelData->Id(), "list");
    EXPECT_EQ(screen.ui().topBarLevelText->text(), "LEVEL 2");

    // A level started during the delay is not replaced.
    screen.play(3);
    gc().OnWordSelected("EAT");
    gc().OnWordSelected("TEA");
    gc().OnWordSelected("SEAT");
    // Starts level 1 while the completion of level 3 is still waiting; that pending step must not
    // move the player on.
    screen.play(1);
    screen.seconds(0.6);
    EXPECT_EQ(gc().CurrentActiveLevel->levelData->Id(), "cross");
    // Levels 1 and 3 both count as completed, although the second completion led to no new level.
    EXPECT_EQ(gc().completeCount(), 2);
}

}  // namespace
}  // namespace lollan
