// Levels played through the real game, headless, from the shipped scene: entered from
// the story map and from free mode, won word by word (each result leading on to the
// next level), lost on time and replayed after the desktop's test ad, and refused at
// no lives.
#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"

namespace lollan::test {
namespace {

// Builds each play-through as one string of script commands, hands it to the game in a single run,
// and judges it afterwards from the JSON dumps the script wrote on the way. The string helpers
// only build text, so nothing is played until runScript, and the order of concatenation is the
// order of play. Dumps go under root and the save under data, so a second run in the same test
// continues from what the first one stored. The expected lives count down from 15, one for each
// level started.
struct LevelPlay : GameFixture {
    // A first run up to the menus: the intro, consent, name, sign-in and the land's words.
    static std::string toTheMenus() {
        std::string s = firstRunLines("Ann");
        // Seven taps take the land's dialogue to its end. The check that it is hidden catches a
        // dialogue that needs more taps here, not as a puzzling failure at a later menu click.
        for (int tap = 0; tap < 7; ++tap) s += command("click", "Canvas/Ca_CommonMenu/Dialog");
        return s + command("expect_hidden", "Canvas/Ca_CommonMenu/Dialog");
    }
    std::string dumpTo(const std::string& file) { return command("dump", (root / file).string()); }
    nlohmann::json dumpOf(const std::string& file) { return readJson(root / file); }
    // The start overlay plays out, then every word of puzzle `n`, then the completion.
    static std::string playToTheEnd(int n) {
        // The level must have been entered just before. The wait lets the overlay go before the
        // first drag, and finding the last word is what wins. The result gets up to 2 seconds to
        // appear, but its reveal is not waited for, so callers that press a button there add their
        // own wait.
        std::string script = command("wait", 2.2);
        for (const auto& w : shippedLevel(n).words) script += command("drag_letters", w);
        return script + command("wait_visible", {"Canvas/Ca_Rewards", 2});
    }
    // In a dump the stored values are already objects, while prefs.json keeps them as strings.
    // Both keys must exist, because indexing a const json does not create a missing one.
    static nlohmann::json stored(const nlohmann::json& dump, const std::string& key) {
        return dump["PublicLollan"][key];
    }
};

TEST_F(LevelPlay, TheFirstFiveLevelsOfLandFourWonFromTheStoryMapOneLifeEach) {
    // The chapter's node shows its first level without stars; each result goes on to the next.
    std::string script = toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Story") +
                         command("expect_text", {"Canvas/Ca_Story1Panel//lv1/num", "1-1"}) +
                         command("click", "Canvas/Ca_Story1Panel//lv1");
    for (int n = 1; n <= 5; ++n) {
        // The dump comes before the wait, so it catches the level as the result appears. The
        // result's button then starts the next level directly, which is why the next round can
        // begin with playToTheEnd and no trip to the map.
        script += playToTheEnd(n) + dumpTo("won" + std::to_string(n) + ".json") + command("wait", 2.5) +
                  command("click", "Canvas/Ca_Rewards//backBtn0") + command("wait", 0.3);
    }
    // Level 1-6 is running; leaving it brings the map back, showing it.
    script += command("wait", 2.2) + command("click", "Canvas/Ca_Gaming//backBtn") +
              command("expect_text", {"Canvas/Ca_Confirm/Card/Title", "Leave the level?"}) +
              command("click", "Canvas/Ca_Confirm/Card/yesBtn") + command("wait", 0.3) +
              command("expect_text", {"Canvas/Ca_Story1Panel//lv1/num", "1-6"}) + dumpTo("map.json");
    const GameRun run = runScript(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    int total = 0;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("level 1-" + std::to_string(n));
        const auto d = dumpOf("won" + std::to_string(n) + ".json");
        EXPECT_EQ(d["level"]["LvName"], "1-" + std::to_string(n));
        EXPECT_EQ(d["level"]["state"], "won");
        EXPECT_EQ(d["puzzle"]["CurrentLevel"], n) << "story level n plays puzzle n in chapter 1";
        const int stars = d["level"]["lvStar"];
        EXPECT_GE(stars, 1);
        // Group counts from 0, so level 1-3 is entry 2. Its stored stars must already match the
        // level's own when the result appears.
        EXPECT_EQ(stored(d, "LVLIST4")[0]["Group"][n - 1]["lvStar"], stars);
        // Level n is the nth start, so winning 1-3 leaves 12 lives: the win gives none back.
        EXPECT_EQ(stored(d, "BASEINFO")["hp"], 15 - n);
        EXPECT_TRUE(d["level"]["isPausing"]);
        total += stars;
    }
    const auto map = dumpOf("map.json");
    EXPECT_EQ(map["panels"].back(), "Ca_Story1Panel");
    EXPECT_EQ(stored(map, "BASEINFO")["hp"], 9) << "five levels won and 1-6 started";
    EXPECT_FALSE(stored(map, "BASEINFO")["isPausing"]);
    std::string wordMap;
    // There is no break, so the last music entry in the list decides and earlier tracks are
    // ignored.
    for (const auto& s : map["sounds"]) {
        if (s["kind"] == "music") wordMap = s["id"];
    }
    EXPECT_EQ(wordMap, "wordMap");
    EXPECT_GT(total, 0);
}

// The lock on item 2 is checked before and after. The result's button starts level 2, which is
// then left unfinished, so the open lock comes from winning level 1 alone.
TEST_F(LevelPlay, AFreeLevelWonOpensTheNextOne) {
    const std::string first = "Canvas/Ca_Free1Panel//item1/Container/";
    const GameRun run =
        runScript(toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Free") +
                  command("expect_visible", first + "ib2/lock") + command("click", first + "ib1") + playToTheEnd(1) +
                  dumpTo("won.json") + command("wait", 2.5) + command("click", "Canvas/Ca_Rewards//backBtn1") +
                  command("wait", 2.2) + command("click", "Canvas/Ca_Gaming//backBtn") +
                  command("expect_text", {"Canvas/Ca_Confirm/Card/Title", "Leave the level?"}) +
                  command("click", "Canvas/Ca_Confirm/Card/yesBtn") + command("wait", 0.3) +
                  command("expect_hidden", first + "ib2/lock") + command("expect_text", {first + "ib2/num", "2"}) +
                  dumpTo("after.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto won = dumpOf("won.json");
    EXPECT_EQ(won["level"]["LvName"], "1");
    EXPECT_EQ(won["level"]["mode"], 1);
    const auto list = stored(dumpOf("after.json"), "FREELVLIST");
    EXPECT_GE(list[0]["Group"][0]["levelList"][0]["lvStar"], 1);
    EXPECT_EQ(list[0]["Group"][0]["levelList"][1]["isLock"], false);
    EXPECT_EQ(stored(dumpOf("after.json"), "BASEINFO")["hp"], 13) << "level 1 won, level 2 started from the result";
}

TEST_F(LevelPlay, ALevelLostOnTimeIsReplayedAfterTheAdForAnotherLife) {
    const ShippedLevel lv = shippedLevel(1);
    // The time a level gets, worked out from its puzzle: three letters and three words give 10 * 3
    // + 20 * 3 = 90 seconds.
    const int budget = 10 * int(lv.letters.size()) + 20 * int(lv.words.size());
    // One word is dragged because the first level's coach holds the clock until then; the others
    // are left so that the level is not won. Waiting the whole budget after that word runs the
    // clock out, and the 3 seconds allowed for the panel absorb the remainder.
    const GameRun run = runScript(
        toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Story") +
        command("click", "Canvas/Ca_Story1Panel//lv1") + command("wait", 2.2) + command("drag_letters", lv.words[0]) +
        command("wait", budget) + command("wait_visible", {"Canvas/Ca_GameOverMovie", 3}) + dumpTo("lost.json") +
        command("click", "Canvas/Ca_GameOverMovie//replayBtn") + command("wait", 0.5) + command("ad", "finish") +
        command("wait", 0.5) + command("expect_visible", "Canvas/Ca_Gaming") +
        command("expect_hidden", "Canvas/Ca_GameOverMovie") + dumpTo("replayed.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lost = dumpOf("lost.json");
    EXPECT_EQ(lost["level"]["state"], "lost");
    EXPECT_EQ(lost["level"]["curGameTime"], 0);
    EXPECT_EQ(lost["level"]["GAME_TOTAL_TIME"], budget);
    EXPECT_EQ(stored(lost, "BASEINFO")["hp"], 14);
    // A lost level costs its life but stores no star.
    EXPECT_EQ(stored(lost, "LVLIST4")[0]["Group"][0]["lvStar"], 0);
    bool failedMusic = false;
    for (const auto& s : lost["sounds"]) failedMusic |= s["id"] == "failed";
    EXPECT_TRUE(failedMusic);

    const auto again = dumpOf("replayed.json");
    EXPECT_EQ(again["level"]["state"], "running");
    EXPECT_EQ(again["level"]["LvName"], "1-1");
    // The clock starts again from the full budget; the second of slack covers the half second
    // played after the ad.
    EXPECT_GE(again["level"]["curGameTime"], budget - 1);
    EXPECT_EQ(stored(again, "BASEINFO")["hp"], 13);
    EXPECT_EQ(again["puzzle"]["foundWords"], nlohmann::json::array()) << "a fresh start of the level";
}

TEST_F(LevelPlay, NoLivesLeftRefusesTheLevelAndOpensTheLivesPanel) {
    // This run is only there to make the game write a first-run save that can be edited.
    ASSERT_EQ(runScript(toTheMenus()).exitCode, 0);
    auto prefs = readJson(data / "prefs.json");
    // The save is JSON inside strings, two levels deep: SaveData is a string holding an object,
    // whose BASEINFO is again a string. Each level is parsed on the way in and dumped again on the
    // way out, innermost first; storing an object in place of a string would change the format.
    auto saveData = nlohmann::json::parse(prefs["SaveData"].get<std::string>());
    auto info = nlohmann::json::parse(saveData["BASEINFO"].get<std::string>());
    info["hp"] = 0;
    saveData["BASEINFO"] = info.dump();
    prefs["SaveData"] = saveData.dump();
    writeFile(data / "prefs.json", prefs.dump());

    // A returning player: the intro and the sign-in, then the menus.
    const GameRun r =
        runScript(command("click", "Canvas/Ca_StartMovie/skipBtn") + command("click", "Canvas/Ca_Daily//closeBtn") +
                  command("click", "Canvas/Ca_Mode1Menu/Main/Story") + command("click", "Canvas/Ca_Story1Panel//lv1") +
                  command("wait", 0.3) + command("expect_visible", "Canvas/Ca_RecoverLife") +
                  command("expect_hidden", "Canvas/Ca_Gaming") + dumpTo("refused.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto d = dumpOf("refused.json");
    // Comparing the whole array also proves that no other toast was shown.
    EXPECT_EQ(d["toasts"], nlohmann::json::array({{{"text", "Not Enough Blood!"}, {"good", false}}}));
    EXPECT_EQ(stored(d, "BASEINFO")["hp"], 0);
    EXPECT_EQ(d["level"]["state"], "none");
}

}  // namespace
}  // namespace lollan::test
