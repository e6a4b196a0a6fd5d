#pragma once
// One request to a web server, sent without blocking; its callback runs once, on
// a worker thread of the HTTP client, when the request ends in any way.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/HTTPResponse.h"
#include "platform/services/http/HttpClient.h"

namespace lollan {

class HTTPRequest : public std::enable_shared_from_this<HTTPRequest> {
public:
    using Callback = std::function<void(const HTTPResponse&)>;

    // The game server answers in a few bytes; a larger answer fails the request
    // (ERR_EXCEPTION) as soon as it shows, instead of filling memory until the time-out.
    static constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;

    // `client` must outlive the call of Start; the request itself stays alive
    // until its callback has run.
    HTTPRequest(HttpClient& client, std::string url, std::string method, int timeout, Callback callback);

    std::string url;
    int timeout;  // milliseconds
    Callback callback;
    HttpTransfer request;
    std::string method;  // upper-cased

    // Sends the request and returns at once. Each request is used once.
    void Start();

private:
    void handle(const HttpOutcome& outcome);
    void report(int code, std::vector<std::uint8_t>* body, const std::string& text);

    HttpClient* client_;
    std::vector<std::uint8_t> body_;  // written by the network thread only
    bool tooLarge_ = false;           // likewise
};

}  // namespace lollan
