#pragma once
// The game's one network service: plain requests to the game server and the
// single download slot. The app makes one and hands it to whoever sends.
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/BackgroundReleaser.h"
#include "net/HTTPDownLoad.h"
#include "net/HTTPRequest.h"
#include "platform/services/http/HttpClient.h"

namespace lollan {

class NetworkManager {
public:
    static constexpr int REQUEST_TIMEOUT_MS = 5000;

    // Gets the answer body for a 200, none for every other outcome.
    using TextCallback = std::function<void(const std::optional<std::string>& text)>;
    // Gets the whole outcome: the status (ERR_EXCEPTION for no answer) and a 200's body.
    using ResponseCallback = lollan::HTTPRequest::Callback;
    using DownloadCallback = std::function<void(int status, float progress, const std::string& error)>;

    explicit NetworkManager(std::shared_ptr<HttpClient> client);

    // The largest file DownLoadFile takes (the settings' maxDownloadBytes).
    void setDownloadLimit(std::int64_t bytes) { downloadLimit_ = bytes; }
    // Stops a running download. Requests still in flight end with the client,
    // without their callbacks, once its last owner lets go.
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // Sends at once and returns; `callback` runs on a network thread. Safe from any thread.
    void HTTPRequest(const std::string& url, const std::string& method, TextCallback callback);
    // As above, for callers that must tell a refusal from no answer at all.
    // A request whose answer must come from the address asked follows no redirect.
    void HTTPRequestWithStatus(const std::string& url, const std::string& method, ResponseCallback callback,
                               bool followRedirects = true);
    // For requests that each carry a whole state, so the one the server gets last
    // must be the newest: those of one `lane` are sent one at a time, in the
    // order made. One made while another is unanswered waits for update() after
    // that answer; a newer one made meanwhile takes its place, and the one
    // replaced is never sent and its callback never runs. Safe from any thread.
    void HTTPRequestInTurn(const std::string& lane, const std::string& url, const std::string& method,
                           TextCallback callback);
    std::shared_ptr<lollan::HTTPRequest> CreateHTTPRequest(const std::string& url, const std::string& method,
                                                           TextCallback callback);

    // Main thread. Starts a download into the single slot, or, when the slot is
    // taken, answers callback(-1, 0, "其他文件正在下载") at once and returns none.
    std::shared_ptr<HTTPDownLoad> DownLoadFile(const std::string& url, const std::string& savePath,
                                               DownloadCallback callback);

    // Main thread, once per frame: sends the request waiting its turn once the one
    // before it is answered, and runs the download slot's status step, which
    // reports to the download's callback and frees the slot when it has ended.
    void update();
    bool downloadSlotTaken() const { return static_cast<bool>(downFileEvent); }

    // The addresses of the last requests sent (at most kSentKept, oldest first),
    // and how many were sent in all: for diagnostics and the automation dump.
    static constexpr std::size_t kSentKept = 200;
    std::vector<std::string> sentAddresses() const;
    std::size_t sentCount() const;
    // Requests sent whose callback has not run yet (no answer, failure or timeout
    // so far), and the one waiting its turn.
    std::size_t unansweredCount() const { return unanswered_->load(); }

private:
    struct Request {
        std::string url;
        std::string method;
        ResponseCallback callback;
        bool followRedirects = true;
    };
    struct Lane {
        bool inFlight = false;
        std::optional<Request> waiting;
    };
    // The in-turn lanes, each there while it has a request; shared with their
    // callbacks, which may outlive the manager.
    struct Lanes {
        std::mutex mutex;
        std::map<std::string, Lane> byName;
    };

    // Sends a request already counted as unanswered.
    void dispatch(Request request);
    void dispatchInTurn(const std::string& lane, Request request);

    std::shared_ptr<HttpClient> client_;
    std::int64_t downloadLimit_ = HTTPDownLoad::kDefaultMaxBytes;
    // Ended downloads are let go here: their destructor joins the worker thread.
    BackgroundReleaser releaser_;
    mutable std::mutex sentMutex_;
    std::deque<std::string> sent_;
    std::size_t sentCount_ = 0;
    // Shared with the callbacks, which may outlive the manager.
    std::shared_ptr<std::atomic<std::size_t>> unanswered_ = std::make_shared<std::atomic<std::size_t>>(0);
    std::shared_ptr<Lanes> lanes_ = std::make_shared<Lanes>();
    std::shared_ptr<HTTPDownLoad> download_;
    // Returns whether the slot stays taken.
    std::function<bool()> downFileEvent;
};

}  // namespace lollan
