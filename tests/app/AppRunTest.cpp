// The game binary as a player or a script starts it: flags, first and second start,
// the exit write, and a real window under a virtual display.
#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>
#include <set>

#include "GameFixture.h"

namespace lollan::test {
namespace {

using AppRun = GameFixture;

TEST_F(AppRun, FlagsAnswerOrRefuseWithUsage) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string outContains;
        std::string errContains;
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, "Usage: lollan", ""},       {{"--version"}, 0, "Lollan Words 0.1.0", ""},
        {{"--bogus"}, 2, "", "Usage: lollan"},      {{"--frames", "ten"}, 2, "", "--frames"},
        {{"--scale", "0"}, 2, "", "Usage: lollan"},
    };
    for (const auto& c : cases) {
        const GameRun r = runGame(c.args, root, env);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.front();
        EXPECT_NE(r.out.find(c.outContains), std::string::npos) << c.args.front() << ": " << r.out;
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << c.args.front() << ": " << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(data));  // refusing touches nothing
}

TEST_F(AppRun, FirstStartStoresSevenKeysAndSecondStartRewritesNothing) {
    const GameRun first = run({"--headless", "--frames", "140"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("main scene shown"), std::string::npos);

    const auto prefs = readJson(data / "prefs.json");
    ASSERT_TRUE(prefs.is_object());
    ASSERT_EQ(prefs.size(), 1u) << prefs.dump();
    const auto saveData = nlohmann::json::parse(prefs.at("SaveData").get<std::string>());
    std::set<std::string> keys;
    for (const auto& [k, v] : saveData.items()) {
        keys.insert(k);
        EXPECT_TRUE(v.is_string()) << k;
    }
    EXPECT_EQ(keys,
              (std::set<std::string>{"BASEINFO", "LVLIST", "LVLIST1", "LVLIST2", "LVLIST3", "LVLIST4", "FREELVLIST"}));
    EXPECT_EQ(nlohmann::json::parse(saveData["BASEINFO"].get<std::string>())["hp"], 15);

    const std::string bytes = readFile(data / "prefs.json");
    struct stat before {};
    ASSERT_EQ(stat((data / "prefs.json").c_str(), &before), 0);

    const GameRun second = run({"--headless", "--frames", "140"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(readFile(data / "prefs.json"), bytes);
    struct stat after {};
    ASSERT_EQ(stat((data / "prefs.json").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino) << "prefs.json was replaced although nothing changed";
}

TEST_F(AppRun, FramesEndLikeAQuitWithTheExitWrite) {
    // Ten frames end the run still on the loading screen; the exit write happens all the same.
    const GameRun r = run({"--headless", "--frames", "10"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("main scene shown"), std::string::npos);
    EXPECT_NE(r.err.find("quit after 10 frames"), std::string::npos) << r.err;
    ASSERT_TRUE(std::filesystem::exists(data / "save.json"));
    EXPECT_TRUE(readJson(data / "save.json").is_object());

    // Past the loading screen the sound manager's document is part of it.
    const GameRun later = run({"--headless", "--frames", "120"});
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_TRUE(readJson(data / "save.json").contains("sound_manager")) << readFile(data / "save.json");
}

TEST_F(AppRun, AFaultyMainSceneEndsTheRunNamingTheFile) {
    // The shipped assets with a Main_Grid that names a component class nobody registered.
    const auto assets = root / "assets";
    std::filesystem::create_directories(assets / "scenes");
    for (const auto& entry : std::filesystem::directory_iterator(LOLLAN_ASSET_DIR)) {
        if (entry.path().filename() != "scenes")
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
    }
    for (const char* f : {"Load.json", "game.json"}) {
        std::filesystem::copy_file(std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes" / f, assets / "scenes" / f);
    }
    writeFile(assets / "scenes" / "Main_Grid.json",
              R"({"roots": [{"name": "Canvas", "components": [{"class": "NoSuchPanel"}]}]})");
    auto withAssets = env;
    withAssets["LOLLAN_ASSET_DIR"] = assets.string();
    const GameRun r = runGame({"--headless", "--frames", "300", "--data-dir", data.string()}, root, withAssets);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("Main_Grid.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("NoSuchPanel"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("main scene shown"), std::string::npos);
    // Boot ran behind the loading screen, and the exit write still happened.
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.json"));
    EXPECT_TRUE(std::filesystem::exists(data / "save.json"));
}

TEST_F(AppRun, ARelativeAssetFolderIsTakenFromTheWorkingFolder) {
    const auto relative = std::filesystem::relative(LOLLAN_ASSET_DIR, root);
    ASSERT_TRUE(relative.is_relative()) << relative;
    auto withAssets = env;
    withAssets["LOLLAN_ASSET_DIR"] = relative.string();
    const std::string command = "cd '" + root.string() + "' && exec '" + gameBinary().string() +
                                "' --headless --frames 140 --data-dir '" + data.string() + "'";
    const GameRun r = runProgram("sh", {"-c", command}, withAssets, root);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("main scene shown"), std::string::npos) << r.err;
}

// How many of a grid of sampled pixels differ from the first one; a blank or
// single-colour picture gives 0.
int varietyOf(SDL_Surface* s) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    std::set<Uint32> colours;
    for (int y = 0; y < argb->h; y += 16) {
        for (int x = 0; x < argb->w; x += 16) {
            colours.insert(static_cast<Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x]);
        }
    }
    SDL_FreeSurface(argb);
    return int(colours.size()) - 1;
}

TEST_F(AppRun, WindowUnderVirtualDisplayReachesMainSceneAndScreenshots) {
    if (!haveProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    writeFile(root / "shot.jsonl",
              "{\"expect_visible\":\"Canvas/Ca_StartMovie/skipBtn\"}\n{\"wait\":0.5}\n{\"screenshot\":\"" +
                  (root / "main.png").string() + "\"}\n");
    // The X11, GL and D-Bus libraries behind a real window keep allocations until exit;
    // sanitizer builds check our own code for leaks in the headless runs instead.
    auto windowEnv = env;
    const char* asan = std::getenv("ASAN_OPTIONS");
    windowEnv["ASAN_OPTIONS"] = std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    const GameRun r = runProgram("xvfb-run",
                                 {"-a", gameBinary().string(), "--windowed", "--data-dir", data.string(), "--script",
                                  (root / "shot.jsonl").string()},
                                 windowEnv, root, 120);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("video: window"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("进入主场景!!!!"), std::string::npos);

    SDL_Surface* shot = IMG_Load((root / "main.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 1280);
    EXPECT_GT(varietyOf(shot), 50);
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace lollan::test
