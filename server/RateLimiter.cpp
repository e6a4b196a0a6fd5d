#include "server/RateLimiter.h"

#include <algorithm>

namespace lollan::server {

namespace {
// Past this many addresses, the ones whose bucket has refilled are forgotten,
// so a flood of new addresses cannot grow the table without bound.
constexpr std::size_t kForgetAbove = 10000;
}  // namespace

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
    if (perSecond_ <= 0) return true;
    std::lock_guard lock(mutex_);
    auto refill = [&](Bucket& b) {
        const double elapsed = std::chrono::duration<double>(now - b.last).count();
        b.tokens = std::min(burst_, b.tokens + std::max(0.0, elapsed) * perSecond_);
        b.last = now;
    };
    if (buckets_.size() > kForgetAbove) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            refill(it->second);
            it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
        }
    }
    auto [it, fresh] = buckets_.try_emplace(address, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!fresh) refill(b);
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

}  // namespace lollan::server
