// Two server processes on one PostgreSQL behind nginx on loopback, configured
// from server/deploy/nginx.conf: the real game syncs through the proxy, an
// operator signs in through it in headless Chromium, one instance is killed in
// the middle of a stream of requests, and every request answered "ok" is stored
// once while the operator's session goes on on the other instance.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <regex>

#include "app/GameFixture.h"
#include "net/GameServerApi.h"
#include "net/NetTestSupport.h"
#include "platform/desktop/http/CurlHttpClient.h"
#include "server/ServerTestSupport.h"
#include "server/WebBrowser.h"
#include "state/Session.h"

namespace lollan::server {
namespace {

using test::Backend;
using test::Browser;
using test::FreshDatabase;
using test::ServerProcess;

// Goes into the token file with a newline appended and is typed without it at the sign-in page, so
// signing in also depends on the servers not counting that newline as part of the token.
const std::string kToken = "operator-token-for-two-instances";
// Both servers read this from one file. The last part of the test needs it: what the first
// instance signed must still be accepted by the second once the first is gone.
const std::string kSessionKey = "session-key-shared-by-both-instances-0123456789";

// Tries two fixed paths rather than PATH, because the constructor below starts nginx with
// posix_spawn, which does no path search. An empty result makes SetUp skip the test.
std::string nginxBinary() {
    for (const char* p : {"/usr/sbin/nginx", "/usr/bin/nginx"})
        if (std::filesystem::exists(p)) return p;
    return {};
}

// nginx in the foreground with the shipped site, its upstreams and port put to the test's.
class Nginx {
public:
    // Writes the configuration and starts nginx, but neither waits for it nor reports a failed
    // start. The caller has to poll the port and show log() if nothing answers. Both servers'
    // ports must already be known, since they are written into the configuration.
    Nginx(const std::filesystem::path& dir, int port, int first, int second) : dir_(dir) {
        std::string site =
            ServerProcess::readText(std::filesystem::path(LOLLAN_TEST_DIR).parent_path() / "server/deploy/nginx.conf");
        // These three patterns have to match the text of the shipped file. regex_replace returns
        // its input unchanged when nothing matches, so an address edited there and not here would
        // leave nginx on the shipped ports with no error at this point.
        site = std::regex_replace(site, std::regex("127\\.0\\.0\\.1:8088"), "127.0.0.1:" + std::to_string(first));
        site = std::regex_replace(site, std::regex("127\\.0\\.0\\.1:8089"), "127.0.0.1:" + std::to_string(second));
        site = std::regex_replace(site, std::regex("listen 80;"), "listen 127.0.0.1:" + std::to_string(port) + ";");
        // Creates dir as well as temp below it. nginx makes the last directory of each temp path
        // itself but not its parents.
        std::filesystem::create_directories(dir / "temp");
        const std::string d = dir.string();
        // The site text goes inside the http block, so it may hold only what is allowed there.
        // "daemon off" keeps nginx as the very process that was spawned, so pid_ is the one to
        // signal and wait for. Pid file, logs and temp paths are moved under dir to keep off the
        // system's own. Under root, the workers would otherwise change to another account, which
        // may have no access to dir.
        test::writeBytes(dir / "nginx.conf", (geteuid() == 0 ? "user root;\n" : "") + std::string("daemon off;\n") +
                                                 "worker_processes 1;\npid " + d + "/nginx.pid;\nerror_log " + d +
                                                 "/error.log info;\nevents { worker_connections 256; }\nhttp {\n"
                                                 "access_log " +
                                                 d +
                                                 "/access.log;\n"
                                                 "client_body_temp_path " +
                                                 d +
                                                 "/temp/body;\n"
                                                 "proxy_temp_path " +
                                                 d +
                                                 "/temp/proxy;\n"
                                                 "fastcgi_temp_path " +
                                                 d +
                                                 "/temp/fastcgi;\n"
                                                 "uwsgi_temp_path " +
                                                 d +
                                                 "/temp/uwsgi;\n"
                                                 "scgi_temp_path " +
                                                 d + "/temp/scgi;\n" + site + "}\n");
        // cargv points into these strings, so argv must stay alive and unchanged until the spawn
        // call has returned.
        std::vector<std::string> argv{nginxBinary(), "-p", d, "-c", (dir / "nginx.conf").string()};
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const auto log = dir / "nginx.out";
        // The order counts: stdout is opened on the file first, then stderr is made a copy of it,
        // so both end up in nginx.out.
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // posix_spawn returns an error number instead of setting errno, and pid_ is not to be
        // relied on after a failure. Resetting it to -1 keeps the destructor from signalling some
        // other process.
        if (posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // The wait after SIGTERM reaps the child and makes sure nginx has let go of its port and files
    // before the directory can be removed.
    ~Nginx() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Joins two files because nginx writes to stderr until it has opened the configured error log,
    // so a mistake in the configuration can show up in nginx.out.
    std::string log() const {
        return ServerProcess::readText(dir_ / "nginx.out") + ServerProcess::readText(dir_ / "error.log");
    }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
};

class TwoInstanceTest : public lollan::test::GameFixture {
protected:
    // The checks for missing programs come first, before any database or process is made. After
    // that the order is fixed: the database address and key files are needed to start the servers,
    // and the servers' ports are needed to write the proxy's configuration.
    void SetUp() override {
        SKIP_WITHOUT_BACKEND(Backend::Postgres);
        if (nginxBinary().empty()) GTEST_SKIP() << "nginx is not installed (scripts/setup installs it)";
        if (!Browser::installed()) GTEST_SKIP() << "chromium and chromedriver are not installed";
        GameFixture::SetUp();
        db = std::make_unique<FreshDatabase>(Backend::Postgres);
        if (db->address().empty()) GTEST_SKIP();
        const auto& dir = db->dir();
        dir.write("token", kToken + "\n");
        dir.write("session-key", kSessionKey + "\n");
        for (auto& instance : instances) {
            instance = std::make_unique<ServerProcess>(
                std::vector<std::string>{"--db", db->address(), "--console-token-file", (dir / "token").string(),
                                         "--session-key-file", (dir / "session-key").string(), "--trusted-proxy",
                                         "127.0.0.1", "--rate-limit", "0", "--threads", "4"},
                dir.path());
            ASSERT_TRUE(instance->up()) << instance->output();
        }
        proxyPort = lollan::test::unusedPort();
        proxy = std::make_unique<Nginx>(dir / "nginx", proxyPort, instances[0]->port(), instances[1]->port());
        proxyBase = "http://127.0.0.1:" + std::to_string(proxyPort);
        httplib::Client probe("127.0.0.1", proxyPort);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            // An empty result means that nginx is not listening yet. The status is checked too,
            // since nginx can answer with an error of its own when it gets no reply from a server.
            if (auto res = probe.Get("/healthz"); res && res->status == 200) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        FAIL() << "nginx did not come up: " << proxy->log();
    }

    // Builds one script command as a line of JSON: line("type", "Ann") gives {"type":"Ann"} and a
    // newline. A braced pair such as {"text", 20} arrives as an array, so one command can carry a
    // text and a number.
    static std::string line(const char* command, const nlohmann::json& arg) {
        return nlohmann::json{{command, arg}}.dump() + "\n";
    }

    // Members are destroyed in reverse order: the proxy stops first, then the servers, and the
    // database goes last, when neither of them uses it any more.
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<ServerProcess> instances[2];
    std::unique_ptr<Nginx> proxy;
    int proxyPort = 0;
    std::string proxyBase;
};

TEST_F(TwoInstanceTest, EveryOkIsStoredOnceAndTheOperatorGoesOnWhenAnInstanceDies) {
    // The real game's first run, through the proxy.
    std::string script = line("set_clock", "12/24/2026 09:00:00") + line("click", "Canvas/Ca_StartMovie/skipBtn") +
                         line("click", "Canvas/Ca_Accept//acceptBtn") + line("type", "Ann") +
                         line("click", "Canvas/Ca_SetName//btnStart") + line("wait_log", {"网络请求返回数据:ok", 20}) +
                         line("wait_answers", 20);
    const auto run = runScript(script, {"--headless", "--server-url", proxyBase});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // Opened directly on the database, past proxy and servers, so the checks below compare what
    // was answered with what is really stored.
    const auto store = db->open();
    const auto players = store->findUsers("Ann", 5);
    // The limit of 5 leaves room for a second Ann to be seen. With a limit of 1, a player stored
    // twice would go unnoticed.
    ASSERT_EQ(players.size(), 1u) << run.err;
    const std::string annId = players[0].sync.userId;

    // The operator signs in through the proxy.
    Browser browser(db->dir().path());
    ASSERT_TRUE(browser.ready()) << ServerProcess::readText(db->dir() / "chromedriver.log");
    browser.go(proxyBase + "/console/");
    browser.type("#who", "Mia");
    browser.type("#token", kToken);
    browser.click("#signin");
    ASSERT_TRUE(browser.waitForUrl("/console/players")) << browser.url();

    // A stream of orders and cash-outs from the game's own request code; the
    // first instance is killed part way. Each carries its own id, so what is
    // stored can be told apart.
    constexpr int kRequests = 160;
    // Declared outside the block below so that it outlives the network objects whose callbacks
    // fill it. An empty optional stands for a request that ended without an answer text.
    std::map<std::string, std::optional<std::string>> answers;  // id -> answer
    std::mutex answersMutex;
    {
        GameServices services;
        Session session{services};
        session.dataURL = proxyBase;
        NetworkManager network(std::make_shared<CurlHttpClient>());
        GameServerApi api(network, session);
        lollan::test::Collector<int> done;
        BaseInfo ann(LocalDateTime{2026, 12, 24, 9, 0, 0});
        ann.userID = annId;
        // Even numbers are orders and odd ones cash-outs, giving order-0, cash-1, order-2 and so
        // on. The prefix keeps the ids distinct, so both kinds can later be counted in one map.
        auto send = [&](int i) {
            const std::string id = (i % 2 ? "cash-" : "order-") + std::to_string(i);
            // The id is captured by value because the local variable is gone by the time the
            // answer arrives.
            auto collect = [&, id](const std::optional<std::string>& text) {
                {
                    std::lock_guard lock(answersMutex);
                    answers[id] = text;
                }
                // Pushed only after the answer is in the map, so once waitFor(n) succeeds, n
                // answers can be read.
                done.push(1);
            };
            return i % 2 ? api.sendCashOut(10, "ann@example.org", id, ann, collect)
                         : api.sendOrder(ann, vipOrderItem(1), 4.9, id, "", 1, collect);
        };
        // One at a time, then a few at once with the kill among them, then one at a time again.
        constexpr int kInFlight = 8;
        for (int i = 0; i < kRequests; ++i) {
            ASSERT_TRUE(send(i)) << i;
            if (i == kRequests / 2) {
                // The balancer has been sending the first instance its share.
                httplib::Client first("127.0.0.1", instances[0]->port());
                const auto metrics = first.Get("/metrics");
                ASSERT_TRUE(metrics);
                EXPECT_TRUE(std::regex_search(
                    metrics->body,
                    std::regex(
                        R"(lollan_requests_total\{endpoint="/Game(Order|Exchange)/addUpdate\w+",status="200"\} [1-9])")))
                    << metrics->body;
                // SIGKILL cannot be caught, so the instance gets no chance to finish or answer
                // what it is working on. Requests 72 to 80 have been sent without waiting and may
                // still be open here.
                instances[0]->kill(SIGKILL);
            }
            // With 160 requests and a window of 8 this holds for i from 72 to 87. Those are sent
            // without waiting, and at i = 88 the wait for 89 answers collects them all before
            // going on singly.
            const bool overlapping = i >= kRequests / 2 - kInFlight && i < kRequests / 2 + kInFlight;
            if (!overlapping) {
                ASSERT_TRUE(done.waitFor(i + 1, std::chrono::seconds(20))) << "request " << i;
            }
        }
        ASSERT_TRUE(done.waitFor(kRequests, std::chrono::seconds(30)));
    }

    std::map<std::string, int> stored;
    // The limit of 10000 is far above the 160 requests sent, so it cannot hide a duplicate.
    for (const auto& o : store->orders(false, annId, 10000)) ++stored[o.order.payID];
    for (const auto& c : store->cashOuts(std::nullopt, annId, 10000)) ++stored[c.request.tradeID];
    int ok = 0;
    for (const auto& [id, answer] : answers) {
        if (answer && *answer == "ok") {
            ++ok;
            // Looking up an id that was never stored creates a count of 0, so a lost request fails
            // here just as a doubled one does.
            EXPECT_EQ(stored[id], 1) << id << " was answered ok";
        } else {
            // Without an "ok" the outcome is open: the instance may have died before storing the
            // request, or after storing it but before answering. Either is accepted, but not a
            // second copy.
            EXPECT_LE(stored[id], 1) << id;
        }
    }
    // The proxy takes the survivor for the second half.
    EXPECT_GE(ok, kRequests / 2 + kRequests / 4) << proxy->log();

    // The operator's session goes on, now on the second instance: a decision
    // posted with the form token the first instance signed.
    browser.go(proxyBase + "/console/cashouts");
    ASSERT_TRUE(browser.waitForUrl("/console/cashouts")) << browser.url();
    EXPECT_NE(browser.text("header .who").find("signed in as Mia"), std::string::npos);
    // One row is enough, but it must still be pending, as the button clicked below is found by its
    // id: row 7 has "#approve-7".
    const auto pending = store->cashOuts(CashOutStatus::Pending, annId, 1);
    ASSERT_FALSE(pending.empty());
    browser.go(proxyBase + "/console/player?id=" + annId);
    browser.click("#approve-" + std::to_string(pending[0].id));
    ASSERT_TRUE(browser.waitForUrl("/console/cashouts")) << browser.url();
    // Read again without a status filter, because the approved row no longer counts as pending.
    const auto decided = store->cashOuts(std::nullopt, annId, 10000);
    const auto it =
        std::find_if(decided.begin(), decided.end(), [&](const CashOutRow& r) { return r.id == pending[0].id; });
    ASSERT_NE(it, decided.end());
    EXPECT_EQ(it->status, CashOutStatus::Approved);
    EXPECT_EQ(it->decidedBy, "Mia");
    // Only the second instance is still running, so its output is where the decision has to
    // appear.
    EXPECT_NE(instances[1]->output().find("approved by Mia"), std::string::npos) << instances[1]->output();
}

}  // namespace
}  // namespace lollan::server
