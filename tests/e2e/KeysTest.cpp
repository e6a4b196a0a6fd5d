// The keys in the real game, headless, from the shipped scene: Back and Escape press
// the top panel's own back button wherever the player is, the main menu asks before
// quitting, and a running level can be played from the keyboard.
#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"

namespace lollan::test {
namespace {

// Presses keys in scripted runs and checks which panels, sounds and words result. The static
// helpers only build script text, so a test joins them into one script, runs it, and then reads
// back the dumps written on the way. toTheMenus and intoLevelOne play through a first start, so
// they need a data directory without a save. Most expectations about panels are script lines
// themselves and show up in the run's exit code, while sounds, found words and the clock are
// compared from the dumps.
struct Keys : GameFixture {
    std::string dumpTo(const std::string& file) { return command("dump", (root / file).string()); }
    nlohmann::json dumpOf(const std::string& file) { return readJson(root / file); }
    static std::string toTheMenus() {
        std::string s = firstRunLines("Ann");
        for (int tap = 0; tap < 7; ++tap) s += command("click", "Canvas/Ca_CommonMenu/Dialog");
        return s + command("expect_hidden", "Canvas/Ca_CommonMenu/Dialog");
    }
    // The wait at the end lets the level's start overlay pass, so that the next command reaches
    // the level itself.
    static std::string intoLevelOne() {
        return toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Story") +
               command("click", "Canvas/Ca_Story1Panel//lv1") + command("wait", 2.2);
    }
    static std::string key(const std::string& name) { return command("key", name); }
    // The tests count on a dump listing just the sounds made since the dump before it. That is why
    // they take one right before the keys they examine.
    static std::vector<std::string> soundIds(const nlohmann::json& d) {
        std::vector<std::string> out;
        for (const auto& s : d["sounds"]) out.push_back(s["id"]);
        return out;
    }
};

TEST_F(Keys, BackAndEscapeDoWhatTheTopPanelsOwnBackButtonDoes) {
    struct Case {
        const char* what;
        std::string script;  // ends with the key pressed
        std::vector<std::string> visible, hidden;
    };
    // Each script leads to one situation and presses the key last. The hidden list also names
    // panels that a wrong reaction would open: Escape in the store over a level must not bring up
    // the pause panel as well.
    const std::vector<Case> cases = {
        {"the intro clip is skipped", key("escape"), {"Canvas/Ca_Accept"}, {"Canvas/Ca_StartMovie"}},
        {"the store goes back to the menus",
         toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Shop") + command("wait", 0.5) + key("ac_back"),
         {"Canvas/Ca_Mode1Menu"},
         {"Canvas/Ca_Store"}},
        {"a settings page goes back to the settings",
         toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Set") +
             command("click", "Canvas/Ca_Setting//AboutUs") +
             command("expect_visible", "Canvas/Ca_Setting/aboutUsObj") + key("escape"),
         {"Canvas/Ca_Setting/mainSettingObj"},
         {"Canvas/Ca_Setting/aboutUsObj"}},
        {"a running level pauses", intoLevelOne() + key("escape"), {"Canvas/Ca_PauseSetting", "Canvas/Ca_Gaming"}, {}},
        {"the pause panel resumes",
         intoLevelOne() + key("escape") + command("wait", 0.5) + key("ac_back"),
         {"Canvas/Ca_Gaming"},
         {"Canvas/Ca_PauseSetting"}},
        {"the store opened over a level goes back to the level",
         intoLevelOne() + command("click", "Canvas/Ca_Gaming//Diamond") + command("wait", 0.5) + key("escape"),
         {"Canvas/Ca_Gaming"},
         {"Canvas/Ca_Store", "Canvas/Ca_PauseSetting"}},
        {"the lives panel over a level closes",
         intoLevelOne() + command("click", "Canvas/Ca_Gaming//HP") + command("wait", 0.5) + key("escape"),
         {"Canvas/Ca_Gaming"},
         {"Canvas/Ca_RecoverLife"}},
        {"the level's leave question stays in the level",
         intoLevelOne() + command("click", "Canvas/Ca_Gaming//backBtn") +
             command("expect_visible", "Canvas/Ca_Confirm") + key("escape"),
         {"Canvas/Ca_Gaming"},
         {"Canvas/Ca_Confirm", "Canvas/Ca_Story1Panel"}},
        {"the main menu asks before quitting",
         toTheMenus() + key("ac_back"),
         {"Canvas/Ca_QuitGame", "Canvas/Ca_CommonMenu"},
         {}},
        {"Back on the quit panel stays",
         toTheMenus() + key("escape") + command("wait", 0.5) + key("escape"),
         {"Canvas/Ca_CommonMenu"},
         {"Canvas/Ca_QuitGame"}},
        {"an ad closes only by its own button",
         toTheMenus() + command("wait", 2) + command("background", true) + command("background", false) +
             command("expect_visible", "TestAd") + key("escape"),
         {"TestAd", "Canvas/Ca_Mode1Menu"},
         {"Canvas/Ca_QuitGame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scripts go through consent and name entry, which a returning player no longer gets.
        // With the save of the case before, they would not fit.
        std::filesystem::remove_all(data);  // every case from a first start
        // Half a second for the panels to change before they are checked.
        std::string script = c.script + command("wait", 0.5);
        for (const auto& v : c.visible) script += command("expect_visible", v);
        for (const auto& h : c.hidden) script += command("expect_hidden", h);
        const GameRun run = runScript(script + dumpTo("after.json"));
        // A failed expectation in the script surfaces here. The assert leaves the whole test, so
        // the cases after a failing one do not run; the trace above names the one that failed.
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
}

TEST_F(Keys, BackIsIgnoredWhereThePanelHasNoBackButton) {
    std::string script = intoLevelOne();
    // Finding all the words ends the level and brings up the rewards panel.
    for (const auto& w : shippedLevel(1).words) script += command("drag_letters", w);
    script += command("wait_visible", {"Canvas/Ca_Rewards", 2}) + command("wait", 2.6) + dumpTo("before.json") +
              key("escape") + key("ac_back") + command("wait", 0.5) + command("expect_visible", "Canvas/Ca_Rewards") +
              dumpTo("after.json");
    const GameRun run = runScript(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto before = dumpOf("before.json"), after = dumpOf("after.json");
    // The same panels in the same order, so neither key opened, closed or moved one.
    EXPECT_EQ(after["panels"], before["panels"]);
    EXPECT_TRUE(soundIds(after).empty()) << "not even a click";
}

TEST_F(Keys, QuitOnTheQuitPanelEndsTheRunWithItsExitWrites) {
    // The line after Quit never runs: the game has ended.
    const GameRun run = runScript(toTheMenus() + key("escape") + command("wait", 0.5) +
                                  command("click", "Canvas/Ca_QuitGame//quitBtn") + command("wait", 5));
    EXPECT_NE(run.err.find("the game was closed before this line"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("quit: the player left from the menu"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(data / "save.json")) << "the same exit write as closing the window";
}

TEST_F(Keys, ALevelIsPlayedFromTheKeyboard) {
    const std::string word = shippedLevel(1).words[0];
    std::string typed;
    // One key command per letter in lower case, so a word like NOW becomes n, o, w. The cast is
    // needed because tolower is undefined for negative char values.
    for (char c : word) typed += key(std::string(1, char(std::tolower(static_cast<unsigned char>(c)))));
    // One run with a dump after each stage, so each check below compares neighbouring stages of
    // the same level.
    const GameRun run =
        runScript(intoLevelOne() + dumpTo("start.json") +
                  // Not on the wheel: nothing at all.
                  key("z") + key("backspace") + key("return") + dumpTo("nothing.json") +
                  // One letter typed and taken back, then the word.
                  key(std::string(1, char(std::tolower(static_cast<unsigned char>(word[0]))))) + key("backspace") +
                  key("return") + dumpTo("erased.json") + typed + dumpTo("typed.json") + key("return") +
                  dumpTo("found.json") + key("space") + dumpTo("shuffled.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto start = dumpOf("start.json"), nothing = dumpOf("nothing.json"), erased = dumpOf("erased.json"),
               found = dumpOf("found.json"), shuffled = dumpOf("shuffled.json");
    EXPECT_TRUE(soundIds(nothing).empty());
    EXPECT_EQ(nothing["puzzle"]["foundWords"], start["puzzle"]["foundWords"]);
    // A difference of one either way is allowed, as the clock may tick between the two dumps.
    EXPECT_LE(std::abs(int(nothing["level"]["curGameTime"]) - int(start["level"]["curGameTime"])), 1) << "no penalty";
    // Had Backspace left the letter in place, Return would have submitted a one-letter word.
    EXPECT_EQ(erased["puzzle"]["foundWords"], start["puzzle"]["foundWords"]) << "nothing left to submit";
    // Exactly this one word, so the stray keys before it added nothing.
    EXPECT_EQ(found["puzzle"]["foundWords"], nlohmann::json::array({word}));
    const auto sounds = soundIds(found);
    // Searched for rather than compared as a whole list, because typing may make sounds of its own
    // before the word is accepted.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "linkSucess"), sounds.end());
    // Here the whole list is compared: Space shuffles the letters and makes no other sound.
    EXPECT_EQ(soundIds(shuffled), std::vector<std::string>{"changePos"});
}

}  // namespace
}  // namespace lollan::test
