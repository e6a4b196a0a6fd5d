// The daily puzzle in the real game, headless, from the shipped scenes: opened from the
// menu's DAILY button, played without a life and won on a pinned date, rewarded once,
// the streak carried over three dates in a row and lost on a missed one; a clock set
// back pays nothing; another player's data folder gets the same puzzle on the same date.
#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"
#include "modes/daily/DailyOrder.h"
#include "net/NetTestSupport.h"
#include "puzzle/level/LevelCatalog.h"

namespace lollan::test {
namespace {

// Builds scripts as text: the helpers return commands and nothing runs until runScript gets the
// whole string. They have to be joined in the order of the screens, since each starts where
// another ends: toTheMenus reaches the menus, playToday leaves the result open, and backToTheMenu
// returns to where playToday can start again.
struct DailyRun : GameFixture {
    // Ends on a check that the dialog is gone, so a dialog that needs more than seven taps fails
    // here and not at some later click.
    static std::string toTheMenus() {
        std::string s = firstRunLines("Ann");
        for (int tap = 0; tap < 7; ++tap) s += command("click", "Canvas/Ca_CommonMenu/Dialog");
        return s + command("expect_hidden", "Canvas/Ca_CommonMenu/Dialog");
    }
    // Dumps go to root and not to the data folder, so switching to another player's data does not
    // change where they are read from. A later run that uses the same name replaces the file.
    std::string dumpTo(const std::string& file) { return command("dump", (root / file).string()); }
    nlohmann::json dumpOf(const std::string& file) { return readJson(root / file); }
    // The level the game should offer on a date, worked out in the test from the same assets and
    // the game's own DailyOrder class.
    static int levelOn(const LocalDateTime& date) {
        // A static local, so the packs are loaded and ordered at the first call and reused by
        // later ones. The levels are numbered before their shapes are taken, and the result is
        // used as a level number.
        static const DailyOrder order = [] {
            auto packs = loadPackInfosFromAssets(kAssets);
            numberLevels(packs);
            return DailyOrder::fromShapes(DailyOrder::shapesOf(packs));
        }();
        return order.levelFor(date);
    }
    // From the mode menu: the daily panel, today's puzzle played to its result.
    static std::string playToday(const LocalDateTime& date) {
        // The date must be the one the clock was set to: it does not set the clock itself, it just
        // picks the words to drag. With another date the words would belong to a different puzzle
        // and the result panel would not be reached.
        std::string s = command("click", "Canvas/Ca_Mode1Menu/Main/Daily") +
                        command("expect_visible", "Canvas/Ca_DailyPuzzle") + command("wait", 0.4) +
                        command("click", "Canvas/Ca_DailyPuzzle//playBtn") + command("wait", 2.2);
        for (const auto& w : shippedLevel(levelOn(date)).words) s += command("drag_letters", w);
        return s + command("wait_visible", {"Canvas/Ca_DailyResult", 2}) + command("wait", 0.4);
    }
    // From the result back to the mode menu.
    static std::string backToTheMenu() {
        // Closing the result leads to the daily panel and not straight to the menu, so two panels
        // are closed, with a short wait before the second click.
        return command("click", "Canvas/Ca_DailyResult//closeBtn") +
               command("expect_visible", "Canvas/Ca_DailyPuzzle") + command("expect_hidden", "Canvas/Ca_Gaming") +
               command("wait", 0.4) + command("click", "Canvas/Ca_DailyPuzzle//closeBtn") +
               command("expect_visible", "Canvas/Ca_Mode1Menu");
    }
    static std::string clockAt(const LocalDateTime& d) { return command("set_clock", d.format()); }
};

// A single run goes through all the dates, since the streak and the dates already rewarded have to
// carry over from one puzzle to the next. Dumps taken along the way are compared after the run.
TEST_F(DailyRun, WonOnAPinnedDateRewardedOnceStreakOverThreeDatesThenLost) {
    // The 5th, 6th and 7th of January follow one another and bring the streak to 3. The 8th is
    // left out, so on the 9th the streak is gone. The hours differ, which shows that the date
    // counts and not a span of 24 hours.
    const LocalDateTime day1{2027, 1, 5, 10, 0, 0}, day2{2027, 1, 6, 9, 0, 0}, day3{2027, 1, 7, 21, 0, 0},
        missed{2027, 1, 9, 8, 0, 0};
    // The clock is set first, so the first start already happens on the pinned date. The dump
    // before the puzzle gives the diamonds and lives that later values are compared with.
    std::string script = clockAt(day1) + toTheMenus() + dumpTo("before.json") + playToday(day1) + dumpTo("won1.json") +
                         command("click", "Canvas/Ca_DailyResult//shareBtn") + backToTheMenu();
    // The same date again: won, but nothing granted.
    script += playToday(day1) + dumpTo("again1.json") + backToTheMenu();
    script += clockAt(day2) + playToday(day2) + dumpTo("won2.json") + backToTheMenu();
    // The clock set back a day: yesterday's puzzle is today's again, and pays nothing.
    script += clockAt(day1) + playToday(day1) + dumpTo("back.json") + backToTheMenu();
    // The 7th comes after the clock was set back to the 5th, so reaching 3 here also shows that
    // the detour did not disturb the streak.
    script += clockAt(day3) + playToday(day3) + dumpTo("won3.json") + backToTheMenu();
    // No puzzle is played on this date: opening the panel is enough to show a lost streak of 0
    // beside the best of 3.
    script += clockAt(missed) + command("click", "Canvas/Ca_Mode1Menu/Main/Daily") + command("wait", 0.4) +
              command("expect_text", {"Canvas/Ca_DailyPuzzle//streakTxt", "0 DAYS"}) +
              command("expect_text", {"Canvas/Ca_DailyPuzzle//bestTxt", "BEST 3"}) + dumpTo("missed.json");
    const GameRun run = runScript(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto before = dumpOf("before.json");
    const int diamonds = before["PublicLollan"]["BASEINFO"]["diamond"];
    const int hp = before["PublicLollan"]["BASEINFO"]["hp"];
    const auto won1 = dumpOf("won1.json");
    EXPECT_EQ(won1["daily"]["today"], "2027-01-05");
    EXPECT_EQ(won1["daily"]["todayLevel"], levelOn(day1));
    // The line above checks the level the daily names for today, this one the level really loaded
    // on the board.
    EXPECT_EQ(won1["puzzle"]["CurrentLevel"], levelOn(day1));
    EXPECT_EQ(won1["level"]["state"], "won");
    EXPECT_EQ(won1["level"]["lvStar"], 3) << "no hint taken";
    EXPECT_GT(won1["level"]["curGameTime"].get<int>(), 0) << "the clock counts up";
    EXPECT_EQ(won1["PublicLollan"]["BASEINFO"]["hp"], hp) << "the daily costs no life";
    const auto& r1 = won1["dailyResult"];
    EXPECT_TRUE(r1["rewarded"]);
    EXPECT_FALSE(r1["practice"]);
    EXPECT_EQ(r1["streak"], 1);
    EXPECT_EQ(r1["words"], int(shippedLevel(levelOn(day1)).words.size()));
    // Searching backwards from position 0 can match at the very start only, so this tests the
    // beginning of the text and leaves what follows the stars open.
    EXPECT_EQ(r1["share"].get<std::string>().rfind("Lollan Words daily 2027-01-05 · 3★ · ", 0), 0u) << r1["share"];
    const int afterFirst = won1["PublicLollan"]["BASEINFO"]["diamond"];
    // The coins of the board pay as in any level; the daily's own reward comes on top once.
    EXPECT_GE(afterFirst, diamonds + 50);

    EXPECT_EQ(r1["rank"], "") << "no game server: nothing of the ranking shows";
    const auto again = dumpOf("again1.json");
    // A second win on the same date still brings up a result, but with no reward, 0 diamonds and
    // the streak left at 1.
    EXPECT_FALSE(again["dailyResult"]["rewarded"]);
    EXPECT_EQ(again["dailyResult"]["streak"], 1);
    EXPECT_EQ(again["dailyResult"]["diamonds"], 0);

    const auto won2 = dumpOf("won2.json");
    EXPECT_TRUE(won2["dailyResult"]["rewarded"]);
    EXPECT_EQ(won2["dailyResult"]["streak"], 2);
    // Two dates in a row must not offer the same puzzle.
    EXPECT_NE(won2["daily"]["todayLevel"], won1["daily"]["todayLevel"]);

    const auto back = dumpOf("back.json");
    EXPECT_FALSE(back["dailyResult"]["rewarded"]) << "a date rewarded is never paid again";
    EXPECT_EQ(back["dailyResult"]["streak"], 2) << "nor is the streak broken";

    const auto missedDoc0 = dumpOf("missed.json");
    const auto won3 = dumpOf("won3.json");
    EXPECT_TRUE(won3["dailyResult"]["rewarded"]);
    EXPECT_EQ(won3["dailyResult"]["streak"], 3);
    EXPECT_EQ(won3["daily"]["bestStreak"], 3);

    // Counted from the events of play: every word of the four wins, three dates won.
    const auto& stats = missedDoc0["statistics"];
    // The third count takes in all five puzzles played: the 5th, the 5th again, the 6th, the 5th
    // with the clock set back, and the 7th. Repeats count as levels won, while dailyWins below
    // counts the three dates.
    EXPECT_EQ(stats["levelsWon"], nlohmann::json({0, 0, 5}));
    EXPECT_EQ(stats["dailyWins"], 3);
    EXPECT_EQ(stats["bestStreak"], 3);
    // A lower bound of 60 words, 12 for each of the five puzzles, so the exact number may change
    // with the levels.
    EXPECT_GE(stats["words"].get<int>(), 5 * 12);
    // Looked up one by one, since the order and any further entries in the list do not matter
    // here.
    for (const char* id : {"first_level", "no_hints", "perfect", "daily_first"})
        EXPECT_NE(std::find(stats["earned"].begin(), stats["earned"].end(), id), stats["earned"].end()) << id;
    const auto missedDoc = dumpOf("missed.json");
    EXPECT_EQ(missedDoc["daily"]["streak"], 0);
    // Days are stored counting from zero, so the 5th, 6th and 7th appear as 4, 5 and 6.
    EXPECT_EQ(missedDoc["daily"]["won"], nlohmann::json({4, 5, 6}));
}

// The script includes the first start because it runs twice, the second time on a data folder with
// no player in it.
TEST_F(DailyRun, ASecondPlayersDataFolderGetsTheSamePuzzleOnTheSameDate) {
    const LocalDateTime day{2027, 3, 14, 12, 0, 0};
    const std::string script = clockAt(day) + toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Daily") +
                               command("wait", 0.4) + command("click", "Canvas/Ca_DailyPuzzle//playBtn") +
                               command("wait", 2.2) + dumpTo("player.json");
    const GameRun first = runScript(script);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Read before the second run, which writes its dump to the same file.
    const auto one = dumpOf("player.json");
    // From here on the game is a new player's. The second run also gets a seed of its own, so an
    // equal puzzle cannot come from equal random numbers.
    data = root / "another-player";
    const GameRun second = runScript(script, {"--headless", "--seed", "977"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto two = dumpOf("player.json");
    EXPECT_EQ(one["puzzle"]["CurrentLevel"], levelOn(day));
    EXPECT_EQ(two["puzzle"]["CurrentLevel"], one["puzzle"]["CurrentLevel"]);
    EXPECT_EQ(two["daily"]["todayLevel"], one["daily"]["todayLevel"]);
}

// Two runs share one data folder: what the second shows of the first can have come only from what
// was saved there.
TEST_F(DailyRun, TodaysProgressSurvivesQuittingAndTheStatisticsOpenFromTheSettings) {
    const LocalDateTime day{2027, 5, 20, 9, 0, 0};
    // The second start is ten minutes later, at 9:10 on the same date, so these words belong to
    // both runs.
    const auto words = shippedLevel(levelOn(day)).words;
    // Three words found, then the game is closed in the middle of the puzzle.
    std::string first = clockAt(day) + toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Daily") +
                        command("wait", 0.4) + command("click", "Canvas/Ca_DailyPuzzle//playBtn") +
                        command("wait", 2.2);
    for (int i = 0; i < 3; ++i) first += command("drag_letters", words[std::size_t(i)]);
    first += dumpTo("left.json");
    const GameRun one = runScript(first);
    ASSERT_EQ(one.exitCode, 0) << one.err;
    // Makes sure there was progress to keep; without it, two empty lists would agree further down.
    ASSERT_EQ(dumpOf("left.json")["puzzle"]["foundWords"].size(), 3u);
    // The next start: the same puzzle goes on where it was, and the settings reach the statistics.
    std::string second =
        clockAt(day.addSeconds(600)) + command("click", "Canvas/Ca_StartMovie/skipBtn") +
        command("click", "Canvas/Ca_Daily//closeBtn") + command("wait", 0.5) +
        command("click", "Canvas/Ca_Mode1Menu/Main/Set") + command("wait", 0.5) +
        command("click", "Canvas/Ca_Setting//statsBtn") + command("expect_visible", "Canvas/Ca_Statistics") +
        command("wait", 0.4) + command("click", "Canvas/Ca_Statistics//closeBtn") +
        command("expect_hidden", "Canvas/Ca_Statistics") + command("expect_visible", "Canvas/Ca_Setting");
    // The panels are switched by direct commands here instead of by way of the menu, then the play
    // button resumes the puzzle.
    second += command("hide", "Canvas/Ca_Setting") + command("show", "Canvas/Ca_DailyPuzzle") + command("wait", 0.4) +
              command("click", "Canvas/Ca_DailyPuzzle//playBtn") + command("wait", 2.2) + dumpTo("back.json");
    const GameRun two = runScript(second);
    ASSERT_EQ(two.exitCode, 0) << two.err;
    const auto back = dumpOf("back.json");
    EXPECT_EQ(back["puzzle"]["CurrentLevel"], levelOn(day));
    EXPECT_EQ(back["puzzle"]["foundWords"], dumpOf("left.json")["puzzle"]["foundWords"]);
    // Still 3: restoring the found words must not count them a second time.
    EXPECT_EQ(back["statistics"]["words"], 3);
}

// Takes two hints of different kinds, a letter and a meaning, with a dump after each, so their
// cost in props can be told apart from their effect on the stars.
TEST_F(DailyRun, FinerHintsTakeAPropEachAndCountAgainstTheStars) {
    const LocalDateTime day{2027, 4, 1, 9, 0, 0};
    const auto words = shippedLevel(levelOn(day)).words;
    std::string script =
        clockAt(day) + toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Daily") + command("wait", 0.4) +
        command("click", "Canvas/Ca_DailyPuzzle//playBtn") + command("wait", 2.2) + dumpTo("start.json") +
        command("click", "Canvas/Ca_Gaming/moreHintsBtn") +
        command("expect_visible", "Canvas/Ca_Gaming/FinerHints/chooser") +
        command("expect_text", {"Canvas/Ca_Gaming//letterBtn/Price", "1 hint prop"}) +
        command("click", "Canvas/Ca_Gaming//letterBtn") +
        command("expect_hidden", "Canvas/Ca_Gaming/FinerHints/chooser") + dumpTo("letter.json") +
        command("drag_letters", words[0]) + command("wait", 0.5) + command("click", "Canvas/Ca_Gaming/moreHintsBtn") +
        command("click", "Canvas/Ca_Gaming//meaningBtn") + command("expect_visible", "Canvas/Ca_Gaming//clueTxt") +
        dumpTo("meaning.json");
    // Starts at 1 because the first word was already dragged between the two hints.
    for (std::size_t i = 1; i < words.size(); ++i) script += command("drag_letters", words[i]);
    script += command("wait_visible", {"Canvas/Ca_DailyResult", 2}) + dumpTo("won.json");
    const GameRun run = runScript(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int props = dumpOf("start.json")["PublicLollan"]["BASEINFO"]["sign_Prop"];
    EXPECT_EQ(dumpOf("letter.json")["PublicLollan"]["BASEINFO"]["sign_Prop"], props - 1);
    // Counted from the start of the puzzle: one prop for the letter and one for the meaning.
    EXPECT_EQ(dumpOf("meaning.json")["PublicLollan"]["BASEINFO"]["sign_Prop"], props - 2);
    const auto won = dumpOf("won.json");
    EXPECT_EQ(won["dailyResult"]["hints"], 1) << "one letter revealed; the meaning reveals none";
    // One hint leaves two stars, where a win without hints has three.
    EXPECT_EQ(won["dailyResult"]["stars"], 2);
    // The statistics count both hints taken, unlike the result, which counts the revealed letter
    // alone.
    EXPECT_EQ(won["statistics"]["hints"], 2);
}

// The server lives inside the test and gives a fixed answer, so the text on the panel can be
// checked word for word and the request the game sent can be read afterwards.
TEST_F(DailyRun, WithAGameServerTheResultIsSentAndItsPercentileShown) {
    LoopbackServer server;
    // One handler answers these GET calls: the daily result gets a ranking, other calls get a
    // plain ok. The numbers 3, 10 and 72 come back in the expected sentence as 3 of 10 and 72%.
    server.http().Get(R"(/Game\w+/\w+)", [](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/GameDaily/addDailyResult")
            res.set_content(R"({"rank":3,"of":10,"percentile":72})", "application/json");
        else res.set_content("ok", "text/plain");
    });
    server.start();
    const LocalDateTime day{2027, 2, 2, 18, 0, 0};
    // The answer arrives over the network some time after the result opens, so the script waits
    // for it, and a moment longer, before reading the rank text.
    const std::string script =
        clockAt(day) + toTheMenus() + playToday(day) + command("wait_answers", 10) + command("wait", 0.1) +
        command("expect_text", {"Canvas/Ca_DailyResult//rankTxt", "Faster than 72% of today's players (3 of 10)"}) +
        dumpTo("ranked.json");
    const GameRun run = runScript(script, {"--headless", "--server-url", server.base()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> sent;
    // The game may call other addresses in the same run, so just the daily results are picked out,
    // with their content parsed from the daily parameter.
    for (const auto& r : server.requests().values())
        if (r.path == "/GameDaily/addDailyResult")
            sent.push_back(nlohmann::json::parse(r.params.find("daily")->second));
    // One win must send one result, no more. The assertion also guards the reads of the first
    // entry below.
    ASSERT_EQ(sent.size(), 1u);
    const auto doc = dumpOf("ranked.json");
    EXPECT_EQ(sent[0]["date"], "2027-02-02");
    EXPECT_EQ(sent[0]["userId"], doc["PublicLollan"]["BASEINFO"]["userID"]);
    // Compared with the panel's own value, since the time taken is not known beforehand; the date,
    // words and hints are fixed by the script.
    EXPECT_EQ(sent[0]["seconds"], doc["dailyResult"]["seconds"]);
    EXPECT_EQ(sent[0]["words"], int(shippedLevel(levelOn(day)).words.size()));
    EXPECT_EQ(sent[0]["hints"], 0);
}

}  // namespace
}  // namespace lollan::test
