// The real game, build/lollan headless with --server-url, against the real
// server: a player record the game saves arrives and is stored as the player's.
// To come here as their panels arrive: the first run's name entry (it replaces
// the seeded record below), a feedback message, a cash-out from the cash panel,
// and the store's and VIP orders.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameProcess.h"
#include "server/ServerTestSupport.h"

namespace lollan::server {
namespace {

using test::Backend;
using test::FreshDatabase;
using test::ServerProcess;

class GameBinaryTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_BACKEND(GetParam());
        db = std::make_unique<FreshDatabase>(GetParam());
        if (db->address().empty()) GTEST_SKIP();
        server = std::make_unique<ServerProcess>(std::vector<std::string>{"--db", db->address()}, db->dir().path());
        ASSERT_TRUE(server->up()) << server->output();
        std::filesystem::create_directories(home.path() / "config");
        env = {{"XDG_CONFIG_HOME", (home.path() / "config").string()},
               {"XDG_PICTURES_DIR", (home.path() / "pictures").string()},
               {"HOME", home.path().string()},
               {"SDL_AUDIODRIVER", "dummy"}};
    }

    lollan::test::GameRun game(const std::string& script, std::vector<std::string> args) {
        lollan::test::writeFile(home.path() / "script.jsonl", script);
        args.insert(args.end(), {"--headless", "--data-dir", (home.path() / "data").string(), "--script",
                                 (home.path() / "script.jsonl").string()});
        return lollan::test::runGame(args, home.path(), env);
    }

    // The stored player record as the game keeps it, changed by `edit`.
    void editStoredPlayer(const std::function<void(nlohmann::json&)>& edit) {
        const auto file = home.path() / "data" / "prefs.json";
        auto prefs = nlohmann::json::parse(lollan::test::readFile(file));
        auto save = nlohmann::json::parse(prefs["SaveData"].get<std::string>());
        auto base = nlohmann::json::parse(save["BASEINFO"].get<std::string>());
        edit(base);
        save["BASEINFO"] = base.dump();
        prefs["SaveData"] = save.dump();
        lollan::test::writeFile(file, prefs.dump());
    }

    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<ServerProcess> server;
    lollan::testing::TempDir home{"game-server"};
    std::map<std::string, std::string> env;
};

TEST_P(GameBinaryTest, ARecordTheGameSavesIsStoredAsThePlayers) {
    // First start: the default record, and nothing sent (no name yet, no server).
    ASSERT_EQ(game("{\"expect_visible\":\"Canvas/Ca_StartMovie\"}\n", {}).exitCode, 0);
    // A player who has been through the first run, with a name the keyboard would not give.
    const std::string name = "Ann \"the\" Great & 李雷 #1 Ярослава";
    editStoredPlayer([&](nlohmann::json& base) {
        base["userID"] = "dev-0a1b2c";
        base["userName"] = name;
        base["coin"] = 37.5;
        base["vipLeftTime"] = 7;
        base["vipEndDate"] = "12/31/2026 00:00:00";
    });
    // A life comes back after 600 s of game time and the record is saved, so synced.
    const auto run = game("{\"set_clock\":\"12/24/2026 09:00:00\"}\n"
                          "{\"wait\":601}\n"
                          "{\"wait_log\":[\"网络请求返回数据:ok\",20]}\n",
                          {"--server-url", server->base()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    const auto u = db->open()->user("dev-0a1b2c");
    ASSERT_TRUE(u) << server->output();
    EXPECT_EQ(u->sync.userName, name);
    EXPECT_EQ(u->sync.hp, 16);
    EXPECT_EQ(u->sync.diamond, 360);
    EXPECT_DOUBLE_EQ(u->sync.cash, 37.5);
    EXPECT_EQ(u->sync.signNum, 10);
    EXPECT_EQ(u->sync.timeNum, 10);
    // VIP runs until the day it ends, whenever the record is synced.
    EXPECT_EQ(u->sync.vip, "12/31/2026 00:00:00");
    // The clock set to another day recounts the VIP days, which may sync once more.
    EXPECT_GE(u->syncs, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, GameBinaryTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         test::backendName);

}  // namespace
}  // namespace lollan::server
