#pragma once
// What an operator watches, in the Prometheus text format: requests by
// endpoint and answer, how long they took, store failures, rate-limited
// requests and open connections. Counts only; no player data ever gets here.
// Paths that are not one of the server's own endpoints count as "other", so a
// scanner cannot grow the page.
#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace lollan::server {

class Metrics {
public:
    // Upper bounds of the latency histogram's buckets, in seconds.
    static constexpr std::array<double, 12> BUCKETS{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                    0.05,   0.1,   0.25,   0.5,   1,    2.5};
    // The answers counted apart; any other falls under the last ("other").
    static constexpr std::array<int, 12> STATUSES{200, 303, 400, 403, 404, 405, 413, 414, 429, 500, 503, 0};

    // `endpoints`: the exact paths counted under their own name; everything
    // under /console/ counts as "/console/".
    explicit Metrics(std::vector<std::string> endpoints);
    Metrics(const Metrics&) = delete;
    Metrics& operator=(const Metrics&) = delete;

    void record(std::string_view path, int status, std::chrono::nanoseconds took);
    void storeError() { ++storeErrors_; }

    // The page; the HTTP layer's own figures are read by the caller at the time of asking.
    std::string text(std::size_t openConnections, long refusedBeforeHandlers) const;

private:
    struct Endpoint {
        std::string name;
        std::array<std::atomic<long>, STATUSES.size()> answers{};
        std::array<std::atomic<long>, BUCKETS.size() + 1> buckets{};  // the last is +Inf
        std::atomic<long> count{0};
        std::atomic<long long> nanoseconds{0};
    };
    std::size_t indexOf(std::string_view path) const;
    static std::size_t statusIndex(int status);

    std::vector<Endpoint> endpoints_;  // the named ones, then "/console/", then "other"
    std::atomic<long> storeErrors_{0};
};

}  // namespace lollan::server
