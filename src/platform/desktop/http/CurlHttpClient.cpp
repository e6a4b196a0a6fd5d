#include "platform/desktop/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/desktop/http/CurlLibrary.h"

namespace lollan {
namespace {

// One exchange and everything its curl callbacks need.
struct Exchange {
    HttpTransfer transfer;
    HttpClient::Completion done;
    const std::atomic<bool>* clientStopping = nullptr;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool responseSeen = false;
    bool stoppedByHandler = false;
    bool handlerFailed = false;
    std::string handlerError;

    ~Exchange() {
        if (easy) curl_easy_cleanup(easy);
    }

    int status() const {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        return static_cast<int>(code);
    }

    std::int64_t contentLength() const {
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return static_cast<std::int64_t>(length);
    }

    // Handlers are game code; an exception must not unwind through libcurl.
    template <typename F>
    bool guarded(F&& f) {
        try {
            return f();
        } catch (const std::exception& e) {
            handlerFailed = true;
            handlerError = e.what();
        } catch (...) {
            handlerFailed = true;
            handlerError = "unknown exception in an HTTP handler";
        }
        return false;
    }

    bool announceResponse() {
        if (responseSeen) return true;
        responseSeen = true;
        if (!transfer.onResponse) return true;
        return guarded([&] { return transfer.onResponse(status(), contentLength()); });
    }
};

size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    const size_t bytes = size * count;
    bool keepGoing = ex->announceResponse();
    if (keepGoing && ex->transfer.onBody)
        keepGoing = ex->guarded([&] { return ex->transfer.onBody(std::string_view(data, bytes)); });
    if (!keepGoing) {
        if (!ex->handlerFailed) ex->stoppedByHandler = true;
        return 0;  // makes curl end the exchange with CURLE_WRITE_ERROR
    }
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* ex = static_cast<Exchange*>(user);
    if (ex->clientStopping && ex->clientStopping->load()) return 1;
    if (ex->transfer.stopRequested && ex->guarded([&] { return ex->transfer.stopRequested(); })) {
        ex->stoppedByHandler = true;
        return 1;
    }
    return ex->handlerFailed ? 1 : 0;
}

// Makes the easy handle of an exchange; false (with the reason) when curl refuses.
bool setUp(Exchange& ex, std::string& why) {
    ex.easy = curl_easy_init();
    if (!ex.easy) {
        why = "curl_easy_init failed";
        return false;
    }
    const HttpTransfer& t = ex.transfer;
    CURL* h = ex.easy;
    bool ok = true;
    auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, ex.errorBuffer));
    set(curl_easy_setopt(h, CURLOPT_URL, t.url.c_str()));
    // The address comes from settings; it may name a web server and nothing else.
    set(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, t.followRedirects ? 1L : 0L));
    set(curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L));
    set(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
    if (t.method == "GET") {
        set(curl_easy_setopt(h, CURLOPT_HTTPGET, 1L));
    } else if (t.method == "HEAD") {
        set(curl_easy_setopt(h, CURLOPT_NOBODY, 1L));
    } else {
        set(curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, t.method.c_str()));
    }
    if (t.timeoutMs > 0) {
        set(curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(t.timeoutMs)));
        set(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.timeoutMs)));
    }
    if (t.readTimeoutMs > 0) {
        // curl measures a stall in whole seconds; round up so it never cuts short.
        const long seconds = std::max(1L, static_cast<long>((t.readTimeoutMs + 999) / 1000));
        set(curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L));
        set(curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, seconds));
        if (t.timeoutMs <= 0) set(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.readTimeoutMs)));
    }
    if (t.rangeFrom >= 0) {
        const std::string range = std::to_string(t.rangeFrom) + "-";
        set(curl_easy_setopt(h, CURLOPT_RANGE, range.c_str()));  // curl copies it
    }
    if (t.chunkSize > 0) set(curl_easy_setopt(h, CURLOPT_BUFFERSIZE, static_cast<long>(t.chunkSize)));
    set(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onWrite));
    set(curl_easy_setopt(h, CURLOPT_WRITEDATA, &ex));
    set(curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L));
    set(curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress));
    set(curl_easy_setopt(h, CURLOPT_XFERINFODATA, &ex));
    if (!ok) why = "curl refused the request options for " + t.url;
    return ok;
}

HttpOutcome finish(Exchange& ex, CURLcode code) {
    HttpOutcome out;
    out.statusCode = ex.status();
    out.contentLength = ex.contentLength();
    if (code == CURLE_OK) {
        // A body-less answer (HEAD, empty 200) never reached onWrite.
        if (!ex.announceResponse()) {
            out.kind = ex.handlerFailed ? HttpOutcome::Kind::Failed : HttpOutcome::Kind::Stopped;
            out.error = ex.handlerError;
            return out;
        }
        out.kind = ex.handlerFailed ? HttpOutcome::Kind::Failed : HttpOutcome::Kind::Completed;
        out.error = ex.handlerError;
        return out;
    }
    if (ex.handlerFailed) {
        out.kind = HttpOutcome::Kind::Failed;
        out.error = ex.handlerError;
    } else if (ex.stoppedByHandler && (code == CURLE_WRITE_ERROR || code == CURLE_ABORTED_BY_CALLBACK)) {
        out.kind = HttpOutcome::Kind::Stopped;
    } else {
        out.kind = HttpOutcome::Kind::Failed;
        out.error = ex.errorBuffer[0] != '\0' ? ex.errorBuffer : curl_easy_strerror(code);
    }
    return out;
}

HttpOutcome failed(std::string why) {
    HttpOutcome out;
    out.kind = HttpOutcome::Kind::Failed;
    out.error = std::move(why);
    return out;
}

}  // namespace

struct CurlHttpClient::Impl {
    // First, so curl stays set up until the thread and every handle are gone.
    CurlLibrary library;
    CURLM* multi = nullptr;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::vector<std::unique_ptr<Exchange>> incoming;              // guarded by mutex
    std::unordered_map<CURL*, std::unique_ptr<Exchange>> active;  // network thread only
    std::thread thread;

    void run();
    void admit(std::vector<std::unique_ptr<Exchange>>& fresh);
    void complete(CURL* easy, CURLcode code);
};

void CurlHttpClient::Impl::admit(std::vector<std::unique_ptr<Exchange>>& fresh) {
    for (auto& ex : fresh) {
        std::string why;
        if (setUp(*ex, why) && curl_multi_add_handle(multi, ex->easy) == CURLM_OK) {
            CURL* key = ex->easy;
            active.emplace(key, std::move(ex));
            continue;
        }
        if (why.empty()) why = "curl_multi_add_handle failed";
        auto outcome = failed(why);
        auto done = std::move(ex->done);
        ex.reset();
        if (done) done(outcome);
    }
    fresh.clear();
}

void CurlHttpClient::Impl::complete(CURL* easy, CURLcode code) {
    auto it = active.find(easy);
    if (it == active.end()) return;
    std::unique_ptr<Exchange> ex = std::move(it->second);
    active.erase(it);
    curl_multi_remove_handle(multi, easy);
    const HttpOutcome outcome = finish(*ex, code);
    auto done = std::move(ex->done);
    ex.reset();
    // A transfer aborted because the client is going away ends without its
    // callback, like every other one still in flight.
    if (!done || stopping.load()) return;
    try {
        done(outcome);
    } catch (const std::exception& e) {
        Log::error(std::string("HTTP completion handler threw: ") + e.what());
    } catch (...) {
        Log::error("HTTP completion handler threw");
    }
}

void CurlHttpClient::Impl::run() {
    std::vector<std::unique_ptr<Exchange>> fresh;
    while (!stopping.load()) {
        {
            std::lock_guard lock(mutex);
            fresh.swap(incoming);
        }
        admit(fresh);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
        }
        if (stopping.load()) break;
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, ex] : active) curl_multi_remove_handle(multi, easy);
    active.clear();
    std::lock_guard lock(mutex);
    incoming.clear();
}

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {
    impl_->multi = curl_multi_init();
    if (!impl_->multi) throw std::runtime_error("curl_multi_init failed");
    impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
}

CurlHttpClient::~CurlHttpClient() {
    impl_->stopping = true;
    curl_multi_wakeup(impl_->multi);
    if (impl_->thread.joinable()) impl_->thread.join();
    curl_multi_cleanup(impl_->multi);
}

void CurlHttpClient::start(HttpTransfer transfer, Completion done) {
    auto ex = std::make_unique<Exchange>();
    ex->transfer = std::move(transfer);
    ex->done = std::move(done);
    ex->clientStopping = &impl_->stopping;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(ex));
    }
    curl_multi_wakeup(impl_->multi);
}

HttpOutcome CurlHttpClient::perform(const HttpTransfer& transfer) {
    Exchange ex;
    ex.transfer = transfer;
    ex.clientStopping = &impl_->stopping;
    std::string why;
    if (!setUp(ex, why)) return failed(why);
    const CURLcode code = curl_easy_perform(ex.easy);
    return finish(ex, code);
}

}  // namespace lollan
