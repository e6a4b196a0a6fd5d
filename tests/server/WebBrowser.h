/*
 * Starts chromedriver as a child process on a free port and steers a headless Chromium through it
 * with JSON requests over HTTP. The constructor opens one browser session, and page steps such as
 * opening an address, typing, clicking and reading text are sent under that session's id. Steps on
 * an element first look it up by CSS selector and then use the id the driver returns. Errors the
 * driver reports become non-fatal test failures, so a test goes on after them unless it asserts.
 * The destructor ends the session before it stops the driver.
 */
#pragma once
// A headless Chromium driven through chromedriver, for the console's browser tests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/GameProcess.h"
#include "net/NetTestSupport.h"

extern char** environ;

namespace lollan::server::test {

// Gathers six bits per character and emits a byte whenever eight are there. "TWE=" has the values
// 19, 22 and 4: after two characters 1238 >> 4 = 77 gives 'M', after the third 79236 >> 2 = 19809,
// whose low byte 97 gives 'a'. Padding, line breaks and other characters outside the alphabet are
// skipped.
inline std::string decodeBase64(const std::string& in) {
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
    using json = nlohmann::json;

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
        // Unlike posix_spawn, this searches PATH for the program. A failed start is kept as -1, so
        // the destructor has nothing to signal.
        if (posix_spawnp(&driver_, "chromedriver", &actions, nullptr, cargv.data(), environ) != 0) driver_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        http_ = std::make_unique<httplib::Client>("127.0.0.1", driverPort_);
        // The driver answers many commands only when the step is finished, a page load for
        // instance, so a reply can take long.
        http_->set_read_timeout(60);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Commands can be sent only once the driver is listening, so its status is polled every 50
        // ms for up to 20 seconds.
        while (std::chrono::steady_clock::now() < deadline) {
            if (auto res = http_->Get("/status"); res && res->status == 200) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The profile lies under the caller's directory, so cookies and settings come from no
        // other browser on the machine.
        json args = {"--headless",
                     "--disable-gpu",
                     "--disable-quic",
                     "--no-first-run",
                     "--disable-background-networking",
                     "--disable-component-update",
                     "--disable-sync",
                     "--window-size=1280,800",
                     "--user-data-dir=" + (dir / "profile").string()};
        // Chromium refuses to start as root with its sandbox on.
        if (geteuid() == 0) args.push_back("--no-sandbox");
        const json caps = {{"capabilities",
                            {{"alwaysMatch",
                              {{"browserName", "chrome"},
                               {"goog:chromeOptions", {{"binary", "/usr/bin/chromium"}, {"args", args}}}}}}}};
        const json answer = call("POST", "/session", caps);
        session_ = answer["value"].value("sessionId", "");
    }
    ~Browser() {
        // Ending the session makes the driver close the browser. This has to happen while the
        // driver still runs, hence before the SIGTERM.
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
        // Polls the address every 20 ms for up to ten seconds. Any address that contains part will
        // do, so the wait tells nothing if the page being left matches already.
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
        // When nothing matches, the driver's value is an object describing the error, without this
        // key, so the key is checked before it is read.
        return v.is_object() && v.contains(kElement) ? v[kElement].get<std::string>() : "";
    }
    void type(const std::string& css, const std::string& text) {
        // The text is sent as key strokes, which add to what the field already holds.
        sessionCall("POST", "/element/" + need(css) + "/value", {{"text", text}});
    }
    // The protocol wants a JSON object as the body of a POST even when there are no parameters.
    void click(const std::string& css) { sessionCall("POST", "/element/" + need(css) + "/click", json::object()); }
    std::string text(const std::string& css) {
        return sessionCall("GET", "/element/" + need(css) + "/text", nullptr)["value"].get<std::string>();
    }
    json run(const std::string& script) {
        // The script is run as the body of a function, so it needs a return statement to hand back
        // a value.
        return sessionCall("POST", "/execute/sync", {{"script", script}, {"args", json::array()}})["value"];
    }
    std::string screenshotPng() {
        return decodeBase64(sessionCall("GET", "/screenshot", nullptr)["value"].get<std::string>());
    }

private:
    // The fixed key under which the WebDriver standard returns a reference to an element.
    static constexpr const char* kElement = "element-6066-11e4-a52e-4f735466cecf";

    // A missing element is recorded as a failure that names the selector and the page, but the
    // empty id is still returned and the caller goes on.
    std::string need(const std::string& css) {
        const std::string id = find(css);
        if (id.empty()) ADD_FAILURE() << "no element " << css << " on " << url();
        return id;
    }
    json sessionCall(const char* method, const std::string& path, const json& body) {
        return call(method, "/session/" + session_ + path, body);
    }
    // The body is sent with POST only; for GET and DELETE it is ignored, and callers pass null.
    json call(const char* method, const std::string& path, const json& body) {
        httplib::Result res = std::string(method) == "GET" ? http_->Get(path.c_str())
                              : std::string(method) == "DELETE"
                                  ? http_->Delete(path.c_str())
                                  : http_->Post(path.c_str(), body.dump(), "application/json");
        // No reply at all gives an empty object and records no failure here.
        if (!res) return json::object();
        // With exceptions turned off, a body that is not JSON gives a discarded value, which is
        // returned as an empty object below.
        const json answer = json::parse(res->body, nullptr, false);
        if (res->status != 200) ADD_FAILURE() << method << " " << path << ": " << res->body.substr(0, 300);
        return answer.is_discarded() ? json::object() : answer;
    }

    int driverPort_;
    pid_t driver_ = -1;
    std::unique_ptr<httplib::Client> http_;
    std::string session_;
};

}  // namespace lollan::server::test
