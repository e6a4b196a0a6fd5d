// Backups on the game server: both stores keep the newest under its key and refuse
// an older one; the endpoints validate strictly, answer 404 for an unknown key, and
// store nothing from a refused request.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "net/UrlText.h"
#include "server/Payloads.h"
#include "server/ServerTestSupport.h"

namespace lollan::server {
namespace {

using test::Backend;
using test::FreshDatabase;
using test::InProcessServer;

// The HTTP tests give the server a clock that stands still at this time, so savedAt can be
// compared exactly.
constexpr Seconds kNow = 1798070400;  // 2026-12-24 00:00 UTC
const std::string kKeyA(64, 'a');
// 63 zeros and a 1 make the full 64 digits, so this is a valid key like kKeyA.
const std::string kKeyB = std::string(63, '0') + "1";

// User and key are both strings, so swapping them would still compile; keep this order.
BackupSave backup(const std::string& user, const std::string& key, std::int64_t seq, const std::string& data) {
    return BackupSave{user, key, seq, data};
}

// Tests the Store interface without HTTP, so that both databases are held to the same answers.
class BackupStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_BACKEND(GetParam());
        db = std::make_unique<FreshDatabase>(GetParam());
        if (db->address().empty()) GTEST_SKIP();
        store = db->open();
    }
    // Declared first so that the store is closed before its database goes away.
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<Store> store;
};

TEST_P(BackupStoreTest, TheNewestBackupUnderAKeyIsKeptAndAnOlderOneRefused) {
    EXPECT_FALSE(store->loadBackup(kKeyA));
    EXPECT_EQ(store->saveBackup(backup("dev-a", kKeyA, 5, "AAAA"), kNow), BackupSaved::Saved);
    EXPECT_EQ(store->saveBackup(backup("dev-a", kKeyA, 7, "BBBBBBBB"), kNow + 60), BackupSaved::Saved);
    // Older, and the same seq again: neither replaces it.
    EXPECT_EQ(store->saveBackup(backup("dev-a", kKeyA, 6, "CCCC"), kNow + 120), BackupSaved::Older);
    EXPECT_EQ(store->saveBackup(backup("dev-a", kKeyA, 7, "DDDD"), kNow + 180), BackupSaved::Older);
    // Seqs are compared within one key: 1 is accepted here although kKeyA already stands at 7.
    EXPECT_EQ(store->saveBackup(backup("dev-b", kKeyB, 1, "EEEE"), kNow + 200), BackupSaved::Saved);

    // The refused saves at + 120 and + 180 may change neither the data nor the time, so the save
    // made at + 60 must still stand.
    const auto a = store->loadBackup(kKeyA);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->backup.userId, "dev-a");
    EXPECT_EQ(a->backup.seq, 7);
    EXPECT_EQ(a->backup.data, "BBBBBBBB");
    EXPECT_EQ(a->savedAt, kNow + 60);
    EXPECT_EQ(store->loadBackup(kKeyB)->backup.data, "EEEE");

    // A restored device takes the player over under the same key.
    EXPECT_EQ(store->saveBackup(backup("dev-a", kKeyA, 8, "FFFF"), kNow + 300), BackupSaved::Saved);
    EXPECT_EQ(store->loadBackup(kKeyA)->backup.seq, 8);
}

TEST_P(BackupStoreTest, ThePlayersLastBackupIsItsTimeAndSizeAndSurvivesAReopen) {
    EXPECT_FALSE(store->lastBackup("dev-a"));
    // One player saves under two keys. lastBackup goes by player, so it must report the later
    // save, with its 12 bytes at + 90.
    store->saveBackup(backup("dev-a", kKeyA, 1, std::string(400, 'Q')), kNow);
    store->saveBackup(backup("dev-a", kKeyB, 1, std::string(12, 'R')), kNow + 90);
    const auto stamp = store->lastBackup("dev-a");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->savedAt, kNow + 90);
    EXPECT_EQ(stamp->bytes, 12);
    // The first store is closed before the database is opened again, so what is read below cannot
    // come from its memory.
    store.reset();
    store = db->open();
    EXPECT_EQ(store->loadBackup(kKeyA)->backup.data, std::string(400, 'Q'));
}

INSTANTIATE_TEST_SUITE_P(Stores, BackupStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         test::backendName);

// Checks nothing itself, so that it can also build payloads the parser must refuse.
std::string savePayload(const std::string& user, const std::string& key, std::int64_t seq, const std::string& data) {
    return nlohmann::json{{"userId", user}, {"key", key}, {"seq", seq}, {"data", data}}.dump();
}

TEST(BackupPayloadTest, OnlyAWellFormedBackupIsTaken) {
    // The parser returns a variant: the backup, or a string with the reason for refusing it.
    const auto ok = parseBackupSave(savePayload("dev-a", kKeyA, 3, "QUJD"));
    ASSERT_TRUE(std::holds_alternative<BackupSave>(ok));
    EXPECT_EQ(std::get<BackupSave>(ok).seq, 3);
    // Padding is accepted at the end of the data; rows below show it refused in the middle or with
    // too many signs.
    EXPECT_TRUE(std::holds_alternative<BackupSave>(parseBackupSave(savePayload("d", kKeyA, 1, "QQ=="))));
    // Each row spoils one thing in a payload that is otherwise good, and why is part of the
    // expected message, so a refusal for another reason fails as well. The last three are written
    // by hand, because savePayload cannot add a member, quote the seq or leave it out.
    const struct {
        std::string json;
        const char* why;
    } refused[] = {
        {savePayload("dev-a", std::string(64, 'A'), 3, "QUJD"), "key is not 64 lower-case hex"},
        {savePayload("dev-a", std::string(63, 'a'), 3, "QUJD"), "key is not 64 lower-case hex"},
        {savePayload("dev-a", std::string(65, 'a'), 3, "QUJD"), "key is longer than 64"},
        {savePayload("dev-a", std::string(62, 'a') + "g0", 3, "QUJD"), "key is not 64"},
        {savePayload("dev-a", kKeyA, 0, "QUJD"), "seq is out of range"},
        {savePayload("dev-a", kKeyA, -4, "QUJD"), "seq is out of range"},
        {savePayload("dev-a", kKeyA, kMaxBackupSeq + 1, "QUJD"), "seq is out of range"},
        {savePayload("dev-a", kKeyA, 3, ""), "data is empty"},
        {savePayload("dev-a", kKeyA, 3, "QUJ"), "data is not base64"},
        {savePayload("dev-a", kKeyA, 3, "Q=JD"), "data is not base64"},
        {savePayload("dev-a", kKeyA, 3, "Q==="), "data is not base64"},
        {savePayload("dev-a", kKeyA, 3, "{\"a\"}"), "data is not base64"},
        {savePayload("dev-a", kKeyA, 3, std::string(TextLimits::backupData + 4, 'Q')), "data is longer"},
        {savePayload("", kKeyA, 3, "QUJD"), "userId is empty"},
        {R"({"userId":"d","key":")" + kKeyA + R"(","seq":1,"data":"QUJD","phrase":"x"})", "unexpected member"},
        {R"({"userId":"d","key":")" + kKeyA + R"(","seq":"1","data":"QUJD"})", "seq must be a whole number"},
        {R"({"userId":"d","key":")" + kKeyA + R"(","data":"QUJD"})", "missing seq"},
    };
    for (const auto& r : refused) {
        // Cut short because one row carries data beyond the size limit.
        SCOPED_TRACE(r.json.substr(0, 120));
        const auto parsed = parseBackupSave(r.json);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_NE(std::get<std::string>(parsed).find(r.why), std::string::npos) << std::get<std::string>(parsed);
    }
    EXPECT_TRUE(std::holds_alternative<BackupRestore>(parseBackupRestore("{\"key\":\"" + kKeyA + "\"}")));
    // A restore request may hold the key and nothing else, and words in place of the key are
    // refused.
    EXPECT_TRUE(std::holds_alternative<std::string>(parseBackupRestore("{\"key\":\"" + kKeyA + "\",\"seq\":1}")));
    EXPECT_TRUE(std::holds_alternative<std::string>(parseBackupRestore("{\"key\":\"phrase words\"}")));
}

// Sends real HTTP requests to a server in this process, and looks into the same store directly to
// see what they left behind.
class BackupHttpTest : public ::testing::Test {
protected:
    // Each test calls this before get(), since server and client are null until then. The port is
    // read after the server has started.
    void start(ServerConfig config = {}) {
        server = std::make_unique<InProcessServer>(*store, config, [] { return kNow; });
        server->start();
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    }
    // A request that got no answer gives an empty Result, so callers check it before they read the
    // status.
    httplib::Result get(const std::string& path) { return client->Get(path.c_str()); }
    static std::string save(const std::string& json) {
        // The JSON travels in the query string, where a bare + from base64 would be read as a
        // space and an & would start a new parameter.
        return "/GameUser/saveBackup?backup=" + lollan::percentEncode(json);
    }
    static std::string load(const std::string& key) {
        return "/GameUser/loadBackup?restore=" + lollan::percentEncode("{\"key\":\"" + key + "\"}");
    }

    // The order matters at the end of a test: members are destroyed from the last to the first, so
    // the server stops before the store it uses, and the folder goes last.
    lollan::testing::TempDir dir{"server-backup"};
    std::unique_ptr<Store> store = openStore((dir / "s.db").string());
    std::unique_ptr<InProcessServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(BackupHttpTest, SaveThenLoadAnswersTheNewestAndRefusesAnOlderSave) {
    start();
    auto saved = get(save(savePayload("dev-a", kKeyA, 4, "QUJDRA==")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);
    EXPECT_EQ(saved->body, "ok");

    // This payload is valid in itself, so the 409 comes from comparing seqs and not from the
    // parser.
    auto older = get(save(savePayload("dev-a", kKeyA, 3, "WFhYWA==")));
    ASSERT_TRUE(older);
    EXPECT_EQ(older->status, 409);
    EXPECT_NE(older->body.find("newer backup"), std::string::npos);

    auto loaded = get(load(kKeyA));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->status, 200);
    const auto answer = nlohmann::json::parse(loaded->body);
    // The whole object is compared, so an extra member in the answer would fail too.
    EXPECT_EQ(answer, (nlohmann::json{{"userId", "dev-a"}, {"seq", 4}, {"data", "QUJDRA=="}, {"savedAt", kNow}}));

    auto unknown = get(load(kKeyB));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
}

TEST_F(BackupHttpTest, ARefusedOrOversizedRequestStoresNothing) {
    start();
    // The first three saves have the parameter missing, given twice or under another name; the
    // next two have bad contents, and the last row sends a lone opening brace.
    const struct {
        std::string path;
        int status;
    } refused[] = {
        {"/GameUser/saveBackup", 400},
        {save(savePayload("dev-a", kKeyA, 1, "QUJD")) + "&backup=x", 400},
        {"/GameUser/saveBackup?basedata=" + lollan::percentEncode(savePayload("dev-a", kKeyA, 1, "QUJD")), 400},
        {save(savePayload("dev-a", "not-a-key", 1, "QUJD")), 400},
        {save(savePayload("dev-a", kKeyA, 1, "not base64!")), 400},
        {"/GameUser/loadBackup?restore=%7B", 400},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path.substr(0, 100));
        auto res = get(r.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, r.status);
    }
    // A 16 MB query, far past the request line's bound: refused before it is read
    // (the server may close while the rest is still on its way).
    const std::string huge = "GET " + save(savePayload("dev-a", kKeyA, 1, std::string(16 << 20, 'Q'))) +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // A raw socket lets the test go on to read the answer even when sending was cut short.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(server->port()));
    inet_pton(AF_INET, "127.0.0.1", &peer.sin_addr);
    // Three seconds for each blocked send or receive, so a silent server cannot hang the test.
    timeval tv{3, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer), 0);
    // send may take only part of the text, so the loop goes on from what has been sent. An error
    // or a timeout just ends it, as the server is allowed to close early.
    for (std::size_t sent = 0; sent < huge.size();) {
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and end the
        // whole test program.
        const ssize_t n = ::send(fd, huge.data() + sent, huge.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    // One byte less than the buffer is read, so the text stays zero-terminated.
    char head[64] = {};
    const ssize_t got = ::recv(fd, head, sizeof head - 1, 0);
    ::close(fd);
    // No answer is accepted too, since a reset can discard it. 414 stands for a URI that is too
    // long, 431 for header fields that are too large.
    if (got > 0) {
        const std::string answer(head);
        EXPECT_TRUE(answer.rfind("HTTP/1.1 414", 0) == 0 || answer.rfind("HTTP/1.1 431", 0) == 0) << answer;
    }
    // Whatever came back above, neither the key nor the player may have a backup.
    EXPECT_FALSE(store->loadBackup(kKeyA));
    EXPECT_FALSE(store->lastBackup("dev-a"));
}

TEST_F(BackupHttpTest, AThousandWrongKeysFromOneAddressAreSlowedByTheRateLimit) {
    // After a burst of 20, one request a second is let through, far fewer than the loop sends.
    ServerConfig config;
    config.ratePerSecond = 1;
    config.rateBurst = 20;
    start(config);
    // Saved directly in the store, so it uses up none of the burst.
    ASSERT_EQ(store->saveBackup(backup("dev-a", kKeyA, 1, "QUJD"), kNow), BackupSaved::Saved);
    int notFound = 0, limited = 0, other = 0;
    for (int i = 0; i < 1000; ++i) {
        char key[65];
        // Zero-padded hex of 2 to 1001 gives well-formed keys that are not stored, so a request
        // let through ends in 404 and not 400.
        std::snprintf(key, sizeof key, "%064x", i + 2);
        auto res = get(load(key));
        // A request without any answer lands in other, which must stay at 0.
        if (res && res->status == 404) ++notFound;
        else if (res && res->status == 429) ++limited;
        else ++other;
    }
    EXPECT_EQ(other, 0);
    // The burst and what refills while the loop runs answer; the rest wait.
    EXPECT_GE(notFound, 20);
    // More than 900 refusals leave room for at most 99 other answers: the burst of 20 and 79
    // refilled at one a second, enough for a slow machine.
    EXPECT_GT(limited, 900);
    EXPECT_EQ(store->loadBackup(kKeyA)->backup.seq, 1);
}

}  // namespace
}  // namespace lollan::server
