/*
 * Runs one HTTP exchange and turns its end into a single HTTPResponse. Start copies the fields
 * into a transfer and hands it to the client with two hooks that judge the headers and gather the
 * body; the closing callback then enters handle, which picks the outcome and passes it to report.
 * The hooks leave their verdict in body_ and tooLarge_, which handle reads afterwards.
 */
#include "net/HTTPRequest.h"

#include <cctype>
#include <utility>

#include "platform/core/Log.h"

namespace lollan {
namespace {

constexpr std::size_t kReadChunk = 2048;
constexpr int kStatusOk = 200;

std::string upperCased(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

HTTPRequest::HTTPRequest(HttpClient& client, std::string url_, std::string method_, int timeout_, Callback callback_)
    : url(std::move(url_)),
      timeout(timeout_),
      callback(std::move(callback_)),
      method(upperCased(std::move(method_))),
      client_(&client) {}

void HTTPRequest::Start() {
    sharedLog().info("Handle Http Request Start");
    request.url = url;
    request.timeoutMs = timeout;
    request.method = method;
    request.chunkSize = kReadChunk;

    HttpTransfer transfer = request;
    // Only a 200 answer has a body worth reading; any other status ends the
    // exchange as soon as its headers are in.
    transfer.onResponse = [this](int status, std::int64_t contentLength) {
        // A declared length of 1048577 is refused here, before any body arrives; 1048576 still
        // passes.
        if (status == kStatusOk && contentLength > static_cast<std::int64_t>(kMaxAnswerBytes)) tooLarge_ = true;
        return status == kStatusOk && !tooLarge_;
    };
    transfer.onBody = [this](std::string_view bytes) {
        // Counted as well, since an answer may come without a declared length.
        if (body_.size() + bytes.size() > kMaxAnswerBytes) {
            tooLarge_ = true;
            return false;
        }
        body_.insert(body_.end(), bytes.begin(), bytes.end());
        return true;
    };
    // The hooks above hold a bare this, so self keeps the object alive for them. Start needs an
    // object owned by a shared_ptr; otherwise shared_from_this throws.
    client_->start(std::move(transfer),
                   [self = shared_from_this()](const HttpOutcome& outcome) { self->handle(outcome); });
}

void HTTPRequest::handle(const HttpOutcome& outcome) {
    // Tested first: an exchange stopped by the hooks may still carry status 200, which would
    // otherwise go out as a 200 without a body.
    if (tooLarge_) {
        body_.clear();
        report(ERR_EXCEPTION, nullptr, "the answer is larger than " + std::to_string(kMaxAnswerBytes) + " bytes");
        return;
    }
    const bool answered = outcome.kind != HttpOutcome::Kind::Failed && outcome.statusCode > 0;
    if (!answered) {
        report(ERR_EXCEPTION, nullptr, outcome.error.empty() ? std::string("request failed") : outcome.error);
        return;
    }
    if (outcome.statusCode == kStatusOk && outcome.kind == HttpOutcome::Kind::Completed) {
        report(kStatusOk, &body_, {});
        return;
    }
    report(outcome.statusCode, nullptr, {});
}

void HTTPRequest::report(int code, std::vector<std::uint8_t>* body, const std::string& text) {
    sharedLog().info("Handle Http Callback, code:" + std::to_string(code));
    if (!callback) return;
    HTTPResponse response;
    response.statusCode = code;
    if (body) {
        response.responseBytes = std::move(*body);
    } else {
        response.error = text;
    }
    callback(response);
}

}  // namespace lollan
