// The automation scripts, headless, against the real scene.
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "GameFixture.h"
#include "net/NetTestSupport.h"

namespace lollan::test {
namespace {

using Script = GameFixture;

TEST_F(Script, PointerCommandsTapAndDragLikeAFinger) {
    // The intro's skip button sits at (610, 1210) in screen space (y up from the bottom).
    // A press that drags away is no click; a press and release on it is, and skips.
    const GameRun r = runScript(
        "# the intro first\n"
        "{\"expect_visible\":\"Canvas/Ca_StartMovie\"}\n"
        "\n"
        "{\"press\":[610,1210]}\n"
        "{\"drag\":[[610,1000],[610,800]]}\n"
        "{\"release\":[610,800]}\n"
        "{\"expect_visible\":\"Canvas/Ca_StartMovie\"}\n"
        "{\"press\":[610,1210]}\n"
        "{\"release\":[610,1210]}\n"
        "{\"wait_hidden\":[\"Canvas/Ca_StartMovie\",0]}\n"
        "{\"wait_visible\":[\"Canvas/Ca_Accept\",1]}\n"
        "{\"expect_visible\":\"Canvas/Ca_SetName\"}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(Script, DrivesTheGameAndDumpsItsState) {
    const std::string dump1 = (root / "one.json").string();
    const std::string dump2 = (root / "two.json").string();
    const std::string shot = (root / "shot.png").string();
    const std::string script = firstRunLines("Ann") +
                               "{\"expect_text\":[\"Canvas/Ca_CommonMenu/HP/HP_txt\",\"15\"]}\n"
                               "{\"set_clock\":\"01/02/2027 10:00:00\"}\n"
                               "{\"wait\":2}\n"
                               "{\"dump\":\"" +
                               dump1 +
                               "\"}\n"
                               "{\"background\":true}\n"
                               "{\"expect_log\":\"save.json written\"}\n"
                               "{\"background\":false}\n"
                               "{\"key\":\"f12\"}\n"
                               "{\"screenshot\":\"" +
                               shot +
                               "\"}\n"
                               "{\"dump\":\"" +
                               dump2 + "\"}\n";
    const GameRun r = runScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const auto one = readJson(dump1);
    EXPECT_EQ(one["clock"], "01/02/2027 10:00:02");
    EXPECT_EQ(one["panels"], nlohmann::json::array(
                                 {"Ca_AdsHelp", "Ca_GameTheme", "Ca_GameController", "Ca_Mode1Menu", "Ca_CommonMenu"}));
    EXPECT_EQ(one["toasts"], nlohmann::json::array());
    // Sections that scene components register reach the dump, hidden ones' too.
    EXPECT_TRUE(one.contains("puzzle")) << one.dump();
    EXPECT_EQ(one["video"]["playing"], false);
    ASSERT_EQ(one["PublicLollan"].size(), 7u);
    EXPECT_EQ(one["PublicLollan"]["BASEINFO"]["diamond"], 360);
    EXPECT_EQ(one["PublicLollan"]["BASEINFO"]["userName"], "Ann");
    EXPECT_EQ(one["PublicLollan"]["FREELVLIST"].size(), 50u);
    std::vector<std::string> effects, music;
    for (const auto& s : one["sounds"]) (s["kind"] == "music" ? music : effects).push_back(s["id"]);
    // The clip's sound track, then skip, accept, start and the stand-in's close.
    EXPECT_EQ(effects, (std::vector<std::string>{"video/intro.ogg", "back", "btnClick", "btnClick", "back"}));
    // The intro's music, then the land's on the mode menu (land 4 of a first start).
    EXPECT_EQ(music, (std::vector<std::string>{"theme1", "theme5"}));
    bool sawBoot = false;
    for (const auto& line : one["log"]) sawBoot |= line == "进入主场景!!!!";
    EXPECT_TRUE(sawBoot);

    // The second dump holds only what happened after the first.
    const auto two = readJson(dump2);
    for (const auto& s : two["sounds"]) EXPECT_NE(s["id"], "btnClick");
    for (const auto& line : two["log"]) EXPECT_NE(line, "进入主场景!!!!");

    EXPECT_TRUE(std::filesystem::exists(root / "pictures" / "ScreenPic" / "screen1.png"));
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    SDL_FreeSurface(s);
}

TEST_F(Script, StopsAtTheFirstBadLineAndNamesIt) {
    struct Case {
        std::string line;
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"({"frobnicate":1})", "unknown command \"frobnicate\""},
        {R"({"click":"Canvas/Nowhere"})", "no node \"Canvas/Nowhere\""},
        {R"({"click":"Canvas/Ca_CommonMenu//darily"})", "node \"Canvas/Ca_CommonMenu//darily\" is hidden"},
        {R"({"expect_hidden":"Canvas/Ca_StartMovie"})", "expected \"Canvas/Ca_StartMovie\" hidden"},
        {R"({"expect_visible":"Canvas/Ca_CommonMenu"})", "expected \"Canvas/Ca_CommonMenu\" visible"},
        {R"({"expect_text":["Canvas/Ca_StartMovie/skipBtn/Label","GO"]})",
         "expected \"Canvas/Ca_StartMovie/skipBtn/Label\" to read \"GO\", it reads \"SKIP\""},
        {R"({"expect_log":"never said"})", "no log line contains"},
        {R"({"wait_visible":["Canvas/Ca_CommonMenu",0.5]})", "\"Canvas/Ca_CommonMenu\" still hidden after 0.5 s"},
        {R"({"wait_hidden":["Canvas/Nowhere",1]})", "no node \"Canvas/Nowhere\""},
        {R"({"wait_log":["never said",0.2]})", "no log line contains \"never said\" after 0.2 s"},
        {R"({"wait_log":"never said"})", "wait_log needs"},
        {R"({"wait_answers":"soon"})", "wait_answers needs"},
        {R"({"wait":)", "not a JSON object"},
        {R"({"wait":"soon"})", "wait needs"},
        {R"({"press":[1]})", "press needs a point"},
        {R"({"set_clock":"2027-01-02 10:00"})", "set_clock needs"},
        {R"({"type":"hello"})", "no input field has focus"},
        {R"({"key":"nosuchkey"})", "unknown key"},
        {R"({"wait":1,"click":"Canvas/Ca_StartMovie/skipBtn"})", "a line must be one object with one command"},
    };
    for (const auto& c : cases) {
        // Line 1 a comment, line 2 blank, line 3 good, line 4 the bad one, line 5 never runs.
        const GameRun r = runScript("# header\n\n{\"wait\":0.1}\n" + c.line + "\n{\"screenshot\":\"" +
                                    (root / "never.png").string() + "\"}\n");
        EXPECT_NE(r.exitCode, 0) << c.line;
        EXPECT_NE(r.err.find("script.jsonl:4: " + c.message), std::string::npos) << c.line << "\n" << r.err;
        EXPECT_FALSE(std::filesystem::exists(root / "never.png")) << c.line;
    }
}

TEST_F(Script, MenuTapsDoWhatTheySayFromTheFirstLine) {
    // No provider command and no dump before the taps: the random bonus is pinned off
    // from the start all the same, or one tap in ten would show its ad instead.
    std::string script = firstRunLines("Ann");
    for (int line = 0; line < 7; ++line) script += "{\"click\":\"Canvas/Ca_CommonMenu/Dialog\"}\n";
    script += "{\"wait\":2}\n";  // an ad is ready
    for (int tap = 0; tap < 20; ++tap) {
        script +=
            "{\"click\":\"Canvas/Ca_Mode1Menu/Main/Set\"}\n{\"expect_visible\":\"Canvas/Ca_Setting\"}\n"
            "{\"click\":\"Canvas/Ca_Setting//Main_Setting_backBtn\"}\n";
    }
    const GameRun r = runScript(script, {"--headless", "--seed", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(Script, WaitAnswersHoldsTheRunUntilTheServerHasAnsweredEveryRequest) {
    LoopbackServer server;
    Gate gate;
    std::atomic<bool> silent{false};
    server.http().Get(R"(/Game\w+/\w+)", [&](const httplib::Request&, httplib::Response& res) {
        if (silent) gate.waitOpen(kPrompt);
        else std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("ok", "text/plain");
    });
    server.start();
    const std::vector<std::string> args{"--headless", "--server-url", server.base()};

    // The name's user sync is answered late; without the wait the answer would not be in yet.
    const GameRun late =
        runScript(firstRunLines("Ann") + "{\"wait_answers\":10}\n{\"expect_log\":\"网络请求返回数据:ok\"}\n", args);
    EXPECT_EQ(late.exitCode, 0) << late.err;

    // A server that never answers: the run stops at the wait.
    silent = true;
    std::filesystem::remove_all(data);
    const GameRun unanswered = runScript(firstRunLines("Ann") + "{\"wait_answers\":0.3}\n", args);
    gate.open();
    EXPECT_NE(unanswered.exitCode, 0);
    EXPECT_NE(unanswered.err.find("script.jsonl:6: 1 request(s) still unanswered after 0.3 s"), std::string::npos)
        << unanswered.err;
}

}  // namespace
}  // namespace lollan::test
