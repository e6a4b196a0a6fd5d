// The server's log as JSON: one object a line, the same messages, no player text.
#include "server/ServerLog.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <set>

#include "net/UrlText.h"
#include "server/ServerTestSupport.h"

namespace lollan::server {
namespace {

using test::ServerProcess;

// Checks the JSON log twice: one line built directly and compared byte for byte, then the output
// of the real binary, read line by line after it has served one good and one bad request and been
// stopped.
TEST(ServerLogTest, AJsonLineHoldsTheEventItsMessageAndFieldsWhateverTheyContain) {
    // The clock is passed in as seconds since 1970, which makes the time in the line predictable.
    const ServerLog log(LogFormat::Json, [] { return 1798070400LL; });
    // The line break must come out as a backslash and an n, or one event would cover two lines.
    // The byte 0xff is not valid UTF-8 and becomes the replacement character U+FFFD, the three
    // bytes spelled out below.
    EXPECT_EQ(log.jsonLine("error", "storage_failed", "storage failed on /x: disk \"full\"\nagain",
                           {{"path", "/x"}, {"error", std::string("bad \xff byte")}}),
              R"({"time":"2026-12-24T00:00:00Z","level":"error","event":"storage_failed",)"
              R"("message":"storage failed on /x: disk \"full\"\nagain","path":"/x","error":"bad )"
              "\xEF\xBF\xBD"
              R"( byte"})");
}

TEST(ServerLogTest, TheBinaryLogsOneJsonObjectPerEventAndNoPlayerText) {
    lollan::testing::TempDir dir("server-json-log");
    ServerProcess server({"--db", (dir / "s.db").string(), "--create", "--log-format", "json"}, dir.path());
    ASSERT_TRUE(server.up()) << server.output();
    httplib::Client client("127.0.0.1", server.port());
    const std::string sync =
        R"({"userId":"dev-77","userName":"Secret Name","hp":15,"diamond":360,"cash":0.5,"signNum":10,"timeNum":10,"vip":"","moveAd":""})";
    ASSERT_EQ(client.Get(("/GameUser/addUpdateUser?basedata=" + lollan::percentEncode(sync)).c_str())->status, 200);
    ASSERT_EQ(client.Get("/GameReport/addUpdateReport?report=%7B")->status, 400);
    // The stop comes before the output is read, because "stopping" is one of the events expected.
    server.kill(SIGTERM);

    std::set<std::string> events;
    std::istringstream lines(server.output());
    for (std::string line; std::getline(lines, line);) {
        // With false as the last argument bad JSON gives a discarded value instead of an
        // exception, and the next check then prints the offending line.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line;
        for (const char* key : {"time", "level", "event", "message"}) EXPECT_TRUE(j[key].is_string()) << line;
        events.insert(j["event"].get<std::string>());
        EXPECT_EQ(line.find("Secret Name"), std::string::npos) << line;
    }
    // An exact match: the two requests add no events of their own, and a new event at start or
    // stop has to be listed here.
    EXPECT_EQ(events, (std::set<std::string>{"console_off", "storing", "listening", "stopping"}));
}

}  // namespace
}  // namespace lollan::server
