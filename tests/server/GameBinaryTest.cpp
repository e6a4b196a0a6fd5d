// The real game, build/lollan headless with --server-url, against the real
// server binary on each backend, read back through the server's store: a saved
// record, and two runs through the panels that talk to the server (first run,
// feedback and a level start; then a cash-out and two test purchases), and a word a
// level refused, reported from the pause panel.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/GameFixture.h"
#include "server/ServerTestSupport.h"

namespace lollan::server {
namespace {

using test::Backend;
using test::FreshDatabase;
using test::ServerProcess;

class GameBinaryTest : public lollan::test::GameFixture, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_BACKEND(GetParam());
        GameFixture::SetUp();
        db = std::make_unique<FreshDatabase>(GetParam());
        if (db->address().empty()) GTEST_SKIP();
        server = std::make_unique<ServerProcess>(std::vector<std::string>{"--db", db->address(), "--create"},
                                                 db->dir().path());
        ASSERT_TRUE(server->up()) << server->output();
    }

    lollan::test::GameRun game(const std::string& script) {
        return runScript(script, {"--headless", "--server-url", server->base()});
    }
    static std::string line(const char* command, const nlohmann::json& arg) {
        return nlohmann::json{{command, arg}}.dump() + "\n";
    }

    // The stored player record as the game keeps it, changed by `edit`.
    void editStoredPlayer(const std::function<void(nlohmann::json&)>& edit) {
        const auto file = data / "prefs.json";
        auto prefs = nlohmann::json::parse(lollan::test::readFile(file));
        auto save = nlohmann::json::parse(prefs["SaveData"].get<std::string>());
        auto base = nlohmann::json::parse(save["BASEINFO"].get<std::string>());
        edit(base);
        save["BASEINFO"] = base.dump();
        prefs["SaveData"] = save.dump();
        lollan::test::writeFile(file, prefs.dump());
    }

    // The stored user holds what the game's record held when it last synced.
    void expectStoredAsInTheGame(const nlohmann::json& base) {
        const auto u = db->open()->user(base["userID"]);
        ASSERT_TRUE(u) << server->output();
        EXPECT_EQ(u->sync.userName, base["userName"]);
        EXPECT_EQ(u->sync.hp, base["hp"]);
        EXPECT_EQ(u->sync.diamond, base["diamond"]);
        EXPECT_DOUBLE_EQ(u->sync.cash, base["coin"].get<double>());
        EXPECT_EQ(u->sync.signNum, base["sign_Prop"]);
        EXPECT_EQ(u->sync.timeNum, base["addTime_Prop"]);
        EXPECT_EQ(u->sync.vip, base["vipLeftTime"].get<int>() > 0 ? base["vipEndDate"].get<std::string>() : "");
    }

    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<ServerProcess> server;
};

TEST_P(GameBinaryTest, ARecordTheGameSavesIsStoredAsThePlayers) {
    // First start: the default record, and nothing sent (no name yet, no server).
    ASSERT_EQ(runScript("{\"expect_visible\":\"Canvas/Ca_StartMovie\"}\n").exitCode, 0);
    // A player with a name the keyboard would not give and VIP days.
    const std::string name = "Ann \"the\" Great & 李雷 #1 Ярослава";
    editStoredPlayer([&](nlohmann::json& base) {
        base["userID"] = "dev-0a1b2c";
        base["userName"] = name;
        base["coin"] = 37.5;
        base["vipLeftTime"] = 7;
        base["vipEndDate"] = "12/31/2026 00:00:00";
    });
    // A life comes back after 600 s of game time and the record is saved, so synced.
    const auto run = game(
        "{\"set_clock\":\"12/24/2026 09:00:00\"}\n"
        "{\"wait\":601}\n"
        "{\"wait_log\":[\"网络请求返回数据:ok\",20]}\n"
        "{\"wait_answers\":20}\n");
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

TEST_P(GameBinaryTest, FirstRunFeedbackLevelStartThenCashOutAndTestPurchasesAllReachTheServer) {
    const std::string name = "A\"n\" & #李雷 Яна";  // within the entry's 20 characters
    // The page's longest title and message (40 and 300 characters), in four-byte
    // characters after the tricky ones: the largest address the page can make.
    std::string title = "Bug \"x\" & #1 ";
    for (int i = 0; i < 27; ++i) title += "😀";
    const std::string contact = "ann+1@example.org";
    std::string message = "It's \"odd\" & #2: 汉字 Кириллица ";
    for (int i = 0; i < 270; ++i) message += "😀";
    // An empty data folder: intro skipped, consent, the name; land 4's dialogue; the
    // settings' feedback page; then the story map's first level, which takes a life.
    std::string script = line("set_clock", "12/24/2026 09:00:00") + firstRunLines(name);
    for (int tap = 0; tap < 7; ++tap) script += line("click", "Canvas/Ca_CommonMenu/Dialog");
    script += line("click", "Canvas/Ca_Mode1Menu/Main/Set") + line("click", "Canvas/Ca_Setting//Repost") +
              line("click", "Canvas/Ca_Setting//title") + line("type", title) +
              line("click", "Canvas/Ca_Setting//contactInfo") + line("type", contact) +
              line("click", "Canvas/Ca_Setting//reportTxt") + line("type", message) +
              line("click", "Canvas/Ca_Setting/connectUsObj/sendBtn") +
              line("wait_log", {"toast: Message successfully", 20}) + line("wait_hidden", {"Canvas/Ca_Setting", 5}) +
              line("click", "Canvas/Ca_Mode1Menu/Main/Story") + line("click", "Canvas/Ca_Story1Panel//lv1") +
              line("expect_visible", "Canvas/Ca_Gaming") + line("wait_answers", 20) +
              line("dump", (root / "first.json").string());
    const auto first = game(script);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto firstDump = readJson(root / "first.json");
    const auto& played = firstDump["PublicLollan"]["BASEINFO"];
    const std::string id = played["userID"];
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(played["userName"], name);
    EXPECT_EQ(played["hp"], 14);
    expectStoredAsInTheGame(played);
    {
        const auto reports = db->open()->reports(false, id, 10);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].report.title, title);
        EXPECT_EQ(reports[0].report.contactInfo, contact);
        EXPECT_EQ(reports[0].report.report, message);
    }

    // The same player, given cash: the cash-out, a store pack and a VIP pack.
    editStoredPlayer([](nlohmann::json& base) { base["coin"] = 37.5; });
    const std::string account = "ann.pays@example.org";
    const auto second =
        game(line("set_clock", "12/24/2026 10:00:00") + line("click", "Canvas/Ca_StartMovie/skipBtn") +
             line("click", "Canvas/Ca_Daily//closeBtn") + line("click", "Canvas/Ca_CommonMenu/Coin") +
             line("expect_text", {"Canvas/Ca_Cash/container1/countMoneyTxt", "37.5->7.5"}) +
             line("click", "Canvas/Ca_Cash/container1/paypalCount") + line("type", account) +
             line("click", "Canvas/Ca_Cash/container1/sureBtn1") +
             line("wait_log", {"toast: Staff is processing please wait!", 20}) +
             line("click", "Canvas/Ca_Mode1Menu/Main/Shop") + line("click", "Canvas/Ca_Store/Ca_storeItems/item2") +
             line("purchase", "buy") + line("click", "Canvas/Ca_Store/TopBar/backBtn") +
             line("click", "Canvas/Ca_CommonMenu/VIP") + line("click", "Canvas/Ca_VIP/Panel/Items/Item1") +
             line("purchase", "buy") + line("expect_text", {"Canvas/Ca_VIP/Panel/daysTxt", "VIP: 7 days left"}) +
             line("wait_answers", 20) + line("dump", (root / "second.json").string()));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto doc = readJson(root / "second.json");
    const auto& base = doc["PublicLollan"]["BASEINFO"];
    EXPECT_DOUBLE_EQ(base["coin"].get<double>(), 7.5);
    expectStoredAsInTheGame(base);

    const auto store = db->open();
    const auto cashOuts = store->cashOuts(std::nullopt, id, 10);
    ASSERT_EQ(cashOuts.size(), 1u);
    EXPECT_EQ(cashOuts[0].status, CashOutStatus::Pending);
    EXPECT_EQ(cashOuts[0].request.exchangeMoney, 30);
    EXPECT_EQ(cashOuts[0].request.payPalCount, account);
    ASSERT_EQ(doc["orders"]["cashOuts"].size(), 1u);
    EXPECT_EQ(cashOuts[0].request.tradeID, doc["orders"]["cashOuts"][0]["cash"]["tradeID"]);
    EXPECT_NE(cashOuts[0].request.tradeID, SHARED_TRADE_ID);

    // The purchases are the desktop's test sheet's: kept apart, none of them a claim.
    EXPECT_TRUE(store->orders(false, id, 10).empty());
    std::vector<std::string> orders;
    for (const auto& o : store->orders(true, id, 10)) {
        EXPECT_EQ(o.order.payway, "test");
        orders.push_back(o.order.item + " " + std::to_string(o.order.state));
    }
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, (std::vector<std::string>{"3600钻石 1", "VIP1 0", "VIP1 1"}));

    // Nothing either run sent was refused.
    for (const auto& day : store->days(10)) EXPECT_EQ(day.rejected, 0) << day.day << "\n" << server->output();
}

TEST_P(GameBinaryTest, AWordTheLevelRefusedIsReportedFromThePausePanelOncePerPlayer) {
    // The first level's wheel is O, N, W; NWO is no word. The pause panel offers it, and
    // one press sends it as a feedback report the server stores.
    const std::string pause = "Canvas/Ca_PauseSetting/Box/";
    std::string script = line("set_clock", "12/24/2026 09:00:00") + firstRunLines("Ann");
    for (int tap = 0; tap < 7; ++tap) script += line("click", "Canvas/Ca_CommonMenu/Dialog");
    script += line("click", "Canvas/Ca_Mode1Menu/Main/Story") + line("click", "Canvas/Ca_Story1Panel//lv1") +
              line("expect_visible", "Canvas/Ca_Gaming") + line("click", "Canvas/Ca_Gaming//pasueBtn") +
              line("expect_hidden", pause + "reportWordBtn") + line("click", pause + "closeBtn") +
              line("drag_letters", "NWO") + line("click", "Canvas/Ca_Gaming//pasueBtn") +
              line("expect_visible", pause + "reportWordBtn") +
              line("expect_text", {pause + "reportWordBtn/Word", "NWO"}) + line("click", pause + "reportWordBtn") +
              line("wait_log", {"toast: Thank you! We will look at NWO.", 20}) +
              line("expect_hidden", pause + "reportWordBtn") + line("wait_answers", 20) +
              line("dump", (root / "first.json").string());
    const auto first = game(script);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::string id = readJson(root / "first.json")["PublicLollan"]["BASEINFO"]["userID"];
    ASSERT_FALSE(id.empty());

    // The next start, the same word again: nothing more is offered or sent.
    const auto second =
        game(line("set_clock", "12/24/2026 10:00:00") + line("click", "Canvas/Ca_StartMovie/skipBtn") +
             line("click", "Canvas/Ca_Daily//closeBtn") + line("click", "Canvas/Ca_Mode1Menu/Main/Story") +
             line("click", "Canvas/Ca_Story1Panel//lv1") + line("drag_letters", "NWO") +
             line("click", "Canvas/Ca_Gaming//pasueBtn") + line("expect_visible", pause + "closeBtn") +
             line("expect_hidden", pause + "reportWordBtn") + line("wait_answers", 20));
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;

    const auto reports = db->open()->reports(false, id, 10);
    ASSERT_EQ(reports.size(), 1u) << server->output();
    EXPECT_EQ(reports[0].report.title, "Should this word count? NWO");
    EXPECT_EQ(reports[0].report.contactInfo, "in-game word report");
    EXPECT_EQ(reports[0].report.report, "The word NWO was refused on level 1-1, wheel ONW.");
}

INSTANTIATE_TEST_SUITE_P(Backends, GameBinaryTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         test::backendName);

}  // namespace
}  // namespace lollan::server
