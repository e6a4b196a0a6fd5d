#pragma once
// A temporary home for one game run: data folder, config and pictures folders kept
// out of the real user's, and helpers to run the game headless with a script.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "support/TempDir.h"

namespace lollan::test {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        data = root / "data";
        std::filesystem::create_directories(root / "config");
        env = {{"XDG_CONFIG_HOME", (root / "config").string()},
               {"XDG_PICTURES_DIR", (root / "pictures").string()},
               {"HOME", root.string()},
               {"SDL_AUDIODRIVER", "dummy"}};
    }

    GameRun run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data.string()});
        return runGame(args, root, env);
    }
    GameRun runScript(const std::string& script, std::vector<std::string> extra = {"--headless"}) {
        writeFile(root / "script.jsonl", script);
        extra.push_back("--script");
        extra.push_back((root / "script.jsonl").string());
        return run(extra);
    }
    nlohmann::json readJson(const std::filesystem::path& p) { return nlohmann::json::parse(readFile(p)); }

    // Script lines of a first run from the intro to the main menu, as a player taps it:
    // skip the clip, accept the consent, type `name`, start. The daily sign-in opens
    // on top (a first run is a new day); `closeDaily` closes it again.
    static std::string firstRunLines(const std::string& name = "Ann", bool closeDaily = true) {
        std::string s =
            "{\"click\":\"Canvas/Ca_StartMovie/skipBtn\"}\n"
            "{\"click\":\"Canvas/Ca_Accept//acceptBtn\"}\n"
            "{\"type\":" +
            nlohmann::json(name).dump() +
            "}\n"
            "{\"click\":\"Canvas/Ca_SetName//btnStart\"}\n";
        if (closeDaily) s += "{\"click\":\"Canvas/Ca_Daily//closeBtn\"}\n";
        return s;
    }

    lollan::testing::TempDir home{"game"};
    std::filesystem::path root = home.path();
    std::filesystem::path data;
    std::map<std::string, std::string> env;
};

}  // namespace lollan::test
