// A first run of the real game, headless, from the shipped scenes and assets: the
// loading screen counts to 99 while boot fills the state, the intro, the consent and the
// name entry lead to the main menu and its land dialogue; a second run goes straight on.
#include <regex>

#include "app/GameFixture.h"

namespace lollan::test {
namespace {

using FirstRun = GameFixture;

TEST_F(FirstRun, LoadingIntroConsentNameAndTheLandDialogueThenASecondRunStraightToTheMenu) {
    const std::string named = (root / "named.json").string();
    const std::string talked = (root / "talked.json").string();
    std::string script =
        firstRunLines("Ann", false) + "{\"dump\":\"" + named + "\"}\n" + "{\"click\":\"Canvas/Ca_Daily//closeBtn\"}\n";
    for (int tap = 0; tap < 7; ++tap) script += "{\"click\":\"Canvas/Ca_CommonMenu/Dialog\"}\n";
    script += "{\"expect_hidden\":\"Canvas/Ca_CommonMenu/Dialog\"}\n{\"dump\":\"" + talked + "\"}\n";
    // A server address nobody answers on: the syncs go out and fail quietly.
    const GameRun first = runScript(script, {"--headless", "--server-url", "http://127.0.0.1:9"});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    const auto doc = readJson(named);
    std::vector<int> counted;
    int enteredAt = -1;
    for (const auto& line : doc["log"]) {
        std::smatch m;
        const std::string text = line.get<std::string>();
        if (std::regex_match(text, m, std::regex("idx:(\\d+)"))) counted.push_back(std::stoi(m[1]));
        if (text == "进入主场景!!!!") enteredAt = int(counted.size());
    }
    ASSERT_EQ(counted.size(), 99u);
    for (int k = 0; k < 99; ++k) EXPECT_EQ(counted[k], k + 1);
    EXPECT_EQ(enteredAt, 99);  // let through only once 99 was shown
    // The menus, the daily sign-in of a first day on top, and the controllers.
    EXPECT_EQ(doc["panels"], nlohmann::json::array({"Ca_AdsHelp", "Ca_GameTheme", "Ca_GameController", "Ca_Mode1Menu",
                                                    "Ca_CommonMenu", "Ca_Daily"}));
    const auto& base = doc["PublicLollan"]["BASEINFO"];
    EXPECT_EQ(base["userName"], "Ann");
    EXPECT_TRUE(std::regex_match(base["userID"].get<std::string>(), std::regex("[0-9a-f]{32}"))) << base["userID"];
    EXPECT_EQ(base["hp"], 15);
    EXPECT_EQ(base["diamond"], 360);
    EXPECT_EQ(base["theme"], 4);
    EXPECT_EQ(doc["video"]["playing"], false);
    // The name's save is the first user sync.
    ASSERT_EQ(doc["sync"]["count"], 1) << doc["sync"].dump();
    EXPECT_EQ(doc["sync"]["requests"][0]["basedata"]["userName"], "Ann");
    EXPECT_EQ(doc["sync"]["requests"][0]["basedata"]["userId"], base["userID"]);

    // Seven taps: land 4's seven lines, then the box goes and the land is marked seen.
    const auto after = readJson(talked);
    EXPECT_EQ(after["PublicLollan"]["BASEINFO"]["themeLogined"],
              nlohmann::json::array({false, false, false, false, true}));
    int dialogSounds = 0;
    for (const auto& s : after["sounds"]) dialogSounds += s["id"] == "dialog";
    EXPECT_EQ(dialogSounds, 7);

    // A returning player: the intro again, no consent and no name, the menus under it;
    // left to play to its end, the clip leaves its last picture under the menus.
    const std::string again = (root / "again.json").string();
    const GameRun second = runScript(
        "{\"expect_hidden\":\"Canvas/Ca_Accept\"}\n{\"expect_hidden\":\"Canvas/Ca_SetName\"}\n"
        "{\"wait\":6}\n{\"dump\":\"" +
        again + "\"}\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto doc2 = readJson(again);
    EXPECT_EQ(doc2["panels"], nlohmann::json::array({"Ca_StartMovie", "Ca_AdsHelp", "Ca_GameTheme", "Ca_GameController",
                                                     "Ca_Mode1Menu", "Ca_CommonMenu", "Ca_Daily"}));
    EXPECT_EQ(doc2["PublicLollan"]["BASEINFO"]["userName"], "Ann");
    EXPECT_EQ(doc2["PublicLollan"]["BASEINFO"]["userID"], base["userID"]);
    bool ended = false;
    for (const auto& line : doc2["log"]) ended |= line == "视频播放完成!!!";
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace lollan::test
