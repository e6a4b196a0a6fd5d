// Real SDL events through the window's event pump, under a virtual display: a word
// found by a mouse drag, one typed, one swiped with a finger while a second finger
// rests on the screen; Escape closing the store; focus lost and regained not counting
// as the background, and a minimised window holding the level's clock; Enter handing
// over letters spelt by taps. The events go
// into SDL's own queue ({"sdl": ...}), so the renderer's mapping and the backend see
// them as they see a player's.
#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"

namespace lollan::test {
namespace {

struct RealInput : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    }
    GameRun runInWindow(const std::string& script) {
        writeFile(root / "real.jsonl", script);
        // The X11, GL and D-Bus libraries behind a real window keep allocations until exit.
        auto windowEnv = env;
        const char* asan = std::getenv("ASAN_OPTIONS");
        windowEnv["ASAN_OPTIONS"] = std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
        std::vector<std::string> args{"-a", "-s", "-screen 0 800x1400x24"};
        const auto emulator = emulatorPrefix();
        args.insert(args.end(), emulator.begin(), emulator.end());
        args.insert(args.end(), {gameBinary().string(), "--windowed", "--data-dir", data.string(), "--script",
                                 (root / "real.jsonl").string()});
        return runProgram("xvfb-run", args, windowEnv, root, emulator.empty() ? 120 : 600);
    }
    std::string dumpTo(const std::string& file) { return command("dump", (root / file).string()); }
    nlohmann::json dumpOf(const std::string& file) { return readJson(root / file); }
    static std::string sdl(nlohmann::json event) { return command("sdl", event); }
    static std::string toTheMenus() {
        std::string s = firstRunLines("Ann");
        for (int tap = 0; tap < 7; ++tap) s += command("click", "Canvas/Ca_CommonMenu/Dialog");
        return s;
    }
    static std::string intoLevelOne() {
        return toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Story") +
               command("click", "Canvas/Ca_Story1Panel//lv1") + command("wait", 2.2);
    }
    static int clock(const nlohmann::json& d) { return d["level"]["curGameTime"]; }
};

TEST_F(RealInput, WordsFoundByAMouseDragByTypingAndByOneOfTwoFingers) {
    // Level 1-1: the letters O, N, W and the words NOW, OWN, WON.
    std::string script = intoLevelOne();
    script += sdl({{"event", "mouse_down"}, {"letter", "N"}}) + sdl({{"event", "mouse_move"}, {"letter", "O"}}) +
              sdl({{"event", "mouse_move"}, {"letter", "W"}}) + sdl({{"event", "mouse_up"}, {"letter", "W"}}) +
              dumpTo("dragged.json");
    for (const char* k : {"o", "w", "n", "return"}) script += sdl({{"event", "key"}, {"key", k}});
    script += dumpTo("typed.json");
    script += sdl({{"event", "finger_down"}, {"finger", 1}, {"letter", "W"}}) +
              sdl({{"event", "finger_down"}, {"finger", 2}, {"at", {100, 100}}}) +
              sdl({{"event", "finger_move"}, {"finger", 2}, {"letter", "N"}}) +
              sdl({{"event", "finger_move"}, {"finger", 1}, {"letter", "O"}}) +
              sdl({{"event", "finger_move"}, {"finger", 1}, {"letter", "N"}}) +
              sdl({{"event", "finger_up"}, {"finger", 2}, {"letter", "N"}}) +
              sdl({{"event", "finger_up"}, {"finger", 1}, {"letter", "N"}}) +
              command("wait_visible", {"Canvas/Ca_Rewards", 3}) + dumpTo("won.json");
    const GameRun run = runInWindow(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("video: window"), std::string::npos) << "a real window, not the offscreen one";
    EXPECT_EQ(dumpOf("dragged.json")["puzzle"]["foundWords"], nlohmann::json::array({"NOW"}));
    EXPECT_EQ(dumpOf("typed.json")["puzzle"]["foundWords"], nlohmann::json::array({"NOW", "OWN"}));
    const auto won = dumpOf("won.json");
    EXPECT_EQ(won["puzzle"]["foundWords"], nlohmann::json::array({"NOW", "OWN", "WON"}))
        << "the second finger neither added letters nor ended the swipe";
    EXPECT_EQ(won["level"]["state"], "won");
}

TEST_F(RealInput, EscapeClosesTheStore) {
    const GameRun run =
        runInWindow(toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Shop") + command("wait", 0.5) +
                    command("expect_visible", "Canvas/Ca_Store") + sdl({{"event", "key"}, {"key", "escape"}}) +
                    command("wait", 0.3) + command("expect_hidden", "Canvas/Ca_Store") +
                    command("expect_visible", "Canvas/Ca_Mode1Menu"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(RealInput, FocusLostIsNotTheBackgroundButAMinimisedWindowHoldsTheClock) {
    const GameRun run =
        // Past the first-level coach, which holds the clock until the first word.
        runInWindow(intoLevelOne() + command("drag_letters", "NOW") + command("wait", 2) + dumpTo("start.json") +
                    sdl({{"event", "window"}, {"what", "focus_lost"}}) + command("wait", 3) +
                    sdl({{"event", "window"}, {"what", "focus_gained"}}) + command("wait", 0.5) + dumpTo("focus.json") +
                    sdl({{"event", "window"}, {"what", "minimized"}}) + command("wait", 4) + dumpTo("minimised.json") +
                    sdl({{"event", "window"}, {"what", "restored"}}) + command("wait", 0.5) + dumpTo("restored.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto start = dumpOf("start.json"), focus = dumpOf("focus.json"), minimised = dumpOf("minimised.json"),
               restored = dumpOf("restored.json");
    EXPECT_FALSE(focus["ads"]["showing"]) << "clicking back into the window asks for no ad";
    EXPECT_EQ(focus["level"]["held"], "");
    EXPECT_NEAR(clock(start) - clock(focus), 3, 1) << "the level went on while the window was unfocused";
    EXPECT_EQ(minimised["level"]["held"], "background");
    EXPECT_EQ(clock(minimised), clock(focus));
    EXPECT_TRUE(restored["ads"]["showing"]) << "a real return from the background asks for one";
    EXPECT_EQ(clock(restored), clock(focus)) << "and the ad holds the clock";
}

TEST_F(RealInput, EnterHandsOverTappedLettersAndLeavesTooFewWaiting) {
    auto tap = [](const char* letter) {
        return sdl({{"event", "mouse_down"}, {"letter", letter}}) + sdl({{"event", "mouse_up"}, {"letter", letter}});
    };
    const std::string enter = sdl({{"event", "key"}, {"key", "return"}});
    // Past the coach with a first word swiped, then spelling by taps.
    std::string script = intoLevelOne() + command("drag_letters", "NOW") + command("access", {{"spelling", "tap"}}) +
                         dumpTo("before.json");
    script += tap("O") + tap("W") + tap("N") + dumpTo("tapped.json") + enter + dumpTo("word.json");
    script += enter + dumpTo("empty.json");
    script += tap("W") + tap("O") + enter + dumpTo("two.json");
    script += tap("N") + enter + command("wait_visible", {"Canvas/Ca_Rewards", 3}) + dumpTo("won.json");
    const GameRun run = runInWindow(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto before = dumpOf("before.json"), tapped = dumpOf("tapped.json"), word = dumpOf("word.json"),
               empty = dumpOf("empty.json"), two = dumpOf("two.json"), won = dumpOf("won.json");
    const auto afterOwn = nlohmann::json::array({"NOW", "OWN"});
    EXPECT_EQ(tapped["letterWheel"]["selected"], "OWN");
    EXPECT_EQ(tapped["letterWheel"]["tapped"], true) << "the taps were taps, waiting for their word";
    EXPECT_EQ(word["puzzle"]["foundWords"], afterOwn);
    EXPECT_EQ(word["letterWheel"]["selected"], "");
    // Enter on nothing, and on two letters, changes nothing: the two wait for a third.
    for (const auto* d : {&empty, &two}) {
        EXPECT_EQ((*d)["puzzle"]["foundWords"], afterOwn);
        EXPECT_EQ((*d)["level"]["state"], word["level"]["state"]);
        EXPECT_EQ((*d)["PublicLollan"]["BASEINFO"]["hp"], before["PublicLollan"]["BASEINFO"]["hp"]);
    }
    EXPECT_EQ(two["letterWheel"]["selected"], "WO");
    EXPECT_EQ(two["letterWheel"]["tapped"], true);
    EXPECT_EQ(won["puzzle"]["foundWords"], nlohmann::json::array({"NOW", "OWN", "WON"}));
    EXPECT_EQ(won["level"]["state"], "won");
}
}  // namespace
}  // namespace lollan::test
