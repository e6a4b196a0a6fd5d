// The server's command line.
#include "server/ServerOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "server/ServerTestSupport.h"

namespace lollan::server {
namespace {

// Tests the command line at two levels. The first test hands argument lists to parseServerOptions
// and reads the returned struct, or expects std::invalid_argument. The second starts the real
// binary through ServerProcess and judges it by its log, since a process that exits before it
// listens has up() false.
TEST(ServerOptionsTest, DefaultsFlagsAndRefusals) {
    // The default database path is built from this variable, so it is set before the parse.
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    const ServerOptions d = parseServerOptions({});
    EXPECT_EQ(d.http.host, "127.0.0.1");
    EXPECT_EQ(d.http.port, 8088);
    EXPECT_EQ(d.db, "/srv/data/lollan-words-server/server.db");
    EXPECT_FALSE(d.consoleTokenFile);
    EXPECT_FALSE(d.opening.create);
    EXPECT_TRUE(d.http.trustedProxies.empty());
    unsetenv("XDG_DATA_HOME");

    // Zero is a valid value for the port and the rate limit, while the refusals below show that a
    // thread count of 0 is not.
    const ServerOptions o =
        parseServerOptions({"--host", "0.0.0.0", "--port", "0", "--db", "postgresql://u@h/db", "--console-token-file",
                            "/etc/token", "--rate-limit", "0", "--threads", "8"});
    EXPECT_EQ(o.http.host, "0.0.0.0");
    EXPECT_EQ(o.http.port, 0);
    EXPECT_TRUE(isPostgresAddress(o.db));
    EXPECT_EQ(o.consoleTokenFile, "/etc/token");
    EXPECT_EQ(o.http.ratePerSecond, 0);
    EXPECT_EQ(o.http.threads, 8);
    EXPECT_TRUE(parseServerOptions({"--help"}).help);

    // A repeated --trusted-proxy adds to the list, in the order given and with the address spelled
    // as typed.
    const ServerOptions n =
        parseServerOptions({"--create", "--connect-timeout", "3", "--connections-per-address", "8", "--max-connections",
                            "100", "--trusted-proxy", "::ffff:10.0.0.1", "--trusted-proxy", "127.0.0.1"});
    EXPECT_TRUE(n.opening.create);
    EXPECT_EQ(n.opening.connectTimeoutSeconds, 3);
    EXPECT_EQ(n.http.connectionsPerAddress, 8u);
    EXPECT_EQ(n.http.maxConnections, 100u);
    EXPECT_EQ(n.http.trustedProxies, (std::vector<std::string>{"::ffff:10.0.0.1", "127.0.0.1"}));

    // Only the first list names its type, and the others take theirs from it. 70000 is above the
    // highest port, 65535, and 80x has a number followed by a stray letter. A proxy must be a
    // whole numeric address, so a host name and 10.0.0 both fail.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--port", "70000"},
                                                {"--port", "80x"},
                                                {"--port"},
                                                {"--db", ""},
                                                {"--threads", "0"},
                                                {"--verbose"},
                                                {"--trusted-proxy", "proxy.local"},
                                                {"--trusted-proxy", "10.0.0"},
                                                {"--connect-timeout", "0"},
                                                {"--max-connections", "0"}}) {
        EXPECT_THROW(parseServerOptions(bad), std::invalid_argument) << bad[0];
    }
}

TEST(ServerOptionsTest, TheBinaryAnswersHelpAndRefusesWhatItCannotUse) {
    lollan::testing::TempDir dir("server-cli");
    const auto help = lollan::server::test::ServerProcess({"--help"}, dir.path());
    EXPECT_FALSE(help.up());
    EXPECT_NE(help.output().find("usage: lollan-server"), std::string::npos);
    // The file exists and has content, so the refusal comes from what is in it and not from a
    // missing path.
    dir.write("not-a-db", "this is no database");
    const auto bad = lollan::server::test::ServerProcess({"--db", (dir / "not-a-db").string()}, dir.path());
    EXPECT_FALSE(bad.up());
    EXPECT_NE(bad.output().find("lollan-server:"), std::string::npos) << bad.output();
}

}  // namespace
}  // namespace lollan::server
