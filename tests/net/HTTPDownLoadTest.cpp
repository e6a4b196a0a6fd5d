/*
 * Checks downloads that write to a local file and continue from what is already there. A download
 * asks for the size with HEAD, then requests the missing bytes, while a worker does the transfer
 * and the network's update() delivers the final report and frees the single download slot. The
 * tests therefore wait for the worker first and run update() second, which finish() does for them.
 * One fixture talks to a loopback server; the tests for unusual servers use scripted clients
 * instead.
 */
#include "net/HTTPDownLoad.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <tuple>

#include "net/NetTestSupport.h"
#include "net/NetworkManager.h"
#include "platform/core/Log.h"
#include "platform/desktop/http/CurlHttpClient.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

using test::Collector;
using test::Gate;
using test::kPrompt;
using test::LoopbackServer;
using namespace std::chrono_literals;

// The pattern repeats every 251 bytes, and 1000 is no multiple of that, so a piece written at the
// wrong offset changes the content. It also contains zero bytes and line feeds, which text
// handling could damage.
const std::string kContent = [] {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<char>((i * 7) % 251));
    return bytes;
}();

// Holds the arguments of one callback. In these tests status 1 means complete, 0 stopped by
// Close() and -1 failed, with the reason in error.
struct Report {
    int status;
    float progress;
    std::string error;
};

// Binary mode keeps line feeds from being translated on platforms that do so. A file that cannot
// be opened reads as empty.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes are in the file before a download looks at its length.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class DownloadFixture : public ::testing::Test {
protected:
    // Runs the status step the way the frame loop does, once the worker is done.
    Report finish(NetworkManager& network, HTTPDownLoad& download) {
        EXPECT_TRUE(download.WaitFinished(kPrompt));
        // No test expects status 99, so a download that reports nothing fails the caller's
        // comparison.
        Report last{99, 0.0f, {}};
        network.update();
        // Only the newest report matters: progress reports may come before it, and the collector
        // keeps those of earlier downloads in the same test.
        for (const Report& r : reports.values()) last = r;
        // The update above must also have freed the slot, or the next download of the test would
        // be refused.
        EXPECT_FALSE(network.downloadSlotTaken());
        return last;
    }

    // The callback refers to the fixture. The collector belongs to the base class, so it outlives
    // the network member of the derived fixture.
    NetworkManager::DownloadCallback recorder() {
        return [this](int status, float progress, const std::string& error) {
            reports.push({status, progress, error});
        };
    }

    lollan::testing::TempDir dir{"download"};
    Collector<Report> reports;
};

class HTTPDownLoadTest : public DownloadFixture {
protected:
    void SetUp() override {
        auto& http = server.http();
        http.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kContent, "application/octet-stream");
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // No Content-Length: the size cannot be known.
        http.Get("/unsized", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again until done(): the first call writes the whole content,
            // the second ends the answer.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) sink.write(kContent.data(), kContent.size());
                else sink.done();
                return true;
            });
        });
        // Sends the first 1000 bytes, then holds the rest until the gate opens.
        http.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            // Because the size is given, it is announced to the client, and offset counts from the
            // start of the whole file even when a range was asked for.
            res.set_content_provider(kContent.size(), "application/octet-stream",
                                     [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset < 1000) {
                                             // Stops exactly at byte 1000, however much the server
                                             // asks for: offset 0 with length 3000 writes 1000
                                             // bytes, and the next call reaches the gate.
                                             const size_t n = std::min<size_t>(length, 1000 - offset);
                                             sink.write(kContent.data() + offset, n);
                                             return true;
                                         }
                                         // The wait has a time limit, so the handler ends even if
                                         // the gate stays closed.
                                         held.waitOpen(kPrompt);
                                         sink.write(kContent.data() + offset, length);
                                         return true;
                                     });
        });
        server.start();
    }
    // Releases a handler that may still be waiting, so the server can shut down without sitting
    // out the time limit.
    void TearDown() override { held.open(); }

    // Leaves out the HEAD requests, so the count and the ranges are those of body requests.
    std::vector<test::SeenRequest> getRequests() {
        std::vector<test::SeenRequest> gets;
        for (const auto& r : server.requests().values())
            if (r.method == "GET") gets.push_back(r);
        return gets;
    }

    // Declared before the server, whose handlers use it, and so destroyed after it.
    Gate held;
    LoopbackServer server;  // outlived by the client, so no kept-alive connection holds it
    std::shared_ptr<HttpClient> client = std::make_shared<CurlHttpClient>();
    NetworkManager network{client};
};

TEST_F(HTTPDownLoadTest, ContinuesFromTheLocalFileLength) {
    const struct {
        // No file, a partial file and a complete one. A complete file needs no body request.
        std::size_t alreadyThere;
        const char* range;  // of the body request; null: no body request at all
    } cases[] = {{0, "bytes=0-"}, {1000, "bytes=1000-"}, {3000, nullptr}};
    // The server's list grows over all cases, so the number of body requests is carried along: 1
    // after the first case, 2 after the second and still 2 after the third.
    int served = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alreadyThere);
        const auto path = dir / ("file" + std::to_string(c.alreadyThere));
        if (c.alreadyThere > 0) writeFile(path, kContent.substr(0, c.alreadyThere));
        LogCapture log;
        auto download = network.DownLoadFile(server.url("/file"), path.string(), recorder());
        ASSERT_NE(download, nullptr);
        const Report last = finish(network, *download);
        EXPECT_EQ(last.status, 1);
        EXPECT_EQ(last.progress, 1.0f);
        EXPECT_EQ(last.error, "");
        // The whole size, even when only the last 2000 bytes were fetched.
        EXPECT_EQ(download->TotalLength(), 3000);
        EXPECT_TRUE(log.contains("fileLen:3000"));
        EXPECT_EQ(readFile(path), kContent);
        const auto gets = getRequests();
        if (c.range) {
            ASSERT_EQ(gets.size(), static_cast<std::size_t>(++served));
            EXPECT_EQ(gets.back().range, c.range);
        } else {
            EXPECT_EQ(gets.size(), static_cast<std::size_t>(served));
        }
    }
}

TEST_F(HTTPDownLoadTest, SecondDownloadIsRefusedWhileTheSlotIsTaken) {
    // The slot stays taken until update() runs. The second call is thus refused even if the first
    // worker has already finished, and the test does not depend on timing.
    auto first = network.DownLoadFile(server.url("/file"), (dir / "a").string(), recorder());
    ASSERT_NE(first, nullptr);
    Collector<Report> refused;
    auto second =
        network.DownLoadFile(server.url("/file"), (dir / "b").string(), [&](int s, float p, const std::string& e) {
            refused.push({s, p, e});
        });
    EXPECT_EQ(second, nullptr);
    ASSERT_EQ(refused.values().size(), 1u);  // answered at once, on this thread
    EXPECT_EQ(refused.values()[0].status, -1);
    EXPECT_EQ(refused.values()[0].progress, 0.0f);
    EXPECT_EQ(refused.values()[0].error, "其他文件正在下载");

    EXPECT_EQ(finish(network, *first).status, 1);
    // The slot freed itself: the next download starts.
    auto third = network.DownLoadFile(server.url("/file"), (dir / "b").string(), recorder());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(finish(network, *third).status, 1);
    EXPECT_EQ(readFile(dir / "b"), kContent);
}

TEST_F(HTTPDownLoadTest, ClosedDownloadLeavesAPartialFileTheNextOneContinues) {
    const auto path = dir / "held";
    auto download = network.DownLoadFile(server.url("/held"), path.string(), recorder());
    ASSERT_NE(download, nullptr);
    ASSERT_TRUE(server.requests().waitFor(2));  // HEAD, then the body request
    // Closed while the server still holds back the rest, so the file cannot become complete before
    // the stop is noticed.
    download->Close();
    held.open();
    const Report stopped = finish(network, *download);
    EXPECT_EQ(stopped.status, 0);
    EXPECT_EQ(download->Status(), 0);
    // Between 0 and 1000 bytes may have reached the file, depending on when the stop took effect.
    // The length is read from disk for that reason, and the resumed range is checked against it.
    const std::size_t partial = readFile(path).size();
    EXPECT_LT(partial, kContent.size());

    // The gate is open by now, so this download gets the remaining bytes without waiting.
    auto resumed = network.DownLoadFile(server.url("/held"), path.string(), recorder());
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(finish(network, *resumed).status, 1);
    EXPECT_EQ(readFile(path), kContent);
    EXPECT_EQ(getRequests().back().range, "bytes=" + std::to_string(partial) + "-");
}

TEST_F(HTTPDownLoadTest, ShutdownStopsARunningDownload) {
    auto owned = std::make_unique<NetworkManager>(client);
    // A weak pointer does not keep the download alive, so its expiry after the reset proves that
    // nothing else still owned it.
    std::weak_ptr<HTTPDownLoad> download = owned->DownLoadFile(server.url("/held"), (dir / "f").string(), recorder());
    ASSERT_FALSE(download.expired());
    // Once the body request has arrived, the worker is in the middle of a transfer that the server
    // is holding.
    ASSERT_TRUE(server.requests().waitFor(2));
    owned.reset();  // closes the download and waits for its worker, held server or not
    EXPECT_TRUE(download.expired());
    EXPECT_LT(std::filesystem::file_size(dir / "f"), kContent.size());
}

TEST_F(HTTPDownLoadTest, FailuresEndWithStatusMinusOneAndAReason) {
    const std::string unreachable = "http://127.0.0.1:" + std::to_string(test::unusedPort()) + "/file";
    // An error status, a missing size and a refused connection: three different places to fail,
    // with one way of reporting it.
    const std::string urls[] = {server.url("/missing"), server.url("/unsized"), unreachable};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        auto download = network.DownLoadFile(url, (dir / "f").string(), recorder());
        ASSERT_NE(download, nullptr);
        const Report last = finish(network, *download);
        EXPECT_EQ(last.status, -1);
        EXPECT_FALSE(last.error.empty());
        // The reason can be read from the download object as well as from the callback.
        EXPECT_EQ(download->Error(), last.error);
    }
}

// The parent directories do not exist and are not created. The call still returns a download; the
// failure comes through its report.
TEST_F(HTTPDownLoadTest, UnwritablePathFails) {
    auto download = network.DownLoadFile(server.url("/file"), (dir / "no" / "such" / "f").string(), recorder());
    ASSERT_NE(download, nullptr);
    const Report last = finish(network, *download);
    EXPECT_EQ(last.status, -1);
    EXPECT_NE(last.error.find("cannot open"), std::string::npos) << last.error;
}

// A server that ignores byte ranges and always sends the whole file with 200.
class WholeFileClient final : public HttpClient {
public:
    // The HEAD answer carries only the size and runs no handler. For the body, a handler that
    // returns false ends the exchange as stopped, which is a different outcome from a failure.
    HttpOutcome perform(const HttpTransfer& t) override {
        HttpOutcome out{HttpOutcome::Kind::Completed, 200, static_cast<std::int64_t>(kContent.size()), {}};
        if (t.method == "HEAD") return out;
        if (t.onResponse && !t.onResponse(200, out.contentLength)) return stopped();
        for (std::size_t at = 0; at < kContent.size(); at += 4096) {
            const auto piece = std::string_view(kContent).substr(at, 4096);
            if (!t.onBody(piece)) return stopped();
        }
        return out;
    }
    // Downloads use the blocking perform() on their worker, so a call here fails the test.
    void start(HttpTransfer, Completion) override { ADD_FAILURE() << "not used"; }

private:
    static HttpOutcome stopped() { return {HttpOutcome::Kind::Stopped, 200, -1, {}}; }
};

TEST_F(DownloadFixture, ServerIgnoringTheRangeRewritesTheFileWhole) {
    NetworkManager network(std::make_shared<WholeFileClient>());
    const auto path = dir / "f";
    // The 1000 bytes on disk make the download ask for a range. A 200 means that the whole file
    // follows; appending it would give 4000 bytes.
    writeFile(path, kContent.substr(0, 1000));
    auto download = network.DownLoadFile("http://example.invalid/f", path.string(), recorder());
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(finish(network, *download).status, 1);
    EXPECT_EQ(readFile(path), kContent);
}

// Announces a size in its HEAD answer and then sends `sent` bytes.
class AnnouncingClient final : public HttpClient {
public:
    // The two sizes are independent, so the client can send more than it announced, or nothing.
    AnnouncingClient(std::int64_t announced, std::size_t sent) : announced_(announced), sent_(sent) {}
    HttpOutcome perform(const HttpTransfer& t) override {
        HttpOutcome out{HttpOutcome::Kind::Completed, 200, announced_, {}};
        if (t.method == "HEAD") return out;
        // Counted on the download's worker and read on the test's thread, hence atomic.
        ++bodyRequests;
        if (t.onResponse && !t.onResponse(200, announced_)) return {HttpOutcome::Kind::Stopped, 200, -1, {}};
        const std::string piece(1000, 'z');
        for (std::size_t at = 0; at < sent_; at += piece.size()) {
            try {
                // The last piece is cut to what remains, so exactly sent_ bytes are offered unless
                // the handler stops earlier.
                if (!t.onBody(std::string_view(piece).substr(0, std::min(piece.size(), sent_ - at)))) break;
            } catch (const std::exception& e) {
                // An exception from the body handler becomes a failed exchange with its message as
                // the reason.
                return {HttpOutcome::Kind::Failed, 200, -1, e.what()};
            }
        }
        return out;
    }
    void start(HttpTransfer, Completion) override { ADD_FAILURE() << "not used"; }
    std::atomic<int> bodyRequests{0};

private:
    std::int64_t announced_;
    std::size_t sent_;
};

TEST_F(DownloadFixture, SizesPastTheLimitTheDiskOrTheAnnouncementFailTheDownload) {
    // The shift needs a 64-bit operand: 4 GiB is 4294967296, more than a 32-bit integer holds.
    const std::int64_t fourGiB = 4LL << 30;
    struct Case {
        const char* what;
        std::int64_t announced;
        std::size_t sent;
        // The second case raises the limit to the maximum, so that the announced 2^62 bytes pass
        // it and only the check of free disk space can refuse them.
        std::int64_t limit;
        const char* reason;
        bool bodyAsked;
    } cases[] = {
        {"4 GiB announced", fourGiB, 0, HTTPDownLoad::kDefaultMaxBytes, "more than the download limit", false},
        {"more than the disk holds", 1LL << 62, 0, std::numeric_limits<std::int64_t>::max(), "do not fit", false},
        {"more sent than announced", 3000, 6000, HTTPDownLoad::kDefaultMaxBytes, "more than the 3000 bytes", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto client = std::make_shared<AnnouncingClient>(c.announced, c.sent);
        NetworkManager network(client);
        network.setDownloadLimit(c.limit);
        auto download = network.DownLoadFile("http://example.invalid/f", (dir / "f").string(), recorder());
        ASSERT_NE(download, nullptr);
        const Report last = finish(network, *download);
        EXPECT_EQ(last.status, -1);
        EXPECT_NE(last.error.find(c.reason), std::string::npos) << last.error;
        // The first two cases fail on the size from HEAD, before any body is requested. The third
        // fails while the body is arriving.
        EXPECT_EQ(client->bodyRequests.load() > 0, c.bodyAsked);
        // The file must exist even after an early refusal, since file_size throws for a missing
        // one. In the third case nothing past the announced 3000 bytes may have been written.
        EXPECT_LE(std::filesystem::file_size(dir / "f"), 3000u);
        // All cases use one path; a leftover file would make the next download continue from its
        // length.
        std::filesystem::remove(dir / "f");
    }
}

}  // namespace
}  // namespace lollan
