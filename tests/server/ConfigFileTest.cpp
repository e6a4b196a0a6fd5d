// The server's config file: read as the options it names, where --config stands.
#include "server/ConfigFile.h"

#include <gtest/gtest.h>

#include "server/ServerOptions.h"
#include "server/ServerTestSupport.h"

namespace lollan::server {
namespace {

using test::writeBytes;

// Writes config files into a temporary directory, or takes the packaged one, and hands each to
// parseServerOptions through --config, so the file reader is tested through the command-line
// parser. Good input is checked field by field in the returned ServerOptions; bad input must throw
// std::invalid_argument. The file's settings apply at the place where --config stands, so a later
// value replaces an earlier one, while repeated trusted-proxy lines add up to a list.
TEST(ConfigFileTest, SettingsReadAsTheirOptionsAndTheCommandLineAfterItWins) {
    lollan::testing::TempDir dir("server-config");
    // The text mixes the forms a line may take: a comment, a blank line, spaces around name and
    // value, a carriage return at the end, and the bare switch create. The db value holds a second
    // = sign, so a line may be split only at its first one.
    writeBytes(dir / "server.conf",
               "# the packaged server\n"
               "host = 0.0.0.0\n"
               "  port=8090  \r\n"
               "\n"
               "db = postgresql://lollan@db.internal/lollan?sslmode=require\n"
               "create\n"
               "console-token-file = /etc/lollan-words-server/console-token\n"
               "session-key-file = /etc/lollan-words-server/session-key\n"
               "rate-limit = 10\n"
               "trusted-proxy = 10.0.0.2\n"
               "trusted-proxy = 10.0.0.3\n"
               "log-format = json\n");
    const auto file = (dir / "server.conf").string();

    const ServerOptions o = parseServerOptions({"--config", file});
    EXPECT_EQ(o.http.host, "0.0.0.0");
    EXPECT_EQ(o.http.port, 8090);
    EXPECT_EQ(o.db, "postgresql://lollan@db.internal/lollan?sslmode=require");
    EXPECT_TRUE(o.opening.create);
    EXPECT_EQ(o.consoleTokenFile, "/etc/lollan-words-server/console-token");
    EXPECT_EQ(o.sessionKeyFile, "/etc/lollan-words-server/session-key");
    EXPECT_EQ(o.http.ratePerSecond, 10);
    EXPECT_EQ(o.http.rateBurst, 50);
    EXPECT_EQ(o.http.trustedProxies, (std::vector<std::string>{"10.0.0.2", "10.0.0.3"}));
    EXPECT_EQ(o.http.logFormat, LogFormat::Json);

    const ServerOptions later = parseServerOptions({"--port", "1", "--config", file, "--port", "9000"});
    EXPECT_EQ(later.http.port, 9000);
    const ServerOptions earlier = parseServerOptions({"--port", "1", "--config", file});
    EXPECT_EQ(earlier.http.port, 8090);
}

TEST(ConfigFileTest, ALineThatIsNoSettingOrAFileThatIsNotThereStopsTheStart) {
    lollan::testing::TempDir dir("server-config-bad");
    // The first four rows fail in the file reader, which names the file and a line number that
    // counts comment lines too, hence 2 after "# fine". The config row keeps one file from naming
    // another. The last three are well-formed lines, so they fail with the option's own message.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"port 8088\n", "server.conf:1: expected name = value"},
        {"# fine\n= 8088\n", "server.conf:2: expected name = value"},
        {"Port = 8088\n", "server.conf:1: expected name = value"},
        {"config = other.conf\n", "server.conf:1: expected name = value"},
        {"port = 99999\n", "--port needs a number"},
        {"colour = blue\n", "unknown option --colour"},
        {"log-format = xml\n", "--log-format is text or json"},
    };
    for (const auto& c : cases) {
        writeBytes(dir / "server.conf", c.text);
        try {
            parseServerOptions({"--config", (dir / "server.conf").string()});
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(parseServerOptions({"--config", (dir / "missing.conf").string()}), std::invalid_argument);
    EXPECT_THROW(parseServerOptions({"--config"}), std::invalid_argument);
}

TEST(ConfigFileTest, ThePackagedConfigReadsAsTheServiceNeedsIt) {
    // Reads the real packaged file, found from the test directory's parent, so a setting changed
    // there must be changed here too.
    const auto file = std::filesystem::path(LOLLAN_TEST_DIR).parent_path() / "server/deploy/server.conf";
    const ServerOptions o = parseServerOptions({"--config", file.string()});
    EXPECT_EQ(o.http.host, "127.0.0.1");
    EXPECT_EQ(o.db, "/var/lib/lollan-words-server/server.db");
    EXPECT_TRUE(o.opening.create);
    EXPECT_EQ(o.consoleTokenFile, "/etc/lollan-words-server/console-token");
    EXPECT_EQ(o.sessionKeyFile, "/etc/lollan-words-server/session-key");
    EXPECT_EQ(o.http.logFormat, LogFormat::Json);
    EXPECT_TRUE(o.http.trustedProxies.empty());
}

}  // namespace
}  // namespace lollan::server
