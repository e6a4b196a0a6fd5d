// The console in a real headless Chromium, driven through chromedriver: an
// operator signs in, finds the player the game created, approves their
// cash-out, and sees a player name holding a script tag as plain text.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

#include "app/GameProcess.h"
#include "net/GameServerApi.h"
#include "net/NetTestSupport.h"
#include "platform/desktop/http/CurlHttpClient.h"
#include "server/ServerTestSupport.h"
#include "state/Session.h"

namespace lollan::server {
namespace {

using json = nlohmann::json;
using test::ServerProcess;

const std::string kToken = "operator-token-for-the-browser-test";

std::string decodeBase64(const std::string& in) {
    std::string out;
    int bits = 0, value = 0;
    for (const char c : in) {
        int d;
        if (c >= 'A' && c <= 'Z') d = c - 'A';
        else if (c >= 'a' && c <= 'z') d = c - 'a' + 26;
        else if (c >= '0' && c <= '9') d = c - '0' + 52;
        else if (c == '+') d = 62;
        else if (c == '/') d = 63;
        else continue;
        value = (value << 6) | d;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// Just enough of the WebDriver protocol for these steps.
class Browser {
public:
    static bool installed() {
        return lollan::test::haveProgram("chromium") && lollan::test::haveProgram("chromedriver");
    }

    explicit Browser(const std::filesystem::path& dir) : driverPort_(lollan::test::unusedPort()) {
        std::vector<std::string> argv{"chromedriver", "--port=" + std::to_string(driverPort_)};
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const auto log = dir / "chromedriver.log";
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawnp(&driver_, "chromedriver", &actions, nullptr, cargv.data(), environ) != 0) driver_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        http_ = std::make_unique<httplib::Client>("127.0.0.1", driverPort_);
        http_->set_read_timeout(60);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (auto res = http_->Get("/status"); res && res->status == 200) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        json args = {"--headless",
                     "--disable-gpu",
                     "--disable-quic",
                     "--no-first-run",
                     "--disable-background-networking",
                     "--disable-component-update",
                     "--disable-sync",
                     "--window-size=1280,800",
                     "--user-data-dir=" + (dir / "profile").string()};
        if (geteuid() == 0) args.push_back("--no-sandbox");
        const json caps = {{"capabilities",
                            {{"alwaysMatch",
                              {{"browserName", "chrome"},
                               {"goog:chromeOptions", {{"binary", "/usr/bin/chromium"}, {"args", args}}}}}}}};
        const json answer = call("POST", "/session", caps);
        session_ = answer["value"].value("sessionId", "");
    }
    ~Browser() {
        if (!session_.empty()) call("DELETE", "/session/" + session_, nullptr);
        if (driver_ > 0) {
            kill(driver_, SIGTERM);
            waitpid(driver_, nullptr, 0);
        }
    }

    bool ready() const { return !session_.empty(); }
    void go(const std::string& url) { sessionCall("POST", "/url", {{"url", url}}); }
    std::string url() {
        const json v = sessionCall("GET", "/url", nullptr)["value"];
        return v.is_string() ? v.get<std::string>() : "";
    }
    // A click that submits a form may return before the next page is there.
    bool waitForUrl(const std::string& part) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (url().find(part) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // The element's id, or "" when the selector finds none.
    std::string find(const std::string& css) {
        const json v = sessionCall("POST", "/element", {{"using", "css selector"}, {"value", css}})["value"];
        return v.is_object() && v.contains(kElement) ? v[kElement].get<std::string>() : "";
    }
    void type(const std::string& css, const std::string& text) {
        sessionCall("POST", "/element/" + need(css) + "/value", {{"text", text}});
    }
    void click(const std::string& css) { sessionCall("POST", "/element/" + need(css) + "/click", json::object()); }
    std::string text(const std::string& css) {
        return sessionCall("GET", "/element/" + need(css) + "/text", nullptr)["value"].get<std::string>();
    }
    json run(const std::string& script) {
        return sessionCall("POST", "/execute/sync", {{"script", script}, {"args", json::array()}})["value"];
    }
    std::string screenshotPng() {
        return decodeBase64(sessionCall("GET", "/screenshot", nullptr)["value"].get<std::string>());
    }

private:
    static constexpr const char* kElement = "element-6066-11e4-a52e-4f735466cecf";

    std::string need(const std::string& css) {
        const std::string id = find(css);
        if (id.empty()) ADD_FAILURE() << "no element " << css << " on " << url();
        return id;
    }
    json sessionCall(const char* method, const std::string& path, const json& body) {
        return call(method, "/session/" + session_ + path, body);
    }
    json call(const char* method, const std::string& path, const json& body) {
        httplib::Result res = std::string(method) == "GET" ? http_->Get(path.c_str())
                              : std::string(method) == "DELETE"
                                  ? http_->Delete(path.c_str())
                                  : http_->Post(path.c_str(), body.dump(), "application/json");
        if (!res) return json::object();
        const json answer = json::parse(res->body, nullptr, false);
        if (res->status != 200) ADD_FAILURE() << method << " " << path << ": " << res->body.substr(0, 300);
        return answer.is_discarded() ? json::object() : answer;
    }

    int driverPort_;
    pid_t driver_ = -1;
    std::unique_ptr<httplib::Client> http_;
    std::string session_;
};

TEST(ConsoleBrowserTest, OperatorFindsThePlayerApprovesTheCashOutAndSeesScriptsAsText) {
    if (!Browser::installed())
        GTEST_SKIP() << "chromium and chromedriver are not installed (scripts/setup installs them)";
    lollan::testing::TempDir dir("console-browser");
    dir.write("token", kToken + "\n");
    const std::string dbPath = (dir / "server.db").string();
    ServerProcess server(
        {"--db", dbPath, "--create", "--console-token-file", (dir / "token").string(), "--rate-limit", "0"},
        dir.path());
    ASSERT_TRUE(server.up()) << server.output();

    // The game's own request code makes the players.
    {
        GameServices services;
        Session session{services};
        session.dataURL = server.base();
        auto client = std::make_shared<CurlHttpClient>();
        NetworkManager network(client);
        GameServerApi api(network, session);
        lollan::test::Collector<std::optional<std::string>> answers;
        auto collect = [&](const std::optional<std::string>& t) { answers.push(t); };
        const struct {
            const char* id;
            const char* name;
            double cash;
        } players[] = {
            {"a1f4-ann", "Ann \"the\" Great", 37.5},
            {"b7c2-lei", "李雷", 4.5},
            {"c9d0-yar", "Ярослава", 1},
            {"d3e8-evil", "<script>document.title='owned'</script>", 0},
            {"e5f1-tom", "Tom & Jerry #1", 2.5},
        };
        for (const auto& p : players) {
            BaseInfo info(LocalDateTime{2026, 12, 24, 9, 0, 0});
            info.userID = p.id;
            info.userName = p.name;
            info.hp = 15;
            info.diamond = 360;
            info.coin = p.cash;
            info.sign_Prop = 10;
            info.addTime_Prop = 10;
            ASSERT_TRUE(api.sendReport("Hello", "me@example.org", std::string("From ") + p.name, info, collect));
            api.sendUserSync(info);
        }
        ASSERT_TRUE(answers.waitFor(std::size(players)));
        BaseInfo ann(LocalDateTime{2026, 12, 24, 9, 0, 0});
        ann.userID = "a1f4-ann";
        ASSERT_TRUE(api.sendCashOut(30, "ann.pays@example.org", ann, collect));
        ASSERT_TRUE(api.sendOrder(ann, vipOrderItem(2), 9.9, "vip2", "", 1, collect));
        ASSERT_TRUE(answers.waitFor(std::size(players) + 2));
    }

    Browser browser(dir.path());
    ASSERT_TRUE(browser.ready()) << test::ServerProcess::readText(dir / "chromedriver.log");
    browser.go(server.base() + "/console/");
    browser.type("#who", "Mia");
    browser.type("#token", kToken);
    browser.click("#signin");
    ASSERT_TRUE(browser.waitForUrl("/console/players")) << browser.url();

    browser.type("#q", "Great");
    browser.click("#search");
    ASSERT_TRUE(browser.waitForUrl("q=Great")) << browser.url();
    EXPECT_NE(browser.text("table").find("Ann \"the\" Great"), std::string::npos);
    browser.click("a[href='/console/player?id=a1f4-ann']");
    ASSERT_TRUE(browser.waitForUrl("/console/player?id=")) << browser.url();
    browser.click("#approve-1");
    ASSERT_TRUE(browser.waitForUrl("/console/cashouts")) << browser.url();
    EXPECT_NE(browser.text("#cashout-1").find("approved by Mia"), std::string::npos) << browser.text("#cashout-1");

    const auto stored = openStore(dbPath)->cashOuts(std::nullopt, "a1f4-ann", 5);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].status, CashOutStatus::Approved);
    EXPECT_EQ(stored[0].decidedBy, "Mia");

    browser.go(server.base() + "/console/players?q=%3Cscript%3E");
    EXPECT_EQ(browser.text("td.name"), "<script>document.title='owned'</script>");
    EXPECT_EQ(browser.run("return document.getElementsByTagName('script').length;"), 0);
    EXPECT_EQ(browser.run("return document.title;"), "Players · Lollan Words console");

    // The pictures the README shows, when asked for; a real PNG either way.
    browser.go(server.base() + "/console/players");
    const std::string png = browser.screenshotPng();
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    if (const char* out = std::getenv("LOLLAN_CONSOLE_SCREENSHOTS")) {
        test::writeBytes(std::filesystem::path(out) / "console-players.png", png);
        browser.go(server.base() + "/console/cashouts?status=all");
        test::writeBytes(std::filesystem::path(out) / "console-cashouts.png", browser.screenshotPng());
        browser.go(server.base() + "/console/feedback");
        test::writeBytes(std::filesystem::path(out) / "console-feedback.png", browser.screenshotPng());
    }
}

}  // namespace
}  // namespace lollan::server
