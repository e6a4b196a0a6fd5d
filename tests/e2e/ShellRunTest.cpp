// The UI shell in whole runs of the real game, headless: user syncs reaching a
// loopback game server, the game-wide timers in the dump, the simulated ad shown,
// watched and closed by script, and a run repeated by its seed.
#include "app/GameFixture.h"
#include "net/NetTestSupport.h"

namespace lollan::test {
namespace {

struct ShellRun : GameFixture {
    // The dump is added as the last script line, so it shows the state after all the steps before
    // it; the script passed in must end with a newline. The list in extra replaces the default
    // arguments whole, so a caller that gives its own must repeat --headless. A failed run is
    // recorded without stopping the test and gives an empty object, since the dump file may not
    // have been written.
    nlohmann::json dumpAfter(const std::string& script, std::vector<std::string> extra = {"--headless"}) {
        const std::string file = (root / "dump.json").string();
        const GameRun r = runScript(script + "{\"dump\":\"" + file + "\"}\n", std::move(extra));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode == 0 ? readJson(file) : nlohmann::json::object();
    }
};

TEST_F(ShellRun, EachSaveOfTheRecordSendsOneUserSyncToTheGameServer) {
    LoopbackServer server;
    // Registered before start(), so the route is there for the first sync. The body "ok" is the
    // text that the wait_log step and the log check below look for.
    server.http().Get("/GameUser/addUpdateUser",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.start();
    // A first start has no saves; the life countdown saves the record each 600 s.
    const auto dump = dumpAfter("{\"wait\":1201}\n{\"wait_log\":[\"网络请求返回数据:ok\",10]}\n{\"wait_answers\":10}\n",
                                {"--headless", "--server-url", server.base()});
    // The 1201 seconds pass the saves at 600 and 1200 and stop short of 1800, hence two requests.
    // Their number is settled before the test looks into them.
    ASSERT_TRUE(server.requests().waitFor(2));
    const auto seen = server.requests().values();
    ASSERT_EQ(seen.size(), 2u) << "one sync per save, nothing else";
    std::vector<int> hp;
    for (const auto& r : seen) {
        EXPECT_EQ(r.path, "/GameUser/addUpdateUser");
        // The parameter basedata carries JSON as text, so it is parsed here a second time; in the
        // dump further down the same record is already an object.
        hp.push_back(nlohmann::json::parse(r.params.find("basedata")->second)["hp"].get<int>());
    }
    // Compared in order of arrival: each sync must hold the hp of its own save, not the latest
    // value twice.
    EXPECT_EQ(hp, (std::vector<int>{16, 17}));

    const auto& sync = dump["sync"];
    EXPECT_EQ(sync["count"], 2);
    EXPECT_EQ(sync["requests"][1]["basedata"]["hp"], 17);
    EXPECT_EQ(dump["PublicLollan"]["BASEINFO"]["hp"], 17);
    bool answered = false;
    for (const auto& line : dump["log"]) answered |= line == "网络请求返回数据:ok";
    EXPECT_TRUE(answered);
}

TEST_F(ShellRun, TheTimersTickInTheDump) {
    const auto first = dumpAfter("{\"wait\":3}\n");
    const auto& t = first["timers"];
    // The life countdown starts from 600, so three seconds leave 597, which the label shows as 9
    // minutes and 57 seconds.
    EXPECT_EQ(t["lifeLeftTime"], 597);
    EXPECT_EQ(t["lifeTxt"], "09:57");
    EXPECT_EQ(t["AD_COUNTDOWN"], 180) << "no press yet: the idle countdown waits";
    std::set<std::string> running;
    for (const auto& timer : t["running"]) running.insert(timer["name"]);
    EXPECT_TRUE(running.count("Time_count_Life"));
    EXPECT_FALSE(running.count("AdCountDown"));

    // A press anywhere starts the idle countdown.
    const auto second = dumpAfter("{\"press\":[20,20]}\n{\"release\":[20,20]}\n{\"wait\":10}\n");
    // A separate run, in which ten seconds pass after the press: 180 - 10.
    EXPECT_EQ(second["timers"]["AD_COUNTDOWN"], 170);
}

TEST_F(ShellRun, TheTestAdIsShownWatchedAndClosedByScript) {
    const std::string shot = (root / "ad.png").string();
    // The script comes back to the game three times. The first return shows an ad that is closed
    // at once, the second comes too early for another, and the third, after 300 seconds, shows one
    // that is watched for 5 seconds and closed by its own button. Hence two ads shown, two closed
    // and one reward.
    const auto dump = dumpAfter(
        "{\"wait\":2}\n"
        "{\"background\":true}\n{\"background\":false}\n"  // coming back asks for an ad
        "{\"expect_visible\":\"TestAd\"}\n"
        "{\"expect_text\":[\"TestAd/Card/Title\",\"Test ad \u2014 no advertiser\"]}\n"
        "{\"screenshot\":\"" +
        shot +
        "\"}\n"
        "{\"ad\":\"close\"}\n"
        "{\"expect_hidden\":\"TestAd\"}\n"
        "{\"wait\":1.5}\n"
        // Back again at once: one resume ad in five minutes of play is enough.
        "{\"background\":true}\n{\"background\":false}\n"
        "{\"expect_hidden\":\"TestAd\"}\n"
        "{\"wait\":300}\n"
        "{\"background\":true}\n{\"background\":false}\n"
        "{\"wait\":5}\n"
        "{\"expect_text\":[\"TestAd//Status\",\"Reward earned! Close to go on.\"]}\n"
        "{\"click\":\"TestAd/Close\"}\n"
        "{\"expect_hidden\":\"TestAd\"}\n"
        "{\"wait\":1.5}\n");
    const auto& ads = dump["ads"];
    EXPECT_EQ(ads["shown"], 2);
    EXPECT_EQ(ads["showing"], false);
    EXPECT_EQ(ads["ready"], true) << "the next one loaded";
    int rewards = 0, closes = 0;
    for (const auto& line : dump["log"]) {
        const std::string text = line;
        // rfind with position 0 can match at the start of the text alone, so this is a prefix test
        // and the rest of the line may vary. The closing message is compared whole.
        rewards += text.rfind("<-------获得奖励回调!", 0) == 0;
        closes += text == "<-------广告关闭成功!!!!!";
    }
    EXPECT_EQ(rewards, 1) << "the ad closed at once granted nothing";
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(std::filesystem::exists(shot));
    // Music off while the ad showed, back after: the intro's track started again.
    int introMusic = 0;
    for (const auto& s : dump["sounds"]) introMusic += s["id"] == "theme1";
    // A lower bound, because two ads were closed: one start at the intro and one after an ad
    // already prove that the music came back.
    EXPECT_GE(introMusic, 2);
}

TEST_F(ShellRun, WithAdsOffNoAdShowsAndNoScriptCanAnswerOne) {
    const std::string script =
        "{\"wait\":2}\n{\"background\":true}\n{\"background\":false}\n"
        "{\"expect_hidden\":\"TestAd\"}\n{\"ad\":\"finish\"}\n";
    const GameRun r = runScript(script, {"--headless", "--no-ads"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("script.jsonl:5: no ad is showing"), std::string::npos) << r.err;
}

TEST_F(ShellRun, TheSameSeedRepeatsARunAndAnotherSeedDoesNot) {
    // Returns the bytes of the screenshot, so runs are compared as whole image files. Both runs
    // with seed 42 write to the same path, which works because the first image is in memory before
    // the second run starts.
    auto shuffled = [&](const std::string& seed) {
        const std::string shot = (root / ("seed" + seed + ".png")).string();
        const GameRun r = runScript(
            "{\"level\":1}\n{\"wait\":1}\n"
            "{\"click\":\"Canvas/game/Buttons/Shuffle\"}\n{\"click\":\"Canvas/game/Buttons/Shuffle\"}\n"
            "{\"wait\":1}\n{\"screenshot\":\"" +
                shot + "\"}\n",
            {"--headless", "--no-ads", "--seed", seed});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return readFile(shot);
    };
    const std::string a = shuffled("42");
    // Each run must start without saved data; otherwise a difference between the images could come
    // from the save and not from the seed.
    std::filesystem::remove_all(data);
    const std::string b = shuffled("42");
    std::filesystem::remove_all(data);
    const std::string c = shuffled("43");
    // Two empty results would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace lollan::test
