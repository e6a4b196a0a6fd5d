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

    lollan::testing::TempDir home{"game"};
    std::filesystem::path root = home.path();
    std::filesystem::path data;
    std::map<std::string, std::string> env;
};

}  // namespace lollan::test
