/*
 * Checks single HTTP requests against a loopback server: what the callback receives, what is
 * logged and how failures are reported. Most tests go through NetworkManager, whose callback gets
 * the body text or nothing; two build an HTTPRequest directly to see the whole response. Callbacks
 * arrive without an update() call, so the tests wait on collectors.
 */
#include "net/HTTPRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "net/NetTestSupport.h"
#include "net/NetworkManager.h"
#include "platform/core/Log.h"
#include "platform/desktop/http/CurlHttpClient.h"

namespace lollan {
namespace {

using test::Collector;
using test::Gate;
using test::LoopbackServer;
using namespace std::chrono_literals;

using Text = std::optional<std::string>;

// Long enough to arrive in several reads, with a repeating alphabet that would show lost or
// swapped pieces.
const std::string kBigBody = [] {
    std::string body;
    for (int i = 0; i < 100000; ++i) body.push_back(static_cast<char>('a' + i % 26));
    return body;
}();

class HTTPRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& http = server.http();
        http.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        http.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        http.Get("/big",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content(kBigBody, "text/plain"); });
        // Larger than any answer of the game server: announced, and without an end.
        http.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the limit, the smallest answer that must be refused.
            res.set_content(std::string(HTTPRequest::kMaxAnswerBytes + 1, 'x'), "text/plain");
        });
        http.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // Never calls done(), so the answer ends when the client gives up and the write fails,
            // which makes the provider return false.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Longer than the five seconds a request is given, yet limited, so the handler ends
            // even if the gate is never opened.
            slowGate.waitOpen(6s);
            res.set_content("late", "text/plain");
        });
        http.Get("/together", [this](const httplib::Request&, httplib::Response& res) {
            arrived.push(1);
            // Answers only once all three requests are in at the same time.
            res.set_content(arrived.waitFor(3) ? "together" : "alone", "text/plain");
        });
        server.start();
    }

    // The server stops after the client is gone, so no kept-alive connection holds it.
    void TearDown() override { slowGate.open(); }

    // The gate and the collector are used by the handlers, so they are declared before the server
    // and destroyed after it.
    Gate slowGate;
    Collector<int> arrived;
    LoopbackServer server;
    std::shared_ptr<HttpClient> client = std::make_shared<CurlHttpClient>();
    // Held by pointer so that a test can destroy the manager early, while requests are still
    // running.
    std::unique_ptr<NetworkManager> network = std::make_unique<NetworkManager>(client);
};

TEST_F(HTTPRequestTest, CallbackGetsTheBodyOnlyForStatus200) {
    struct Case {
        const char* name;
        std::string url;
        // An empty string and no value are different results: an empty 200 gives the former, a
        // failure or another status the latter.
        Text text;
        // The log keeps the real status of a 404, while an answer that was cut off or never came
        // is logged as -1.
        int loggedCode;
    };
    const Case cases[] = {
        {"empty 200", server.url("/empty"), std::string(), 200},
        {"ok", server.url("/ok"), std::string("ok"), 200},
        {"body of many reads", server.url("/big"), kBigBody, 200},
        {"404", server.url("/missing"), std::nullopt, 404},
        {"an announced answer over 1 MiB", server.url("/huge"), std::nullopt, -1},
        {"an answer without end", server.url("/endless"), std::nullopt, -1},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(test::unusedPort()) + "/ok", std::nullopt, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Collector<Text> got;
        network->HTTPRequest(c.url, "GET", [&](const Text& text) { got.push(text); });
        ASSERT_TRUE(got.waitFor(1));
        EXPECT_EQ(got.values().at(0), c.text);
        EXPECT_TRUE(log.contains("Handle Http Request Start"));
        EXPECT_TRUE(log.contains("Handle Http Callback, code:" + std::to_string(c.loggedCode)));
    }
}

TEST_F(HTTPRequestTest, FailureReportsErrExceptionWithTheReason) {
    Collector<HTTPResponse> got;
    const std::string url = "http://127.0.0.1:" + std::to_string(test::unusedPort()) + "/";
    auto request =
        std::make_shared<HTTPRequest>(*client, url, "GET", 5000, [&](const HTTPResponse& r) { got.push(r); });
    request->Start();
    ASSERT_TRUE(got.waitFor(1));
    const HTTPResponse response = got.values().at(0);
    EXPECT_EQ(response.StatusCode(), ERR_EXCEPTION);
    // After a failure the bytes are absent, not empty, so a caller can tell it from an empty
    // answer.
    EXPECT_FALSE(response.responseBytes.has_value());
    EXPECT_FALSE(response.GetResponseText().has_value());
    EXPECT_FALSE(response.Error().empty());
}

TEST_F(HTTPRequestTest, MethodIsSentUpperCased) {
    Collector<HTTPResponse> got;
    auto request = std::make_shared<HTTPRequest>(*client, server.url("/ok"), "get", 5000,
                                                 [&](const HTTPResponse& r) { got.push(r); });
    // The method is converted when the request is built, before Start().
    EXPECT_EQ(request->method, "GET");
    request->Start();
    ASSERT_TRUE(got.waitFor(1));
    EXPECT_EQ(got.values().at(0).StatusCode(), 200);
    ASSERT_TRUE(server.requests().waitFor(1));
    EXPECT_EQ(server.requests().values().at(0).method, "GET");
}

TEST_F(HTTPRequestTest, AnswerLaterThanFiveSecondsIsAFailure) {
    LogCapture log;
    Collector<Text> got;
    network->HTTPRequest(server.url("/slow"), "GET", [&](const Text& text) { got.push(text); });
    // The wait is well beyond the five seconds, so a slow machine does not fail the test. The gate
    // stays closed until TearDown.
    ASSERT_TRUE(got.waitFor(1, 15s));
    EXPECT_EQ(got.values().at(0), std::nullopt);
    EXPECT_TRUE(log.contains("Handle Http Callback, code:-1"));
}

TEST_F(HTTPRequestTest, SeveralRequestsAreInFlightAtOnce) {
    Collector<Text> got;
    // Each handler waits until three requests have arrived. Sent one after another, the first
    // would run out of time and answer "alone".
    for (int i = 0; i < 3; ++i)
        network->HTTPRequest(server.url("/together"), "GET", [&](const Text& t) { got.push(t); });
    ASSERT_TRUE(got.waitFor(3, 15s));
    for (const Text& text : got.values()) EXPECT_EQ(text, std::string("together"));
}

TEST_F(HTTPRequestTest, ShutdownWithRequestsInFlightDropsTheirCallbacks) {
    std::atomic<int> calls{0};
    for (int i = 0; i < 3; ++i) network->HTTPRequest(server.url("/slow"), "GET", [&](const Text&) { ++calls; });
    // Makes sure that all three have reached the server, so the shutdown meets requests that are
    // really under way.
    ASSERT_TRUE(server.requests().waitFor(3));
    network.reset();
    // The count is read after the join, when no callback can still be on its way.
    client.reset();  // the last owner: joins the network thread
    EXPECT_EQ(calls.load(), 0);
}

}  // namespace
}  // namespace lollan
