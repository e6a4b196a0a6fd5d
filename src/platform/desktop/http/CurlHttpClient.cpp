/*
 * Runs HTTP exchanges through a libcurl loaded at run time. start() queues an Exchange under the
 * mutex and wakes the network thread, which adds it to the curl multi handle, drives the active
 * ones together and calls the completion once the easy handle is freed. perform() uses neither
 * queue nor thread and blocks its caller. Both share setUp(), the two curl callbacks and finish(),
 * which turns curl's result and the handler flags into an HttpOutcome. Setting the stopping flag
 * ends the loop, and exchanges still queued or active are dropped without their completion.
 */
#include "platform/desktop/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

namespace lollan {
namespace {

// libcurl is opened at the first exchange, not at start: it maps two dozen libraries
// (TLS, Kerberos, LDAP, SSH) that a game with no server set never uses.
struct CurlApi {
    // decltype takes the signatures from curl's header without evaluating the names, so these
    // pointers need no link-time symbol.
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    // Variadic, so numbers must be passed as long: hence the 1L literals and the casts in setUp().
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_cleanup) multi_cleanup;
};

struct LoadedCurl {
    CurlApi api{};
    bool ok = false;
    std::string error;
};

LoadedCurl loadCurl() {
    LoadedCurl out;
    // Never closed: libcurl's global state is made once per process and left for the
    // OS to reclaim, since tearing it down while another client may start is not safe.
    SharedLibrary lib("libcurl.so.4", "libcurl");
    CurlApi& a = out.api;
    lib.bind(a.global_init, "curl_global_init");
    lib.bind(a.easy_init, "curl_easy_init");
    lib.bind(a.easy_setopt, "curl_easy_setopt");
    lib.bind(a.easy_getinfo, "curl_easy_getinfo");
    lib.bind(a.easy_perform, "curl_easy_perform");
    lib.bind(a.easy_cleanup, "curl_easy_cleanup");
    lib.bind(a.easy_strerror, "curl_easy_strerror");
    lib.bind(a.multi_init, "curl_multi_init");
    lib.bind(a.multi_add_handle, "curl_multi_add_handle");
    lib.bind(a.multi_remove_handle, "curl_multi_remove_handle");
    lib.bind(a.multi_perform, "curl_multi_perform");
    lib.bind(a.multi_info_read, "curl_multi_info_read");
    lib.bind(a.multi_poll, "curl_multi_poll");
    lib.bind(a.multi_wakeup, "curl_multi_wakeup");
    lib.bind(a.multi_cleanup, "curl_multi_cleanup");
    out.error = lib.error();
    if (!lib.opened()) return out;  // each exchange says why
    // Global init runs only when binding left no error, since global_init could otherwise be a
    // null pointer.
    if (out.error.empty() && a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) out.error = "curl_global_init failed";
    out.ok = out.error.empty();
    if (!out.ok) sharedLog().error("http: " + out.error);
    return out;
}

// The process's one libcurl, opened by the first exchange of any client.
const LoadedCurl& curl() {
    // A function-local static: threads that get here together wait for one loadCurl(), and a
    // failed load is kept, not retried.
    static const LoadedCurl loaded = loadCurl();
    return loaded;
}

// One exchange and everything its curl callbacks need.
struct Exchange {
    HttpTransfer transfer;
    HttpClient::Completion done;
    // Points at the client's stopping flag, so a transfer in progress can notice the shutdown.
    const std::atomic<bool>* clientStopping = nullptr;
    CURL* easy = nullptr;
    // curl keeps the address of this buffer and of the Exchange itself from setUp() on, so an
    // Exchange must not move: it lives behind a unique_ptr, or on the stack of perform().
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool responseSeen = false;
    // Kept apart from handlerFailed because curl reports both with the same codes; finish() needs
    // the flags to tell Stopped from Failed.
    bool stoppedByHandler = false;
    bool handlerFailed = false;
    std::string handlerError;

    ~Exchange() {
        if (easy) curl().api.easy_cleanup(easy);
    }

    // Stays 0 when no response arrived, for example after a refused connection.
    int status() const {
        long code = 0;
        curl().api.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        return static_cast<int>(code);
    }

    // -1 when the server did not give a length.
    std::int64_t contentLength() const {
        curl_off_t length = -1;
        curl().api.easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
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

    // Calls onResponse at most once, before the first body bytes, or from finish() when there were
    // none. False means the handler declined or threw. Later calls return true, which is harmless
    // after a refusal because onWrite has by then made curl end with an error.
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

// curl calls this regularly even while no data flows, so a stalled transfer can be stopped too. A
// nonzero return ends it with CURLE_ABORTED_BY_CALLBACK. A client shutdown sets no handler flag,
// so finish() reports it as Failed, not Stopped.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* ex = static_cast<Exchange*>(user);
    if (ex->clientStopping && ex->clientStopping->load()) return 1;
    if (ex->transfer.stopRequested && ex->guarded([&] { return ex->transfer.stopRequested(); })) {
        ex->stoppedByHandler = true;
        return 1;
    }
    // Reached with handlerFailed set when stopRequested has just thrown: guarded() then returned
    // false, yet the transfer must end.
    return ex->handlerFailed ? 1 : 0;
}

// Makes the easy handle of an exchange; false (with the reason) when curl refuses.
bool setUp(Exchange& ex, std::string& why) {
    if (!curl().ok) {
        why = curl().error;
        return false;
    }
    ex.easy = curl().api.easy_init();
    if (!ex.easy) {
        why = "curl_easy_init failed";
        return false;
    }
    const HttpTransfer& t = ex.transfer;
    CURL* h = ex.easy;
    bool ok = true;
    // Remembers the first refusal; the remaining options are still set, and the result is checked
    // once at the end.
    auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl().api.easy_setopt(h, CURLOPT_ERRORBUFFER, ex.errorBuffer));
    set(curl().api.easy_setopt(h, CURLOPT_URL, t.url.c_str()));
    // The address comes from settings; it may name a web server and nothing else.
    set(curl().api.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl().api.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set(curl().api.easy_setopt(h, CURLOPT_FOLLOWLOCATION, t.followRedirects ? 1L : 0L));
    set(curl().api.easy_setopt(h, CURLOPT_MAXREDIRS, 5L));
    set(curl().api.easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
    if (t.method == "GET") {
        set(curl().api.easy_setopt(h, CURLOPT_HTTPGET, 1L));
    } else if (t.method == "HEAD") {
        set(curl().api.easy_setopt(h, CURLOPT_NOBODY, 1L));
    } else {
        set(curl().api.easy_setopt(h, CURLOPT_CUSTOMREQUEST, t.method.c_str()));
    }
    // Zero or less sets no overall limit.
    if (t.timeoutMs > 0) {
        set(curl().api.easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(t.timeoutMs)));
        set(curl().api.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.timeoutMs)));
    }
    // Aborts when less than 1 byte a second arrives for that many seconds. 1500 ms becomes (1500 +
    // 999) / 1000 = 2 seconds, 2000 ms stays 2, and 1 ms becomes 1.
    if (t.readTimeoutMs > 0) {
        // curl measures a stall in whole seconds; round up so it never cuts short.
        const long seconds = std::max(1L, static_cast<long>((t.readTimeoutMs + 999) / 1000));
        set(curl().api.easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L));
        set(curl().api.easy_setopt(h, CURLOPT_LOW_SPEED_TIME, seconds));
        // The connect phase takes the stall limit when no overall timeout has already bounded it.
        if (t.timeoutMs <= 0)
            set(curl().api.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.readTimeoutMs)));
    }
    if (t.rangeFrom >= 0) {
        // An open-ended range: rangeFrom 500 gives "500-", from byte 500 to the end. A negative
        // value asks for the whole resource.
        const std::string range = std::to_string(t.rangeFrom) + "-";
        set(curl().api.easy_setopt(h, CURLOPT_RANGE, range.c_str()));  // curl copies it
    }
    if (t.chunkSize > 0) set(curl().api.easy_setopt(h, CURLOPT_BUFFERSIZE, static_cast<long>(t.chunkSize)));
    set(curl().api.easy_setopt(h, CURLOPT_WRITEFUNCTION, &onWrite));
    set(curl().api.easy_setopt(h, CURLOPT_WRITEDATA, &ex));
    set(curl().api.easy_setopt(h, CURLOPT_NOPROGRESS, 0L));
    set(curl().api.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress));
    set(curl().api.easy_setopt(h, CURLOPT_XFERINFODATA, &ex));
    if (!ok) why = "curl refused the request options for " + t.url;
    return ok;
}

// Must run while the easy handle is alive, as status and length are read from it. An HTTP error
// status is still a finished exchange: a 404 comes with CURLE_OK and gives Completed with
// statusCode 404.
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
    // Checked first: a throwing handler also shows up as a write error or an abort, and its own
    // message says more than curl's.
    if (ex.handlerFailed) {
        out.kind = HttpOutcome::Kind::Failed;
        out.error = ex.handlerError;
    } else if (ex.stoppedByHandler && (code == CURLE_WRITE_ERROR || code == CURLE_ABORTED_BY_CALLBACK)) {
        // The code is checked as well as the flag, so a transfer that ended for another reason,
        // such as a timeout, stays Failed.
        out.kind = HttpOutcome::Kind::Stopped;
    } else {
        out.kind = HttpOutcome::Kind::Failed;
        // The buffer holds the detailed message for this transfer; the generic text for the code
        // is used when curl left it empty.
        out.error = ex.errorBuffer[0] != '\0' ? ex.errorBuffer : curl().api.easy_strerror(code);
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
    CURLM* multi = nullptr;  // none when libcurl did not load: every exchange then fails
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable wake;                                 // without multi
    std::vector<std::unique_ptr<Exchange>> incoming;              // guarded by mutex
    std::unordered_map<CURL*, std::unique_ptr<Exchange>> active;  // network thread only
    std::once_flag started;
    std::thread thread;

    // The network thread and libcurl come with the first exchange.
    void startOnce();
    void wakeUp();
    void run();
    void refuseUntilStopped();
    void admit(std::vector<std::unique_ptr<Exchange>>& fresh);
    void complete(CURL* easy, CURLcode code);
};

// multi is set before the thread exists and is not reassigned, so the thread, and callers that
// have passed call_once, can read it without the mutex.
void CurlHttpClient::Impl::startOnce() {
    std::call_once(started, [this] {
        if (curl().ok) {
            multi = curl().api.multi_init();
            if (!multi) sharedLog().error("http: curl_multi_init failed");
        }
        thread = std::thread([this] { multi ? run() : refuseUntilStopped(); });
    });
}

// A multi_wakeup sent while nobody polls makes the next poll return at once, so work queued just
// before the poll is not left waiting. Without multi, the mutex does that job: the waiter is
// either already asleep or has yet to check its condition, and no notification falls in between.
void CurlHttpClient::Impl::wakeUp() {
    if (multi) {
        curl().api.multi_wakeup(multi);
    } else {
        std::lock_guard lock(mutex);
        wake.notify_one();
    }
}

void CurlHttpClient::Impl::refuseUntilStopped() {
    std::vector<std::unique_ptr<Exchange>> fresh;
    while (true) {
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping.load() || !incoming.empty(); });
            if (stopping.load()) {
                incoming.clear();
                return;
            }
            // Swapped out so that the lock is free while completions run; one that calls start()
            // would otherwise deadlock on the mutex.
            fresh.swap(incoming);
        }
        admit(fresh);  // each one fails, with the reason libcurl did not load
    }
}

// Moves each exchange into active, or fails it on this thread. When libcurl did not load, setUp()
// gives the reason; when just multi is missing, curl rejects the null handle and the generic
// message is used.
void CurlHttpClient::Impl::admit(std::vector<std::unique_ptr<Exchange>>& fresh) {
    for (auto& ex : fresh) {
        std::string why;
        if (setUp(*ex, why) && curl().api.multi_add_handle(multi, ex->easy) == CURLM_OK) {
            CURL* key = ex->easy;
            active.emplace(key, std::move(ex));
            continue;
        }
        if (why.empty()) why = "curl_multi_add_handle failed";
        auto outcome = failed(why);
        // The completion is moved out first so the exchange, with its easy handle, is gone before
        // the handler runs.
        auto done = std::move(ex->done);
        ex.reset();
        if (done) done(outcome);
    }
    fresh.clear();
}

// The order matters: the handle leaves the multi before it is cleaned up, and finish() reads it
// before ex.reset() frees it.
void CurlHttpClient::Impl::complete(CURL* easy, CURLcode code) {
    auto it = active.find(easy);
    if (it == active.end()) return;
    std::unique_ptr<Exchange> ex = std::move(it->second);
    active.erase(it);
    curl().api.multi_remove_handle(multi, easy);
    const HttpOutcome outcome = finish(*ex, code);
    auto done = std::move(ex->done);
    ex.reset();
    // A transfer aborted because the client is going away ends without its
    // callback, like every other one still in flight.
    if (!done || stopping.load()) return;
    // An exception leaving the network thread would terminate the process.
    try {
        done(outcome);
    } catch (const std::exception& e) {
        sharedLog().error(std::string("HTTP completion handler threw: ") + e.what());
    } catch (...) {
        sharedLog().error("HTTP completion handler threw");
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
        curl().api.multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl().api.multi_info_read(multi, &left)) {
            // The handle and result are passed by value because msg becomes invalid once
            // complete() removes the handle from the multi.
            if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
        }
        // A completion may have taken a while; checking again avoids a needless poll during
        // shutdown.
        if (stopping.load()) break;
        // Sleeps until there is socket activity, a wakeUp() or a curl timer, for at most 1000 ms.
        curl().api.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave the multi before active.clear() destroys the exchanges and cleans them
    // up.
    for (auto& [easy, ex] : active) curl().api.multi_remove_handle(multi, easy);
    active.clear();
    std::lock_guard lock(mutex);
    incoming.clear();
}

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {}

// The flag is set before the wake-up so the thread sees it on waking. The multi handle is freed
// after the join, when the thread has released its easy handles.
CurlHttpClient::~CurlHttpClient() {
    if (!impl_->thread.joinable()) return;  // never used
    impl_->stopping = true;
    impl_->wakeUp();
    impl_->thread.join();
    if (impl_->multi) curl().api.multi_cleanup(impl_->multi);
}

// Returns without waiting for the exchange. startOnce() comes first because wakeUp() depends on
// multi being settled.
void CurlHttpClient::start(HttpTransfer transfer, Completion done) {
    impl_->startOnce();
    auto ex = std::make_unique<Exchange>();
    ex->transfer = std::move(transfer);
    ex->done = std::move(done);
    ex->clientStopping = &impl_->stopping;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(ex));
    }
    impl_->wakeUp();
}

// Blocks until the exchange ends, with the transfer's handlers called on the caller's thread. It
// starts no network thread, and a client used just this way has nothing to join.
HttpOutcome CurlHttpClient::perform(const HttpTransfer& transfer) {
    Exchange ex;
    ex.transfer = transfer;
    ex.clientStopping = &impl_->stopping;
    std::string why;
    if (!setUp(ex, why)) return failed(why);
    const CURLcode code = curl().api.easy_perform(ex.easy);
    return finish(ex, code);
}

}  // namespace lollan
