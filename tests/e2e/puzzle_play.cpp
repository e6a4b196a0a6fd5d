// The puzzle played through the real game, headless, by automation scripts: the first
// twenty shipped levels word by word, an extra and a wrong word, a targeted hint, and
// a restart in the middle of a level.
#include <algorithm>
#include <set>
#include <sstream>

#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"

namespace lollan::test {
namespace {

struct PuzzlePlay : GameFixture {
    // Takes the puzzle's part of a dump. The name is relative to root, as in dumpTo, so a test
    // uses the same short name to write and to read.
    nlohmann::json puzzleOf(const std::string& file) { return readJson(root / file)["puzzle"]; }
    std::string dumpTo(const std::string& file) { return command("dump", (root / file).string()); }
};

// One run plays all twenty levels and leaves a dump after each; the checks follow once the game
// has ended. The levels must share a run, since the completion count and the coins are expected to
// carry on from one to the next.
TEST_F(PuzzlePlay, FirstTwentyLevelsEachCompleteOnceAndPayTheirCoinCells) {
    constexpr int kLevels = 20;
    std::string script = command("level", 1) + dumpTo("start.json");
    std::vector<ShippedLevel> levels;
    for (int n = 1; n <= kLevels; ++n) {
        levels.push_back(shippedLevel(n));
        // The first script line has already opened level 1.
        if (n > 1) script += command("level", n);
        for (const auto& w : levels.back().words) script += command("drag_letters", w);
        // Dumped before the completion hook comes due (half a second after the last word).
        script += command("wait", 0.3) + dumpTo("level" + std::to_string(n) + ".json");
    }
    // Without level rules the last completion leads on to the next level; by then every
    // coin has landed and the counter shows the whole sum.
    int expectedCoins = 500;
    // Summed from the level files before the run, because the script itself has to carry the
    // expected text of the counter.
    for (const auto& lv : levels) expectedCoins += lv.coinCells;
    script += command("wait", 1.5) + dumpTo("end.json") +
              command("expect_text", {"Canvas/game/TopBar/Coins/Label", std::to_string(expectedCoins)});
    const GameRun run = runScript(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Holds the balance of the dump before, so each level is checked for its own payment and an
    // error shows at the level where it arose.
    int coins = puzzleOf("start.json")["Coins"];
    EXPECT_EQ(coins, 500);
    bool sawList = false;
    for (int n = 1; n <= kLevels; ++n) {
        const auto& lv = levels[n - 1];
        sawList = sawList || lv.type == 1;
        const auto p = puzzleOf("level" + std::to_string(n) + ".json");
        EXPECT_EQ(p["CurrentLevel"], n);
        // The number of the last completed level is set with the last word, while the count waits
        // for the completion hook. For level 3 the dump must therefore show a count of 2 beside a
        // last completed level of 3.
        EXPECT_EQ(p["completeCount"], n - 1) << "each earlier level completed exactly once";
        EXPECT_EQ(p["LastCompletedLevelNumber"], n);
        // Compared as sets, so the order in which the game lists the found words does not matter.
        std::set<std::string> found(p["foundWords"].begin(), p["foundWords"].end());
        EXPECT_EQ(found, std::set<std::string>(lv.words.begin(), lv.words.end())) << "level " << n;
        EXPECT_EQ(p["Coins"], coins + lv.coinCells) << "level " << n;
        coins = p["Coins"];
    }
    EXPECT_TRUE(sawList) << "the first twenty hold a list level";
    const auto end = puzzleOf("end.json");
    // The wait of 1.5 seconds lets the hook of level 20 run, so the count has caught up and level
    // 21 is open.
    EXPECT_EQ(end["completeCount"], kLevels);
    EXPECT_EQ(end["CurrentLevel"], kLevels + 1);
    EXPECT_EQ(end["Coins"], coins);
    // Guards against a run in which no level had a coin cell, where the sums above would agree
    // without any payment.
    EXPECT_GT(coins, 500);
}

// The words are searched for in the shipped files and not written down here, so the test still
// finds a pair when levels or dictionary change.
TEST_F(PuzzlePlay, ExtraWordAndWrongWord) {
    // The first level whose wheel spells a dictionary word that is not on its board.
    std::set<std::string> dictionary;
    {
        std::istringstream in(readFile(kAssets / "words/dictionary.txt"));
        for (std::string line; std::getline(in, line);) {
            // With Windows line ends the '\r' would stay on each word and no lookup would match.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            dictionary.insert(line);
        }
    }
    // Board words and wheel letters are brought to lower case for the lookups. The cast is needed
    // because tolower is undefined for a negative char.
    auto lower = [](std::string s) {
        for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    int number = 0;
    std::string extra, wrong;
    for (int n = 1; n <= 60 && extra.empty(); ++n) {
        const ShippedLevel lv = shippedLevel(n);
        std::set<std::string> board;
        for (const auto& w : lv.words) board.insert(lower(w));
        std::string letters = lv.letters;
        // next_permutation goes upward from the present order and stops after the highest, so
        // starting from sorted letters is what makes it visit all orders. Repeated letters do not
        // give the same order twice.
        std::sort(letters.begin(), letters.end());
        do {
            // Taking the beginnings of each order covers the shorter words too: from the letters
            // ACST, the order CATS yields CAT and CATS. Words under three letters are not tried.
            for (std::size_t len = 3; len <= letters.size(); ++len) {
                const std::string w = lower(letters.substr(0, len));
                if (board.count(w)) continue;
                // The first match is kept. It is stored with the wheel's own letters, not in lower
                // case, because it is dragged and compared in that form.
                if (dictionary.count(w) && extra.empty()) extra = letters.substr(0, len);
                if (!dictionary.count(w) && wrong.empty()) wrong = letters.substr(0, len);
            }
        } while (std::next_permutation(letters.begin(), letters.end()));
        // Both words must come from the same wheel. A level without an extra word therefore drops
        // its wrong word as well, and the next level finds its own.
        if (!extra.empty()) number = n;
        else wrong.clear();
    }
    ASSERT_GT(number, 0) << "no early level has an extra word";
    // The first dump follows one drag of the extra word. The second follows the same word again
    // and then the wrong one, so the two dumps must agree on words, count and coins.
    const GameRun run = runScript(command("level", number) + command("drag_letters", extra) + command("wait", 0.5) +
                                  dumpTo("extra.json") + command("drag_letters", extra) +
                                  command("drag_letters", wrong) + command("wait", 0.5) + dumpTo("wrong.json") +
                                  command("expect_text", {"Canvas/game/TopBar/ExtraWords/Label", "1"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto a = puzzleOf("extra.json");
    EXPECT_EQ(a["extraWords"], 1);
    // An extra word is listed among the found words although it is not on the board.
    EXPECT_EQ(a["foundWords"], nlohmann::json::array({extra}));
    const auto b = puzzleOf("wrong.json");
    EXPECT_EQ(b["extraWords"], 1) << "the same extra word twice counts once; a wrong word not at all";
    EXPECT_EQ(b["foundWords"], nlohmann::json::array({extra}));
    EXPECT_EQ(b["Coins"], a["Coins"]);
    EXPECT_EQ(b["completeCount"], 0);
}

// A tap on the selection display tells what the last word found means; a tap on the
// extra-word counter lists the level's extra words; a tap on the card closes it.
TEST_F(PuzzlePlay, MeaningsOfTheLastWordAndOfTheExtraWords) {
    const ShippedLevel lv = shippedLevel(1);
    const std::string card = "Canvas/game/Meanings/Card";
    // The title tells which card is open: MEANINGS while no word has been found, then the word
    // itself, then EXTRA WORDS. The last card is still open when level 2 starts, so the final step
    // checks that a change of level closes it.
    const GameRun run =
        runScript(command("level", 1) + command("click", "Canvas/game/SelectedLetters/Tap") +
                  command("expect_text", {card + "/Panel/Title", "MEANINGS"}) + command("click", card) +
                  command("expect_hidden", card) + command("drag_letters", lv.words[0]) + command("wait", 0.5) +
                  command("click", "Canvas/game/SelectedLetters/Tap") + command("expect_visible", card) +
                  command("expect_text", {card + "/Panel/Title", lv.words[0]}) + dumpTo("meaning.json") +
                  command("click", card) + command("click", "Canvas/game/TopBar/ExtraWords") +
                  command("expect_text", {card + "/Panel/Title", "EXTRA WORDS"}) + command("level", 2) +
                  command("wait", 0.2) + command("expect_hidden", card));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(puzzleOf("meaning.json")["meaningsLoaded"], true);
}

TEST_F(PuzzlePlay, TargetedHintChargesAndRevealsTheTappedCell) {
    const ShippedLevel lv = shippedLevel(1);
    // A list level has no cells to tap, and its plainCells would be empty.
    ASSERT_EQ(lv.type, 0);
    ASSERT_FALSE(lv.plainCells.empty());
    // A cell without a coin keeps coin rewards out of the balance, so the price of the hint is the
    // one change expected.
    const auto [r, c] = lv.plainCells.front();
    const std::string cell =
        "Canvas/game/Board/WordBoardGrid/board_container/cell_" + std::to_string(r) + "_" + std::to_string(c);
    // The three dumps frame the choice: before the button, between the button and the tapped cell,
    // and after the reveal. The middle one has to come before the cell is tapped, because that tap
    // ends the choosing.
    const GameRun run = runScript(command("level", 1) + command("wait", 0.5) + dumpTo("before.json") +
                                  command("click", "Canvas/game/Buttons/TargetHint") +
                                  command("expect_visible", "Canvas/game/HintSelectOverlay") + dumpTo("choosing.json") +
                                  command("click", cell) + command("wait", 0.6) +
                                  command("expect_hidden", "Canvas/game/HintSelectOverlay") + dumpTo("after.json") +
                                  command("screenshot", (root / "hint.png").string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(puzzleOf("choosing.json")["PlayerSelectingHint"]);
    const auto after = puzzleOf("after.json");
    EXPECT_FALSE(after["PlayerSelectingHint"]);
    // Compared with the dump before the hint, so the check rests on the price of 25 and not on the
    // starting balance.
    EXPECT_EQ(after["Coins"].get<int>(), puzzleOf("before.json")["Coins"].get<int>() - 25);
}

TEST_F(PuzzlePlay, HintButtonsRevealTheFirstWordThenLetters) {
    const ShippedLevel lv = shippedLevel(1);
    // Foretells the word that the hint reveals: the shortest one, and the first by alphabet among
    // equals. TEAM, TEA and EAT would give EAT.
    auto sorted = lv.words;
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    const GameRun run =
        runScript(command("level", 1) + dumpTo("before.json") + command("click", "Canvas/game/Buttons/Hint") +
                  command("wait", 1.0) + dumpTo("hint.json") + command("click", "Canvas/game/Buttons/MultiHint") +
                  command("wait", 1.0) + dumpTo("multi.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto hint = puzzleOf("hint.json");
    EXPECT_EQ(hint["foundWords"], nlohmann::json::array({sorted.front()}));
    // Not an exact match, because the revealed word may collect coin cells: the balance may rise
    // but not fall.
    EXPECT_GE(hint["Coins"].get<int>(), puzzleOf("before.json")["Coins"].get<int>()) << "hints cost no coins here";
    // Three random letters more: a board with at most three cells left is then complete.
    ASSERT_EQ(lv.type, 0);
    // cellCount holds crossings once, so taking off the word's length gives the cells still
    // closed. With a word of three letters, 6 cells leave 3 and the level completes, while 8 leave
    // 5 and it stays open.
    const bool finishes = lv.cellCount - int(sorted.front().size()) <= 3;
    const auto multi = puzzleOf("multi.json");
    // The second after the button is longer than the half second of the completion hook, so a
    // finished board has been counted by the time of the dump.
    EXPECT_EQ(multi["completeCount"], finishes ? 1 : 0);
    EXPECT_EQ(multi["LastCompletedLevelNumber"], finishes ? 1 : 0);
}

TEST_F(PuzzlePlay, RestartInTheMiddleOfALevelKeepsItsWordsAndCoins) {
    // Level 1 with its first word found, then the game quits.
    const ShippedLevel lv = shippedLevel(1);
    // With a single word, finding it would complete the level and leave no progress to keep.
    ASSERT_GE(lv.words.size(), 2u);
    const GameRun first = runScript(command("level", 1) + command("drag_letters", lv.words[0]) + command("wait", 1.0) +
                                    dumpTo("first.json"));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto before = puzzleOf("first.json");
    // The script waited a full second after the word, longer than the completion hook takes, so 0
    // means the level is open and not that its completion is still to come.
    ASSERT_EQ(before["completeCount"], 0) << "the first word must leave the level open";

    // The next run plays another level: the coins are back, and level 1's progress is still
    // stored beside the new level's when the game quits again.
    const GameRun second = runScript(command("level", 2) + command("wait", 0.5) + dumpTo("second.json"));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto after = puzzleOf("second.json");
    EXPECT_EQ(after["CurrentLevel"], 2);
    EXPECT_EQ(after["Coins"], before["Coins"]);
    EXPECT_EQ(after["LastCompletedLevelNumber"], 0);
    // Read after the second game has quit, so this is what a third start would find.
    const auto save = readJson(data / "save.json");
    EXPECT_EQ(save["save"]["version"], 2);
    // Stays null when no entry has the id of level 1, and the comparison below then fails.
    nlohmann::json kept;
    for (const auto& entry : save["save"]["levels"]) {
        if (entry["id"] == lv.id) kept = entry["data"]["found_words"];
    }
    EXPECT_EQ(kept, before["foundWords"]);
}

TEST_F(PuzzlePlay, ShuffleSoundsEvenWhenRefusedAndABoardWordRings) {
    const ShippedLevel lv = shippedLevel(1);
    const GameRun run =
        runScript(command("level", 1) + dumpTo("start.json") + command("click", "Canvas/game/Buttons/Shuffle") +
                  command("click", "Canvas/game/Buttons/Shuffle") + command("wait", 0.5) +
                  command("drag_letters", lv.words[0]) + dumpTo("after.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto after = readJson(root / "after.json");
    // The whole list is compared in order, so a sound at the start of the level or a second one
    // for the word would fail the test as well.
    std::vector<std::string> ids;
    for (const auto& s : after["sounds"]) ids.push_back(s["id"]);
    // The second press comes while the first shuffle still runs: refused, yet heard.
    EXPECT_EQ(ids, (std::vector<std::string>{"changePos", "changePos", "linkSucess"}));
}

}  // namespace
}  // namespace lollan::test
