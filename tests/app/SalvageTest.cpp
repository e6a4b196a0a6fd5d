// A player's files with one spoiled value: the game keeps everything else, says
// which field it repaired, and keeps the file as it was beside the new one.
#include "GameFixture.h"

namespace lollan::test {
namespace {

using Salvage = GameFixture;

// Returns the bare file name, or an empty string when nothing matches, so callers assert on that
// before building a path from it. A second match fails the test without stopping it, which is how
// the callers also check that no more than one copy was kept.
std::string onlyFileStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::string found;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // Searching backwards from position 0 can match only at the start of the name.
        if (name.rfind(prefix, 0) == 0) {
            EXPECT_TRUE(found.empty()) << "two copies: " << found << ", " << name;
            found = name;
        }
    }
    return found;
}

TEST_F(Salvage, ASpoiledFieldCostsOnlyThatFieldAndTheFileIsKeptAsItWas) {
    // This first run writes the files that are spoiled below.
    ASSERT_EQ(run({"--headless", "--frames", "140"}).exitCode, 0);

    auto prefs = readJson(data / "prefs.json");
    // The records are JSON text inside JSON text: SaveData is a string in prefs.json, and BASEINFO
    // a string in SaveData. They are opened from the outside in and must be dumped again from the
    // inside out.
    auto saveData = nlohmann::json::parse(prefs["SaveData"].get<std::string>());
    auto info = nlohmann::json::parse(saveData["BASEINFO"].get<std::string>());
    // A valid value, changed so that finding it again shows the rest of the record was read and
    // not reset.
    info["diamond"] = 999;
    info["hp"] = "lots";
    saveData["BASEINFO"] = info.dump();
    prefs["SaveData"] = saveData.dump();
    const std::string spoiledPrefs = prefs.dump();
    writeFile(data / "prefs.json", spoiledPrefs);

    auto saves = readJson(data / "save.json");
    // The coins are 2^32 + 360, so cutting them to 32 bits would give a believable 360. The test
    // expects the largest signed 32-bit number, 2147483647, instead.
    saves["save"] = {{"version", 2},     {"levels", nlohmann::json::array()}, {"coins", 4294967656},
                     {"game_points", 0}, {"num_levels_till_ad_shown", 0},     {"last_completed_level_number", "60"}};
    const std::string spoiledSaves = saves.dump();
    writeFile(data / "save.json", spoiledSaves);

    const auto dump = (root / "dump.json").string();
    const GameRun r = runScript("{\"level\":61}\n{\"dump\":\"" + dump + "\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The log quotes the value as JSON text, so a string shows its quotes.
    EXPECT_NE(r.err.find("BASEINFO.hp \"lots\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("save.last_completed_level_number \"60\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("save.coins 4294967656"), std::string::npos) << r.err;

    const auto state = readJson(dump);
    EXPECT_EQ(state["PublicLollan"]["BASEINFO"]["diamond"], 999);
    // Text with no number in it becomes 0, while the "60" below is still read as 60.
    EXPECT_EQ(state["PublicLollan"]["BASEINFO"]["hp"], 0);
    EXPECT_EQ(state["puzzle"]["LastCompletedLevelNumber"], 60);
    EXPECT_EQ(state["puzzle"]["Coins"], 2147483647);

    const std::string keptPrefs = onlyFileStartingWith(data, "SaveData.unreadable-");
    ASSERT_FALSE(keptPrefs.empty());
    // The copy holds the SaveData text alone, not the whole of prefs.json; for save.json it is the
    // whole file.
    EXPECT_EQ(readFile(data / keptPrefs), saveData.dump());
    const std::string keptSaves = onlyFileStartingWith(data, "save.unreadable-");
    ASSERT_FALSE(keptSaves.empty());
    EXPECT_EQ(readFile(data / keptSaves), spoiledSaves);
    // The JSON library does not treat the text "60" as equal to the number 60, so this also proves
    // the type was repaired on disk.
    EXPECT_EQ(readJson(data / "save.json")["save"]["last_completed_level_number"], 60);

    // Repaired on the way out: the next start has nothing to keep.
    ASSERT_EQ(run({"--headless", "--frames", "140"}).exitCode, 0);
    // The same name as before, and no second copy beside it.
    EXPECT_EQ(onlyFileStartingWith(data, "save.unreadable-"), keptSaves);
    EXPECT_EQ(onlyFileStartingWith(data, "SaveData.unreadable-"), keptPrefs);
}

// Damage the JSON reader itself refuses, or that used to pass without a word:
// named in the log, the files kept as they were, the other fields still read.
TEST_F(Salvage, ValuesNoReaderHoldsAndUnknownVersionsAreKeptAsideNotMisread) {
    ASSERT_EQ(run({"--headless", "--frames", "140"}).exitCode, 0);

    auto prefs = readJson(data / "prefs.json");
    auto saveData = nlohmann::json::parse(prefs["SaveData"].get<std::string>());
    auto info = nlohmann::json::parse(saveData["BASEINFO"].get<std::string>());
    info["diamond"] = 1360;
    info["hp"] = nullptr;
    // A placeholder that dumps as 0.0. A double cannot hold 1e400, so that number has to be
    // spliced into the text afterwards.
    info["coin"] = 0.0;
    std::string infoText = info.dump();
    const std::string coin = "\"coin\":0.0";
    ASSERT_NE(infoText.find(coin), std::string::npos) << infoText;
    infoText.replace(infoText.find(coin), coin.size(), "\"coin\":1e400");
    // Stored as text and not parsed again here, since the parser would throw on 1e400.
    saveData["BASEINFO"] = infoText;
    prefs["SaveData"] = saveData.dump();
    writeFile(data / "prefs.json", prefs.dump());

    auto saves = readJson(data / "save.json");
    // The 6 is a readable value, so a reader that ignored the version would show 6 and not the 0
    // expected below.
    saves["save"] = {{"version", 99}, {"levels", nlohmann::json::array()}, {"last_completed_level_number", 6}};
    const std::string spoiledSaves = saves.dump();
    writeFile(data / "save.json", spoiledSaves);

    const auto dump = (root / "dump.json").string();
    const GameRun r = runScript("{\"level\":1}\n{\"dump\":\"" + dump + "\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* logged : {"BASEINFO.hp null", "1e400", "save.version 99"}) {
        EXPECT_NE(r.err.find(logged), std::string::npos) << logged << "\n" << r.err;
    }
    const auto state = readJson(dump);
    EXPECT_EQ(state["PublicLollan"]["BASEINFO"]["diamond"], 1360) << "the record is not lost to one number";
    EXPECT_EQ(state["PublicLollan"]["BASEINFO"]["coin"], 0.0);
    EXPECT_EQ(state["puzzle"]["LastCompletedLevelNumber"], 0) << "not read as the older version";

    const std::string keptPrefs = onlyFileStartingWith(data, "SaveData.unreadable-");
    ASSERT_FALSE(keptPrefs.empty());
    EXPECT_EQ(readFile(data / keptPrefs), saveData.dump());
    const std::string keptSaves = onlyFileStartingWith(data, "save.unreadable-");
    ASSERT_FALSE(keptSaves.empty());
    EXPECT_EQ(readFile(data / keptSaves), spoiledSaves);
}

TEST_F(Salvage, TemporariesLeftByAKilledSaveAreGoneAfterTheNextStart) {
    // No run has made the data directory yet.
    std::filesystem::create_directories(data);
    // One temporary is cut off in the middle of a string and the other is empty.
    writeFile(data / "prefs.json.tmp", "{\"SaveData\":\"{\\\"BASE");
    writeFile(data / "save.json.tmp", "");
    ASSERT_EQ(run({"--headless", "--frames", "20"}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.json.tmp"));
    EXPECT_FALSE(std::filesystem::exists(data / "save.json.tmp"));
    EXPECT_TRUE(readJson(data / "prefs.json").is_object());
}

}  // namespace
}  // namespace lollan::test
