// The server killed in the middle of a stream of writes: the database opens
// clean, and everything that was answered "ok" is in it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "net/UrlText.h"
#include "server/ServerTestSupport.h"
#include "server/SqliteStore.h"

namespace lollan::server {
namespace {

using test::Backend;
using test::FreshDatabase;
using test::ServerProcess;

// Sixteen client threads send writes to a server process until it is killed, and each notes the
// ids that were answered "ok". The database is then opened by a second server process, and
// afterwards directly, to look for those ids. The check runs one way: an answered id must be
// stored, while a stored id may lack an answer. The threads share the answered set under a mutex
// and two atomics, the count of answers and the stop flag.
class CrashTest : public ::testing::TestWithParam<Backend> {};

TEST_P(CrashTest, EveryAnsweredWriteSurvivesAKillMidBatch) {
    SKIP_WITHOUT_BACKEND(GetParam());
    FreshDatabase db(GetParam());
    if (db.address().empty()) return;
    auto server = std::make_unique<ServerProcess>(
        std::vector<std::string>{"--db", db.address(), "--create", "--rate-limit", "0"}, db.dir().path());
    ASSERT_TRUE(server->up()) << server->output();

    std::mutex mutex;
    std::set<std::string> answered;
    std::atomic<bool> killed{false};
    std::atomic<int> okCount{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 16; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", server->port());
            http.set_connection_timeout(2);
            // The short timeouts let a thread that is waiting on the dead server give up, so that
            // the joins below finish.
            http.set_read_timeout(2);
            // Bounded: the kill comes long before a client runs out.
            for (int i = 0; i < 5000 && !killed; ++i) {
                // Client and step number make each id unique, so a stored row can be traced to one
                // request. Odd steps sync a user and even ones send a report: crash-3-7 is a user,
                // crash-3-8 a report.
                const std::string id = "crash-" + std::to_string(c) + "-" + std::to_string(i);
                const std::string path =
                    i % 2
                        ? "/GameUser/addUpdateUser?basedata=" +
                              lollan::percentEncode(
                                  R"({"userId":")" + id +
                                  R"(","userName":"n","hp":1,"diamond":2,"cash":0.5,"signNum":3,"timeNum":4,"vip":"","moveAd":""})")
                        : "/GameReport/addUpdateReport?report=" +
                              lollan::percentEncode(R"({"userId":")" + id +
                                                    R"(","contactInfo":"c","report":"r","title":"t"})");
                auto res = http.Get(path.c_str());
                // An id counts only once its "ok" has arrived; a request cut off by the kill may
                // or may not have been stored.
                if (res && res->status == 200 && res->body == "ok") {
                    std::lock_guard lock(mutex);
                    answered.insert(id);
                    ++okCount;
                }
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (okCount < 400 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_GE(okCount.load(), 400) << server->output();
    // The kill comes before the stop flag is set, so the clients are still writing when the
    // process dies. SIGKILL cannot be caught, which leaves the server no chance to flush or close.
    const int status = server->kill(SIGKILL);
    killed = true;
    for (auto& t : clients) t.join();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // Reopen through a fresh server process, as an operator restarting it would.
    server = std::make_unique<ServerProcess>(std::vector<std::string>{"--db", db.address()}, db.dir().path());
    ASSERT_TRUE(server->up()) << server->output();
    server->kill(SIGTERM);

    if (GetParam() == Backend::Sqlite) {
        SqliteStore sqlite(db.address(), {});
        EXPECT_EQ(sqlite.integrityCheck(), "ok");
    }
    const auto store = db.open();
    std::set<std::string> stored;
    // The limit is far above the 80000 ids that 16 clients with 5000 steps could send, so the
    // lists are not cut short.
    for (const auto& r : store->reports(false, "", 1000000)) stored.insert(r.report.userId);
    for (const auto& u : store->findUsers("", 1000000)) stored.insert(u.sync.userId);
    std::size_t missing = 0;
    for (const auto& id : answered)
        if (!stored.count(id)) ++missing;
    EXPECT_EQ(missing, 0u) << "of " << answered.size() << " answered ok";
    // More may be stored than answered: a write can be committed just before the kill, its reply
    // lost.
    EXPECT_GE(stored.size(), answered.size());
}

INSTANTIATE_TEST_SUITE_P(Backends, CrashTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), test::backendName);

}  // namespace
}  // namespace lollan::server
