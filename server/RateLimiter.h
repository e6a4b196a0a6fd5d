#pragma once
// Per-address token buckets: each address may send `perSecond` requests a
// second on average and `burst` at once. Thread-safe.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lollan::server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perSecond 0 lets everything through.
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    bool allow(const std::string& address, Clock::time_point now = Clock::now());
    bool enabled() const { return perSecond_ > 0; }

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace lollan::server
