// Databases that are not what they seem: the server refuses them at start and
// says why, instead of starting empty or failing writes later.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "server/ServerTestSupport.h"

namespace lollan::server {
namespace {

using test::ServerProcess;

// A SQLite file whose pages were overwritten in the middle, as a bad disk or a
// stray write would leave it.
void writeDamagedDatabase(const std::filesystem::path& path) {
    {
        // The inner scope closes the store before the file is touched. SQLite then moves its
        // write-ahead log into the main file, so the size and the bytes on disk are the full
        // database.
        auto store = openStore(path.string());
        UserSync u;
        u.userName = "Player with a name long enough to fill pages";
        for (int i = 0; i < 400; ++i) {
            u.userId = "damaged-" + std::to_string(i);
            store->syncUser(u, 1798070400);
        }
    }
    // The overwritten range ends at 16 KiB, so this makes sure that it lies well inside the file.
    ASSERT_GT(std::filesystem::file_size(path), 40u * 1024);
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // Starting at 8 KiB leaves the file header intact, so the file still looks like a SQLite
    // database. Opening with in and out keeps the rest of the content and the size.
    f.seekp(8 * 1024);
    const std::string garbage(8 * 1024, '\x5a');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

// A server that refused to start was already reaped by the ServerProcess constructor, so kill()
// sends nothing and returns the stored status. A server still running dies by the signal, which is
// no normal exit and gives -1.
int exitCode(ServerProcess& server) {
    const int status = server.kill(SIGKILL);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StoreOpeningTest, ADatabaseThatIsNotThereOrNotWholeIsRefusedUnlessCreateAsksForANewOne) {
    lollan::testing::TempDir dir("server-open");
    dir.write("empty.db", "");
    writeDamagedDatabase(dir / "damaged.db");
    // createHelps tells whether the second run, with --create, must come up. It is false for the
    // damaged file, which --create must not replace with a new database.
    const struct {
        const char* what;
        std::string db;
        const char* says;
        bool createHelps;
    } cases[] = {
        {"a folder that does not exist", (dir / "no-such-folder" / "server.db").string(), "no folder", true},
        {"a file that does not exist", (dir / "missing.db").string(), "no database at", true},
        {"a zero-length file", (dir / "empty.db").string(), "is empty, not a database", true},
        {"a damaged file", (dir / "damaged.db").string(), "is damaged", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The run without --create goes first, because the second one makes the database whose
        // absence is tested here.
        ServerProcess refused({"--db", c.db}, dir.path());
        EXPECT_FALSE(refused.up());
        EXPECT_NE(refused.output().find(c.says), std::string::npos) << refused.output();
        EXPECT_NE(exitCode(refused), 0);
        if (c.createHelps) {
            // A refused start may leave nothing behind but the empty file that was there before.
            // The existence test comes first because file_size throws for a missing path.
            EXPECT_FALSE(std::filesystem::exists(c.db) && std::filesystem::file_size(c.db) > 0);
        }

        ServerProcess created({"--db", c.db, "--create"}, dir.path());
        EXPECT_EQ(created.up(), c.createHelps) << created.output();
    }
    // Once made, the database opens without --create.
    ServerProcess again({"--db", (dir / "missing.db").string()}, dir.path());
    // The server that made this file was killed with SIGKILL at the end of its loop turn, so the
    // new database must also open after an abrupt end.
    EXPECT_TRUE(again.up()) << again.output();
}

TEST(StoreOpeningTest, APostgresqlThatNeverAnswersStopsTheStartWithinItsTimeout) {
    // A port that takes connections (the kernel completes them) and never says a word.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind picks a free one, and getsockname below reads it back for the
    // address.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "postgresql://lollan@127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/lollan";

    lollan::testing::TempDir dir("server-open-pg");
    // The two seconds are far below the 20 that ServerProcess waits. If the timeout were ignored,
    // up() would still be false, but the messages checked below would be missing from the log.
    ServerProcess server({"--db", url, "--connect-timeout", "2"}, dir.path());
    EXPECT_FALSE(server.up());
    EXPECT_NE(server.output().find("cannot connect"), std::string::npos) << server.output();
    EXPECT_NE(server.output().find("timeout"), std::string::npos) << server.output();
    EXPECT_NE(exitCode(server), 0);
    ::close(listener);
}

}  // namespace
}  // namespace lollan::server
