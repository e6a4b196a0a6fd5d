// A first run of the real game, headless, from the shipped scenes and assets: the
// loading screen counts to 99 while boot fills the state, then the main screen shows;
// a second run keeps everything.
#include <regex>

#include "app/GameFixture.h"

namespace lollan::test {
namespace {

using FirstRun = GameFixture;

TEST_F(FirstRun, LoadsCountingToNinetyNineThenShowsTheMainScreenAndKeepsItAll) {
    const std::string dump = (root / "first.json").string();
    const GameRun first = runScript("{\"expect_visible\":\"Canvas/Home/Play\"}\n{\"dump\":\"" + dump + "\"}\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;

    const auto doc = readJson(dump);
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
    // The home screen, and the controllers that are always there.
    EXPECT_EQ(doc["panels"], nlohmann::json::array({"Home", "Ca_AdsHelp", "Ca_GameTheme", "Ca_GameController"}));
    const auto& base = doc["PublicLollan"]["BASEINFO"];
    EXPECT_EQ(base["hp"], 15);
    EXPECT_EQ(base["diamond"], 360);
    EXPECT_EQ(base["theme"], 4);

    // The second run reads the same store back, nothing regenerated.
    const std::string again = (root / "second.json").string();
    const GameRun second = runScript("{\"dump\":\"" + again + "\"}\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto doc2 = readJson(again);
    EXPECT_EQ(doc2["PublicLollan"], doc["PublicLollan"]);
}

}  // namespace
}  // namespace lollan::test
