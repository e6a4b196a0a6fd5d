/*
 * Sends requests through the shared client and steps the single download. Plain requests go
 * straight to dispatch, which records the address and wraps the callback to keep the unanswered
 * count; in-turn requests first pass their lane, whose state under lanes_->mutex decides between
 * sending and waiting. Answers free a lane on a network thread, but a request that was waiting
 * leaves from update, or is replaced by a newer one. The download slot counts as taken as long as
 * downFileEvent is set.
 */
#include "net/NetworkManager.h"

#include <atomic>
#include <utility>

namespace lollan {

NetworkManager::NetworkManager(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {}

NetworkManager::~NetworkManager() {
    // Close comes first so the worker is already stopping when the releaser gets it. downFileEvent
    // holds its own reference to the download and must be cleared too, or the releaser's would not
    // be the manager's last one.
    if (download_) download_->Close();
    downFileEvent = nullptr;
    releaser_.release(std::move(download_));
}

std::vector<std::string> NetworkManager::sentAddresses() const {
    std::lock_guard<std::mutex> lock(sentMutex_);
    return {sent_.begin(), sent_.end()};
}

std::size_t NetworkManager::sentCount() const {
    std::lock_guard<std::mutex> lock(sentMutex_);
    return sentCount_;
}

// The request comes back unsent: the caller calls Start, and it appears neither in sentAddresses
// nor in the unanswered count.
std::shared_ptr<lollan::HTTPRequest> NetworkManager::CreateHTTPRequest(const std::string& url,
                                                                       const std::string& method,
                                                                       TextCallback callback) {
    lollan::HTTPRequest::Callback onResponse;
    if (callback) {
        onResponse = [callback = std::move(callback)](const HTTPResponse& response) {
            callback(response.GetResponseText());
        };
    }
    return std::make_shared<lollan::HTTPRequest>(*client_, url, method, REQUEST_TIMEOUT_MS, std::move(onResponse));
}

namespace {

NetworkManager::ResponseCallback textOnly(NetworkManager::TextCallback callback) {
    // An empty callback must stay empty: wrapped, it would pass the later null checks and throw
    // std::bad_function_call when run.
    if (!callback) return {};
    return [callback = std::move(callback)](const HTTPResponse& response) { callback(response.GetResponseText()); };
}

}  // namespace

void NetworkManager::HTTPRequest(const std::string& url, const std::string& method, TextCallback callback) {
    HTTPRequestWithStatus(url, method, textOnly(std::move(callback)));
}

void NetworkManager::HTTPRequestWithStatus(const std::string& url, const std::string& method, ResponseCallback callback,
                                           bool followRedirects) {
    // Counted before sending, as an answer that came first would take the unsigned count below
    // zero and wrap it.
    unanswered_->fetch_add(1);
    dispatch({url, method, std::move(callback), followRedirects});
}

void NetworkManager::HTTPRequestInTurn(const std::string& lane, const std::string& url, const std::string& method,
                                       TextCallback callback) {
    Request request{url, method, textOnly(std::move(callback))};
    {
        std::lock_guard<std::mutex> lock(lanes_->mutex);
        // With A in flight, B waits and the count is 2; C then replaces B and it stays 2. A's
        // answer makes it 1, update sends C, and C's answer makes it 0.
        Lane& turn = lanes_->byName[lane];
        // A waiting one counts as unanswered already; its place passes to this one.
        if (!turn.waiting) unanswered_->fetch_add(1);
        if (turn.inFlight) {
            turn.waiting = std::move(request);
            return;
        }
        // The lane is idle, yet a request may still be waiting for update; this newer one drops it
        // and goes out now, taking over its count.
        turn.waiting.reset();
        turn.inFlight = true;
    }
    // Sent after the lock is released, because the answer's callback locks the same mutex.
    dispatchInTurn(lane, std::move(request));
}

void NetworkManager::dispatch(Request request) {
    {
        std::lock_guard<std::mutex> lock(sentMutex_);
        sent_.push_back(request.url);
        // Only the addresses are trimmed: after 250 sends the list holds 200 and sentCount_ is
        // 250.
        if (sent_.size() > kSentKept) sent_.pop_front();
        ++sentCount_;
    }
    ResponseCallback counted = [unanswered = unanswered_,
                                callback = std::move(request.callback)](const HTTPResponse& response) {
        if (callback) callback(response);
        // Lowered after the callback returns, so a count of 0 means no callback is still running.
        unanswered->fetch_sub(1);
    };
    auto http = std::make_shared<lollan::HTTPRequest>(*client_, request.url, request.method, REQUEST_TIMEOUT_MS,
                                                      std::move(counted));
    http->request.followRedirects = request.followRedirects;
    http->Start();
}

void NetworkManager::dispatchInTurn(const std::string& lane, Request request) {
    // The turn ends before the count drops, so a waiting request still counts then.
    request.callback = [lanes = lanes_, lane, callback = std::move(request.callback)](const HTTPResponse& response) {
        // Runs without the lock and with the lane still in flight, so a callback may make another
        // request in the same lane; that one waits.
        if (callback) callback(response);
        std::lock_guard<std::mutex> lock(lanes->mutex);
        auto it = lanes->byName.find(lane);
        if (it == lanes->byName.end()) return;
        it->second.inFlight = false;
        // A lane with a waiting request stays in the map, where update finds it.
        if (!it->second.waiting) lanes->byName.erase(it);
    };
    dispatch(std::move(request));
}

std::shared_ptr<HTTPDownLoad> NetworkManager::DownLoadFile(const std::string& url, const std::string& savePath,
                                                           DownloadCallback callback) {
    // The slot stays taken until update sees the end, even if the worker has finished; a download
    // asked for from within the callback is therefore refused.
    if (downFileEvent) {
        if (callback) callback(HTTPDownLoad::STATUS_FAILED, 0.0f, "其他文件正在下载");
        return nullptr;
    }
    auto download = std::make_shared<HTTPDownLoad>(client_, url, savePath, REQUEST_TIMEOUT_MS, downloadLimit_);
    download->DownLoad();
    download_ = download;
    downFileEvent = [download, callback = std::move(callback)] {
        // Read the end first: once the worker has ended, Status is final.
        const bool ended = download->Finished();
        const int status = download->Status();
        if (callback) callback(status, download->Progress(), download->Error());
        // A download stopped by Close ends with Status 0; its slot is freed too,
        // or no later download could ever start.
        return status == HTTPDownLoad::STATUS_RUNNING && !ended;
    };
    return download;
}

void NetworkManager::update() {
    std::vector<std::pair<std::string, Request>> next;
    {
        std::lock_guard<std::mutex> lock(lanes_->mutex);
        for (auto& [name, turn] : lanes_->byName) {
            if (turn.inFlight || !turn.waiting) continue;
            next.emplace_back(name, std::move(*turn.waiting));
            turn.waiting.reset();
            // Marked under the lock, before the send below, so a request made meanwhile on another
            // thread waits instead of overtaking this one.
            turn.inFlight = true;
        }
    }
    for (auto& [lane, request] : next) dispatchInTurn(lane, std::move(request));

    if (!downFileEvent) return;
    if (!downFileEvent()) {
        // The status step holds the download too; both go before it is handed on.
        downFileEvent = nullptr;
        releaser_.release(std::move(download_));
    }
}

}  // namespace lollan
