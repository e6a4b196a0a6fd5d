/*
 * Keeps request counters per endpoint and renders them as one page of metrics text. record() turns
 * a path into a slot of endpoints_ and bumps that slot's atomics, and text() walks the same slots
 * to read them. The slots are laid out once in the constructor and stay in place. No lock joins
 * the counters, so a page built while requests are being recorded may show a bucket already raised
 * and its count not yet.
 */
#include "server/Metrics.h"

#include <cstdio>

namespace lollan::server {
namespace {

constexpr std::string_view kConsole = "/console/";

// Nine significant digits without trailing zeros: 0.0005 stays "0.0005" and 1.0 becomes "1".
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

}  // namespace

// The vector gets its full size here because Endpoint holds atomics, which can be neither copied
// nor moved, so it could not grow later. Three paths make five slots, with index 3 for the console
// and 4 for the rest.
Metrics::Metrics(std::vector<std::string> endpoints) : endpoints_(endpoints.size() + 2) {
    for (std::size_t i = 0; i < endpoints.size(); ++i) endpoints_[i].name = std::move(endpoints[i]);
    endpoints_[endpoints_.size() - 2].name = kConsole;
    endpoints_.back().name = "other";
}

// An exact name wins over the console prefix. "/console" and "/console/x" share one slot, while
// "/consoles" falls to the last.
std::size_t Metrics::indexOf(std::string_view path) const {
    const std::size_t named = endpoints_.size() - 2;
    for (std::size_t i = 0; i < named; ++i)
        if (endpoints_[i].name == path) return i;
    if (path.substr(0, kConsole.size()) == kConsole || path == "/console") return named;
    return named + 1;
}

// The search stops one short of the end, so an unlisted status lands on the last index: 404 gives
// 4, 418 gives 11.
std::size_t Metrics::statusIndex(int status) {
    std::size_t s = 0;
    while (s + 1 < STATUSES.size() && STATUSES[s] != status) ++s;
    return s;
}

void Metrics::record(std::string_view path, int status, std::chrono::nanoseconds took) {
    Endpoint& e = endpoints_[indexOf(path)];
    ++e.answers[statusIndex(status)];
    const double seconds = std::chrono::duration<double>(took).count();
    std::size_t b = 0;
    while (b < BUCKETS.size() && seconds > BUCKETS[b]) ++b;
    // Each request raises one bucket, the first whose bound is not below its time: 0.003 s goes to
    // index 3 (0.005), and 3 s to the extra one past the bounds.
    ++e.buckets[b];
    ++e.count;
    e.nanoseconds += took.count();
}

std::string Metrics::text(std::size_t openConnections, long refusedBeforeHandlers) const {
    std::string t;
    t += "# HELP lollan_requests_total Requests answered, by endpoint and status (\"other\" for the rest).\n";
    t += "# TYPE lollan_requests_total counter\n";
    for (const auto& e : endpoints_)
        for (std::size_t s = 0; s < STATUSES.size(); ++s) {
            const long n = e.answers[s];
            if (n == 0) continue;
            t += "lollan_requests_total{endpoint=\"" + e.name + "\",status=\"" +
                 (STATUSES[s] ? std::to_string(STATUSES[s]) : std::string("other")) + "\"} " + std::to_string(n) + "\n";
        }
    t += "# HELP lollan_refused_total Requests refused as malformed (400), by endpoint.\n";
    t += "# TYPE lollan_refused_total counter\n";
    for (const auto& e : endpoints_)
        t += "lollan_refused_total{endpoint=\"" + e.name + "\"} " + std::to_string(e.answers[statusIndex(400)].load()) +
             "\n";
    t += "# HELP lollan_rate_limited_total Requests answered 429 past the per-address rate.\n";
    t += "# TYPE lollan_rate_limited_total counter\n";
    long limited = 0;
    for (const auto& e : endpoints_) limited += e.answers[statusIndex(429)];
    t += "lollan_rate_limited_total " + std::to_string(limited) + "\n";
    t += "# HELP lollan_store_errors_total Requests the database failed.\n";
    t += "# TYPE lollan_store_errors_total counter\n";
    t += "lollan_store_errors_total " + std::to_string(storeErrors_.load()) + "\n";
    t += "# HELP lollan_http_refused_total Requests and connections refused before any endpoint: heads or bodies "
         "too large, addresses too long, broken heads, connections over the limits.\n";
    t += "# TYPE lollan_http_refused_total counter\n";
    t += "lollan_http_refused_total " + std::to_string(refusedBeforeHandlers) + "\n";
    t += "# HELP lollan_open_connections Client connections open now.\n";
    t += "# TYPE lollan_open_connections gauge\n";
    t += "lollan_open_connections " + std::to_string(openConnections) + "\n";
    t += "# HELP lollan_request_duration_seconds Time from a request read to its answer ready, by endpoint.\n";
    t += "# TYPE lollan_request_duration_seconds histogram\n";
    for (const auto& e : endpoints_) {
        const std::string label = "endpoint=\"" + e.name + "\"";
        long cumulative = 0;
        for (std::size_t b = 0; b <= BUCKETS.size(); ++b) {
            // Buckets are stored apart but the format wants running totals, so stored counts 2, 0,
            // 1 print as 2, 2, 3.
            cumulative += e.buckets[b];
            t += "lollan_request_duration_seconds_bucket{" + label + ",le=\"" +
                 (b < BUCKETS.size() ? number(BUCKETS[b]) : std::string("+Inf")) + "\"} " + std::to_string(cumulative) +
                 "\n";
        }
        t += "lollan_request_duration_seconds_sum{" + label + "} " + number(double(e.nanoseconds.load()) / 1e9) + "\n";
        t += "lollan_request_duration_seconds_count{" + label + "} " + std::to_string(e.count.load()) + "\n";
    }
    return t;
}

}  // namespace lollan::server
