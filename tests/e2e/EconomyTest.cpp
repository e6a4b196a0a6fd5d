// The store, VIP and cash-out of the real game, headless, through the desktop's
// simulated store and ads, reporting to a game server on loopback.
#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "app/GameFixture.h"
#include "net/NetTestSupport.h"

namespace lollan::test {
namespace {

// Plays purchases and cash-outs from scripts and checks them from three sides: the texts on
// screen, the state the game dumps, and the requests that reached a loopback server. SetUp
// installs one handler that answers "ok" to the game's calls, except for cash-outs, which get
// whatever cashOutReply holds. A cash-out test therefore sets that reply and writes the player's
// save before it starts the game, and reads the dump once the run has ended. The server lives as
// long as the test, so the requests of several runs gather in one list.
class Economy : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        server.http().Get(R"(/Game\w+/\w+)", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/GameExchange/addUpdateExchange") {
                // Copied when the request comes in, so a handler still asleep in its delay keeps
                // the reply it began with, even if the test sets another for the next run.
                const CashOutReply reply = cashOutReply;
                if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
                res.status = reply.status;
                // The target matches this same route and is answered with 200 "ok" below. A game
                // that followed the redirect would take the cash-out as confirmed, and the
                // redirect case would fail.
                if (reply.status >= 300 && reply.status < 400)
                    res.set_header("Location", server.url("/GameUser/elsewhere"));
                if (!reply.body.empty()) res.set_content(reply.body, "text/plain");
                return;
            }
            res.set_content("ok", "text/plain");
        });
        server.start();
    }
    // A returning player who won some cash and has seen every land's dialogue, stored as
    // the game keeps it.
    void givePlayerCash(double coin) {
        std::filesystem::create_directories(data);
        // With themeLogined true for all five lands no dialogue box covers the menu, so
        // cashOutScript can press Coin without tapping through one first.
        const nlohmann::json info{
            {"userID", "dev-e2e"}, {"userName", "Ann"}, {"hp", 15},
            {"diamond", 360},      {"coin", coin},      {"themeLogined", {true, true, true, true, true}}};
        // JSON inside strings, twice: SaveData is a string of JSON, and BASEINFO within it is
        // again a string, hence the two inner dumps.
        writeFile(data / "prefs.json",
                  nlohmann::json{{"SaveData", nlohmann::json{{"BASEINFO", info.dump()}}.dump()}}.dump());
    }
    // Parses the JSON carried in one parameter of each request to this exact path. Requests of
    // earlier runs in the same test are included, so callers take the back for the latest one.
    std::vector<nlohmann::json> received(const std::string& path, const std::string& param) {
        std::vector<nlohmann::json> out;
        for (const auto& r : server.requests().values()) {
            if (r.path == path) out.push_back(nlohmann::json::parse(r.params.find(param)->second));
        }
        return out;
    }
    std::vector<std::string> serverArgs() { return {"--headless", "--server-url", server.base()}; }

    // How the server answers a cash-out; read by its handler thread only while a game runs.
    struct CashOutReply {
        int status = 200;
        std::string body = "ok";
        std::chrono::milliseconds delay{0};
    };
    // Fits only a player holding 37.5: the panel must offer 37.5->7.5, so 30 is paid out. The dump
    // waits for a toast, because before it the request may still be under way and the cash not yet
    // settled.
    std::string cashOutScript(const std::string& dump) const {
        return R"({"click":"Canvas/Ca_StartMovie/skipBtn"}
{"click":"Canvas/Ca_Daily//closeBtn"}
{"click":"Canvas/Ca_CommonMenu/Coin"}
{"expect_text":["Canvas/Ca_Cash/container1/countMoneyTxt","37.5->7.5"]}
{"click":"Canvas/Ca_Cash/container1/paypalCount"}
{"type":"ann.pays@example.org"}
{"click":"Canvas/Ca_Cash/container1/sureBtn1"}
{"wait_log":["toast: ",20]}
{"dump":")" + dump +
               "\"}\n";
    }

    LoopbackServer server;
    CashOutReply cashOutReply;
};

TEST_F(Economy, APackAndAVipPackBoughtThroughTheTestSheetAndAPropForAnAd) {
    const std::string dump = (root / "bought.json").string();
    // A first run to the main menu and through land 4's dialogue, then the mode menu's shop.
    std::string script = firstRunLines();
    for (int line = 0; line < 7; ++line) script += "{\"click\":\"Canvas/Ca_CommonMenu/Dialog\"}\n";
    // The bar is checked before the ad and the VIP pack add anything: 360 at the start and 3600
    // bought make 3960.
    const GameRun run = runScript(script + R"({"expect_hidden":"Canvas/Ca_CommonMenu/Dialog"}
{"click":"Canvas/Ca_Mode1Menu/Main/Shop"}
{"click":"Canvas/Ca_Store/Ca_storeItems/item2"}
{"expect_text":["TestPurchase/Card/Title","Test purchase — no money is charged"]}
{"expect_text":["TestPurchase/Card/Product","3600 diamonds"]}
{"purchase":"buy"}
{"expect_hidden":"TestPurchase"}
{"expect_text":["Canvas/Ca_Store/TopBar/Diamond/Diamond_txt","3960"]}
{"wait":2}
{"click":"Canvas/Ca_Store/Ca_storeItems/item4"}
{"ad":"finish"}
{"click":"Canvas/Ca_Store/TopBar/backBtn"}
{"click":"Canvas/Ca_CommonMenu/VIP"}
{"click":"Canvas/Ca_VIP/Panel/Items/Item1"}
{"purchase":"buy"}
{"expect_text":["Canvas/Ca_VIP/Panel/daysTxt","VIP: 7 days left"]}
{"dump":")" + dump + "\"}\n",
                                  serverArgs());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto doc = readJson(dump);
    const auto& base = doc["PublicLollan"]["BASEINFO"];
    // 4260 in all. The bar already showed 3960 after the first pack, so the other 300 came in the
    // steps after it.
    EXPECT_EQ(base["diamond"], 360 + 3600 + 300);
    EXPECT_EQ(base["addTime_Prop"], 10 + 1 + 2);
    EXPECT_EQ(base["sign_Prop"], 10 + 2);
    EXPECT_EQ(base["vipLeftTime"], 7);
    EXPECT_TRUE(base["vipEndDate"].is_string());
    // Nothing pending and two granted means both purchases were carried through to the end, the
    // diamonds and the VIP pack.
    EXPECT_EQ(doc["purchases"]["pending"], nlohmann::json::array());
    EXPECT_EQ(doc["purchases"]["granted"].size(), 2u);
    EXPECT_EQ(doc["toasts"].back(), (nlohmann::json{{"text", "Purchase success"}, {"good", true}}));

    // The orders as the game sent them: test purchases, granted; the VIP pack opened first.
    std::vector<std::string> sent;
    for (const auto& o : doc["orders"]["orders"]) {
        // Item and state joined in one string, so a single comparison checks which orders were
        // sent, their states and their sequence.
        sent.push_back(o["order"]["item"].get<std::string>() + " " + std::to_string(o["order"]["state"].get<int>()));
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"3600钻石 1", "VIP1 0", "VIP1 1"}));
    // The server got each of them; two sent in the same moment go out on separate
    // request threads, so they may arrive either way round.
    ASSERT_TRUE(server.requests().waitFor(1));
    std::vector<std::string> seen;
    for (const auto& o : received("/GameOrder/addUpdateOrder", "order")) {
        EXPECT_EQ(o["payway"], "test");
        seen.push_back(o["item"].get<std::string>() + " " + std::to_string(o["state"].get<int>()));
    }
    // Sorting removes the arrival order from the comparison. The expected list must then be in
    // sorted order too: "3600..." before "VIP1 0" before "VIP1 1".
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"3600钻石 1", "VIP1 0", "VIP1 1"}));

    // A restart keeps all of it and grants nothing twice.
    const std::string again = (root / "again.json").string();
    const GameRun second = runScript("{\"dump\":\"" + again + "\"}\n", serverArgs());
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Still 4260. Granting the diamond pack again at the start would show 7860.
    EXPECT_EQ(readJson(again)["PublicLollan"]["BASEINFO"]["diamond"], 360 + 3600 + 300);
}

TEST_F(Economy, OnlyTheServersOkTakesTheCashARefusalGivesItBackAndNoAnswerKeepsItWaiting) {
    const char* const taken = "Staff is processing please wait!";
    const char* const givenBack = "Cash-out failed, your cash is back. Please try again later!";
    const char* const waiting = "Cash-out waiting for the server: it is sent again, your cash stays with it.";
    // Only status 200 with the body "ok" confirms a cash-out, and only the 400 returns the money.
    // The other four replies leave it open whether the server stored the request, so the balance
    // stays at 7.5 and the request is kept.
    const struct {
        const char* name;
        CashOutReply reply;
        double coinAfter;
        const char* toast;
    } cases[] = {{"ok", {200, "ok"}, 7.5, taken},
                 {"refused", {400, "exchangeMoney is more than the balance"}, 37.5, givenBack},
                 {"server error", {500, ""}, 7.5, waiting},
                 {"fail", {200, "fail"}, 7.5, waiting},
                 {"empty", {200, ""}, 7.5, waiting},
                 {"redirect to a 200", {302, ""}, 7.5, waiting}};
    std::set<std::string> tradeIDs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cashOutReply = c.reply;
        // Each case needs 37.5 again, since the case before may have left 7.5.
        givePlayerCash(37.5);
        const std::string dump = (root / "cash.json").string();
        const GameRun run = runScript(cashOutScript(dump), serverArgs());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto doc = readJson(dump);
        EXPECT_DOUBLE_EQ(doc["PublicLollan"]["BASEINFO"]["coin"].get<double>(), c.coinAfter);
        EXPECT_EQ(doc["toasts"].back()["text"], c.toast);
        const auto cashOuts = received("/GameExchange/addUpdateExchange", "cash");
        ASSERT_FALSE(cashOuts.empty());
        EXPECT_EQ(cashOuts.back()["exchangeMoney"], 30);
        EXPECT_EQ(cashOuts.back()["payPalCount"], "ann.pays@example.org");
        tradeIDs.insert(cashOuts.back()["tradeID"].get<std::string>());
        const auto& pending = doc["cashOut"]["pending"];
        // This compares pointers, not text. It works because the table holds this same constant; a
        // message typed out again in the table could miss this branch.
        if (c.toast == waiting) {
            // Exactly one, although several waiting cases follow each other: a cash-out left over
            // from an earlier case would show up here.
            ASSERT_EQ(pending.size(), 1u);
            EXPECT_EQ(pending[0]["tradeID"], cashOuts.back()["tradeID"]);
            EXPECT_EQ(pending[0]["waiting"], "for the server");
        } else {
            EXPECT_EQ(pending, nlohmann::json::array());
        }
    }
    // Six cases must give six different IDs, so a new cash-out never reuses the ID of an earlier
    // one.
    EXPECT_EQ(tradeIDs.size(), std::size(cases));
}

// The server stores it, but answers after the game stopped waiting: the cash must stay
// taken, and the same request goes again at the next start until an answer comes.
TEST_F(Economy, ACashOutAnsweredTooLateStaysTakenAndIsSentAgainWithItsTradeId) {
    cashOutReply = {200, "ok", std::chrono::milliseconds(6000)};
    givePlayerCash(37.5);
    const std::string dump = (root / "late.json").string();
    const GameRun run = runScript(cashOutScript(dump), serverArgs());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto doc = readJson(dump);
    EXPECT_DOUBLE_EQ(doc["PublicLollan"]["BASEINFO"]["coin"].get<double>(), 7.5);
    EXPECT_EQ(doc["toasts"].back()["text"],
              "Cash-out waiting for the server: it is sent again, your cash stays with it.");
    ASSERT_EQ(doc["cashOut"]["pending"].size(), 1u);

    // Back to the default, an immediate 200 "ok". The player's save is not rewritten here, because
    // the next run has to find the waiting cash-out in it.
    cashOutReply = {};
    const GameRun next =
        runScript("{\"wait_log\":[\"reached the server\",20]}\n{\"dump\":\"" + dump + "\"}\n", serverArgs());
    ASSERT_EQ(next.exitCode, 0) << next.err;
    doc = readJson(dump);
    // The second request must not take the 30 again.
    EXPECT_DOUBLE_EQ(doc["PublicLollan"]["BASEINFO"]["coin"].get<double>(), 7.5);
    EXPECT_EQ(doc["cashOut"]["pending"], nlohmann::json::array());
    const auto cashOuts = received("/GameExchange/addUpdateExchange", "cash");
    // Two requests for one cash-out, the late one and its repeat. The shared tradeID is what marks
    // them as the same.
    ASSERT_EQ(cashOuts.size(), 2u);
    EXPECT_EQ(cashOuts[0]["tradeID"], cashOuts[1]["tradeID"]);
}

}  // namespace
}  // namespace lollan::test
