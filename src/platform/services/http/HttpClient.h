#pragma once
// The HTTP client the game reaches its servers through. Game code sees only this
// interface; the libcurl backend lives in CurlHttpClient.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lollan {

// One exchange with a server.
struct HttpTransfer {
    std::string url;
    std::string method = "GET";   // "HEAD" asks for the headers only
    int timeoutMs = 0;            // whole exchange; 0 = no limit
    int readTimeoutMs = 0;        // longest wait for the next bytes; 0 = no limit
    std::int64_t rangeFrom = -1;  // >= 0 asks for the bytes from there to the end
    std::size_t chunkSize = 0;    // largest piece handed to onBody; 0 = backend's choice
    bool followRedirects = true;  // false: a redirect is the final response

    // Once the final response's headers are in, before any body. Returning false
    // ends the exchange there (outcome Stopped).
    std::function<bool(int statusCode, std::int64_t contentLength)> onResponse;
    // Each piece of the body as it arrives. Returning false ends the exchange.
    std::function<bool(std::string_view bytes)> onBody;
    // Polled while the exchange waits; true ends it (outcome Stopped).
    std::function<bool()> stopRequested;
};

struct HttpOutcome {
    enum class Kind {
        Completed,  // a response arrived and was read to its end
        Stopped,    // a handler of the transfer asked to end it
        Failed,     // no connection, time-out, broken transfer, client shut down
    };
    Kind kind = Kind::Failed;
    int statusCode = 0;               // 0 when no response arrived
    std::int64_t contentLength = -1;  // from the headers; -1 when not given
    std::string error;                // why it failed, for Failed
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpOutcome&)>;

    virtual ~HttpClient() = default;

    // Runs the exchange on the calling thread and returns when it ends. For
    // workers that already own a thread, such as a file download.
    virtual HttpOutcome perform(const HttpTransfer& transfer) = 0;

    // Returns at once; the transfer's handlers and then `done` run on a worker
    // thread of the client. Keep them short: they share that thread with other
    // exchanges. Exchanges still running when the client is destroyed are
    // dropped without calling `done`.
    virtual void start(HttpTransfer transfer, Completion done) = 0;
};

}  // namespace lollan
