#pragma once
// libcurl backend of HttpClient. start() runs every exchange on one network
// thread (a curl multi loop), so any number may be in flight at once and
// destruction is immediate: exchanges still running are dropped.
// It must not be destroyed from inside one of its own handlers.
#include <memory>

#include "platform/services/http/HttpClient.h"

namespace lollan {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpOutcome perform(const HttpTransfer& transfer) override;
    void start(HttpTransfer transfer, Completion done) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lollan
