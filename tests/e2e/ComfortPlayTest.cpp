// Level 1-1 played under each comfort choice, from the story map of the real game:
// a relaxed clock twice as long, an untimed level starred by the hints spent, the
// buttons on the left hand's side, words spelt by taps, and choices changed by the
// accessibility page's own buttons while the level waits under the pause panel.
#include "e2e/ComfortFixture.h"
#include "rules/LevelBudget.h"

namespace lollan::test {
namespace {

// The letters of level 1-1 in an order that is none of its words.
std::string notAWordOfLevelOne() {
    // Sorting first matters, because next_permutation walks upwards from the order it is given and
    // would skip the smaller ones. With the letters N, O and W the search starts at NOW and, if
    // that is a word of the level, goes on to NWO.
    const ShippedLevel lv = shippedLevel(1);
    std::string w = lv.letters;
    std::sort(w.begin(), w.end());
    do {
        if (std::find(lv.words.begin(), lv.words.end(), w) == lv.words.end()) return w;
    } while (std::next_permutation(w.begin(), w.end()));
    return w;
}

// Worked out by the rules' own function from the number of letters and words, so the clock tests
// follow the rule and the level data. For the shipped level it comes to 90 seconds, which the
// read-aloud test asserts.
int budgetOfLevelOne() {
    const ShippedLevel lv = shippedLevel(1);
    return rules::levelBudget(int(lv.letters.size()), int(lv.words.size()));
}

// With a budget of 90 the total must be 180. Land 4 is the one that is read aloud as the rainbow
// land.
TEST_F(ComfortRun, ARelaxedClockIsTwiceTheLevelsBudget) {
    store(4, {{"time", "relaxed"}});
    const GameRun r = runScript(toLevelOne() + dumpTo("relaxed.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto level = dumpOf("relaxed.json")["level"];
    EXPECT_EQ(level["GAME_TOTAL_TIME"], 2 * budgetOfLevelOne());
    // The dump comes after the waits on the way into the level, so the clock may already have run
    // a little: with a total of 180, anything from 177 up passes.
    EXPECT_GE(level["curGameTime"], 2 * budgetOfLevelOne() - 3);
}

// Three dumps carry the test: at the start, after a wrong word and 30 seconds of waiting, and
// after the win. The clock is compared between the first two, the stars and the life are read from
// the third.
TEST_F(ComfortRun, AnUntimedLevelRunsNoClockAndStarsByTheHintsSpent) {
    store(4, {{"time", "untimed"}});
    const ShippedLevel lv = shippedLevel(1);
    std::string script = toLevelOne() + command("expect_hidden", "Canvas/Ca_Gaming//timePropBtn") +
                         command("expect_hidden", "Canvas/Ca_Gaming//countDown") + dumpTo("start.json") +
                         command("drag_letters", notAWordOfLevelOne()) + command("wait", 30) + dumpTo("later.json") +
                         command("click", "Canvas/Ca_Gaming//numberPropBtn") + command("wait", 1);
    // All the words are dragged, whatever the hint has already shown on the board, so the win does
    // not depend on which letter it picked.
    for (const auto& w : lv.words) script += command("drag_letters", w);
    script += command("wait_visible", {"Canvas/Ca_Rewards", 2}) + dumpTo("won.json");
    const GameRun r = runScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const int start = dumpOf("start.json")["level"]["curGameTime"];
    EXPECT_EQ(dumpOf("later.json")["level"]["curGameTime"], start) << "no countdown, and a wrong word costs no time";
    const auto won = dumpOf("won.json");
    EXPECT_EQ(won["level"]["state"], "won");
    // The hint is the click on numberPropBtn after the long wait; it costs one star of three.
    EXPECT_EQ(won["level"]["lvStar"], 2) << "one hint spent";
    EXPECT_EQ(won["PublicLollan"]["BASEINFO"]["hp"], 14) << "a life is still spent";
}

// The same point of the screen is pressed in two runs, and each run is judged by its own dumps
// from before and after the press. A prop count that drops means the time prop was hit, letters
// that move mean the shuffle was.
TEST_F(ComfortRun, TheLeftHandMirrorsTheShuffleAndTheProps) {
    // Where the time prop sits for the right hand, the shuffle sits for the left.
    const std::string press = command("press", {648, 270}) + command("release", {648, 270}) + command("wait", 0.5);
    // The empty braces name no choice at all, so this run shows the default layout, the one for
    // the right hand.
    store(4, {});
    ASSERT_EQ(runScript(toLevelOne() + dumpTo("r0.json") + press + dumpTo("r1.json")).exitCode, 0);
    const auto r0 = dumpOf("r0.json");
    const auto r1 = dumpOf("r1.json");
    EXPECT_EQ(r1["PublicLollan"]["BASEINFO"]["addTime_Prop"],
              r0["PublicLollan"]["BASEINFO"]["addTime_Prop"].get<int>() - 1);
    // Unmoved letters rule out that the press reached the shuffle as well.
    EXPECT_EQ(r1["letterWheel"]["letters"], r0["letterWheel"]["letters"]);

    // Edits the record the first run left behind, in which a time prop is already spent. That is
    // why the left-hand run takes a starting dump of its own instead of being compared with r0.
    store(4, {{"hand", "left"}});
    // A shuffle of a short word may land on the same order by chance; a fixed seed keeps
    // the run repeatable.
    const GameRun r =
        runScript(toLevelOne() + dumpTo("l0.json") + press + dumpTo("l1.json"), {"--headless", "--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto l0 = dumpOf("l0.json");
    const auto l1 = dumpOf("l1.json");
    // An unchanged count shows that the time prop has left this spot.
    EXPECT_EQ(l1["PublicLollan"]["BASEINFO"]["addTime_Prop"], l0["PublicLollan"]["BASEINFO"]["addTime_Prop"]);
    EXPECT_NE(l1["letterWheel"]["letters"], l0["letterWheel"]["letters"]) << "the shuffle moved the letters";
}

// Spelling and handing in are separate steps here: the tapped word stays selected until the
// selection display is clicked, so one dump is taken on either side of that click.
TEST_F(ComfortRun, TappedWordsAreHandedInByTheSelectionDisplay) {
    store(4, {{"spelling", "tap"}});
    const ShippedLevel lv = shippedLevel(1);
    const GameRun r =
        runScript(toLevelOne() + command("tap_letters", lv.words[0]) + dumpTo("tapped.json") +
                  command("click", "Canvas/game/SelectedLetters/Tap") + command("wait", 0.5) + dumpTo("entered.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto tapped = dumpOf("tapped.json");
    EXPECT_EQ(tapped["letterWheel"]["selected"], lv.words[0]);
    EXPECT_EQ(tapped["letterWheel"]["tapped"], true);
    // Nothing is found yet, although the full word is already selected.
    EXPECT_EQ(tapped["puzzle"]["foundWords"], nlohmann::json::array());
    EXPECT_EQ(dumpOf("entered.json")["puzzle"]["foundWords"], nlohmann::json::array({lv.words[0]}));
}

// Starting without a stored choice makes the page show NORMAL, and two clicks on the time button
// bring it to UNTIMED. The value between them is not checked.
TEST_F(ComfortRun, ThePagesButtonsChangeARunningLevelAndTheChoiceIsStored) {
    store(4, {});
    const std::string page = "Canvas/Ca_Accessibility";
    const GameRun r =
        runScript(toLevelOne() + command("click", "Canvas/Ca_Gaming//pasueBtn") + command("show", "Canvas/Ca_Setting") +
                  command("click", "Canvas/Ca_Setting//Accessibility") + command("expect_visible", page) +
                  command("expect_text", {page + "//timeBtn/Value", "NORMAL"}) + command("click", page + "//timeBtn") +
                  command("click", page + "//timeBtn") + command("expect_text", {page + "//timeBtn/Value", "UNTIMED"}) +
                  command("expect_hidden", "Canvas/Ca_Gaming//timePropBtn") + dumpTo("page.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The dump shows the choice in force in the running game; the preferences file, read after the
    // game has ended, shows that it was also written.
    EXPECT_EQ(dumpOf("page.json")["access"]["time"], "untimed");
    const auto prefs = readJson(data / "prefs.json");
    // The choices are stored as JSON text inside a string of the preferences, hence the second
    // parse.
    EXPECT_EQ(nlohmann::json::parse(prefs["Accessibility"].get<std::string>())["time"], "untimed");
}

// The spoken lines are compared in order: the level, the letters and verdict of a right word, the
// letters and verdict of a wrong one, then the answer to a click on the board.
TEST_F(ComfortRun, ReadAloudSaysTheLevelTheLettersTheWordsAndWhatTheBoardHides) {
    store(4, {{"readAloud", true}});
    const ShippedLevel lv = shippedLevel(1);
    // The sentence expected below spells out 1 minute 30 seconds, so a changed budget stops the
    // test here with a clear number instead of as a difference in speech.
    ASSERT_EQ(budgetOfLevelOne(), 90);
    const std::string first = lv.words[0];
    const std::string wrong = notAWordOfLevelOne();
    const GameRun r = runScript(toLevelOne() + command("drag_letters", first) + command("drag_letters", wrong) +
                                command("wait", 0.5) + command("click", "Canvas/game/Board/Tap") + dumpTo("said.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // For two words of three letters the list grows to eight lines: the level, three letters, the
    // word found and three more letters.
    std::vector<std::string> expected = {"rainbow land, level 1-1. 1 minute 30 seconds"};
    for (char c : first) expected.push_back(std::string(1, c));
    expected.push_back(first + ", found");
    for (char c : wrong) expected.push_back(std::string(1, c));
    // The level's other words are real words too: a wrong spelling may be an extra one.
    const auto said = dumpOf("said.json")["speech"]["said"].get<std::vector<std::string>>();
    // The two extra lines are the verdict on the wrong word and the answer of the board. Asserting
    // the size also keeps the iterators and indexes below within the list.
    ASSERT_EQ(said.size(), expected.size() + 2) << nlohmann::json(said).dump();
    EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + long(expected.size())), expected);
    // The spelling is known not to be a word of this level, but it may still be accepted as a
    // bonus word, so either verdict passes.
    EXPECT_TRUE(said[expected.size()] == wrong + ", not a word" || said[expected.size()] == wrong + ", bonus word")
        << said[expected.size()];
    // One word has been found, so the count is one less than the level's. The lengths are written
    // out, which ties this line to a level with two words of three letters left.
    EXPECT_EQ(said.back(), std::to_string(lv.words.size() - 1) + " words left: 3 and 3 letters");
}

// Does things that make the game speak when reading aloud is on, a found word and a click on the
// board, so an empty list means silence and not a lack of occasions.
TEST_F(ComfortRun, ReadAloudOffSaysNothing) {
    store(4, {});
    const GameRun r = runScript(toLevelOne() + command("drag_letters", shippedLevel(1).words[0]) +
                                command("click", "Canvas/game/Board/Tap") + dumpTo("said.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dumpOf("said.json")["speech"]["said"], nlohmann::json::array());
}

}  // namespace
}  // namespace lollan::test
