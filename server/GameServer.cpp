/*
 * Ties the game's endpoints to the store and puts rate limiting, counting and logging around them.
 * A request passes the filter, then the frame made by endpointAnswering, which checks for the one
 * expected query value, reads the clock and turns refusals and storage errors into answers. Inside
 * it, endpoint adds the plain "ok" answer for records that are simply stored, while backups and
 * daily results write their own. The constructor registers everything, so the object is ready for
 * bind() and then serve().
 */
#include "server/GameServer.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "server/HealthPages.h"
#include "server/Payloads.h"

namespace lollan::server {
namespace {

void answer(HttpResponse& res, int status, const std::string& text) {
    res.status = status;
    res.setContent(text, "text/plain; charset=utf-8");
}

// Limits that are not copied here keep the values HttpLimits starts with, so a new setting in
// ServerConfig has no effect on the HTTP side until it is added to this list.
HttpLimits limitsOf(const ServerConfig& c) {
    HttpLimits l;
    l.threads = c.threads;
    l.maxBodyBytes = c.maxBodyBytes;
    l.maxConnections = c.maxConnections;
    l.connectionsPerAddress = c.connectionsPerAddress;
    l.trustedProxies = c.trustedProxies;
    l.headTimeout = c.headTimeout;
    l.logFormat = c.logFormat;
    return l;
}

// Reads with `parse`, stores with `put`; the glue every endpoint shares.
template <class Record, class Parse, class Put>
GameServer::Handle handler(Parse parse, Put put) {
    // The parser returns either the record or a text saying why it refused; the text goes back to
    // the caller before `put` runs, so a refused payload stores nothing. `stored` is written only
    // on success. A StoreError from `put` passes through to the frame in endpointAnswering.
    return [parse, put](std::string_view json, Seconds now, Stored& stored) -> std::optional<std::string> {
        auto parsed = parse(json);
        if (auto* why = std::get_if<std::string>(&parsed)) return *why;
        stored = put(std::get<Record>(parsed), now);
        return std::nullopt;
    };
}

std::string dailyAnswerJson(const DailyAnswer& a) {
    char percentile[32];
    // Rounded to one decimal place, and %.15g then drops trailing zeros: 66.6666 becomes 666.666,
    // rounds to 667 and prints as 66.7, while 50 prints as 50.
    std::snprintf(percentile, sizeof percentile, "%.15g", std::round(a.percentile * 10) / 10);
    return "{\"rank\":" + std::to_string(a.rank) + ",\"of\":" + std::to_string(a.of) + ",\"percentile\":" + percentile +
           "}";
}

bool isLoopback(const std::string& address) {
    // The last form is how an IPv6 socket reports an IPv4 peer, so the test also holds when the
    // server listens on IPv6.
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

}  // namespace

Seconds GameServer::systemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Members are initialised in the order the class declares them, not in the order of this list.
// config_ has to stay ahead of http_, limiter_ and log_, which read it, since the parameter has
// been moved from by then.
GameServer::GameServer(Store& store, ServerConfig config, WallClock clock)
    : store_(store),
      config_(std::move(config)),
      clock_(std::move(clock)),
      http_(limitsOf(config_)),
      limiter_(config_.ratePerSecond, config_.rateBurst),
      metrics_({"/GameUser/addUpdateUser", "/GameExchange/addUpdateExchange", "/GameReport/addUpdateReport",
                "/GameOrder/addUpdateOrder", "/healthz", "/metrics"}),
      log_(config_.logFormat) {
    // Runs after the filter or handler has filled the answer, so 404 and 429 answers are recorded
    // too. Requests refused while their head or body is read do not come here.
    http_.setObserver([this](const HttpRequest& req, const HttpResponse& res, std::chrono::nanoseconds took) {
        metrics_.record(req.path, res.status, took);
    });
    // Returning true means the answer is complete and no handler runs; false lets the request go
    // on to its route.
    http_.setFilter([this](const HttpRequest& req, HttpResponse& res) {
        // Health checks and scrapes from this machine all come from one address and must never be
        // turned away; from elsewhere they count like any request, since /healthz reads the store.
        if ((req.path == "/healthz" || req.path == "/metrics") && isLoopback(req.remoteAddress)) return false;
        // remoteAddress is the forwarded client when the peer is a trusted proxy, so clients
        // behind one proxy are limited separately.
        if (limiter_.allow(req.remoteAddress)) return false;
        ++counters_.limited;
        res.setHeader("Retry-After", "1");
        answer(res, 429, "too many requests");
        return true;
    });

    endpoint("/GameUser/addUpdateUser", "basedata",
             handler<UserSync>(parseUserSync, [this](const UserSync& u, Seconds now) {
                 // syncUser reports no repeats, so each accepted sync counts as stored. Cash-outs
                 // and orders below let the store tell New from Repeat.
                 store_.syncUser(u, now);
                 return Stored::New;
             }));
    endpoint("/GameExchange/addUpdateExchange", "cash",
             handler<CashOutRequest>(
                 parseCashOut, [this](const CashOutRequest& c, Seconds now) { return store_.addCashOut(c, now); }));
    endpoint("/GameReport/addUpdateReport", "report",
             handler<Report>(parseReport, [this](const Report& r, Seconds now) {
                 store_.addReport(r, now);
                 return Stored::New;
             }));
    endpoint("/GameOrder/addUpdateOrder", "order",
             handler<Order>(parseOrder, [this](const Order& o, Seconds now) { return store_.addOrder(o, now); }));
    addHealthPages(*this);

    endpointAnswering("/GameUser/saveBackup", "backup",
                      [this](std::string_view json, Seconds now, HttpResponse& res) -> std::optional<std::string> {
                          auto parsed = parseBackupSave(json);
                          if (auto* why = std::get_if<std::string>(&parsed)) return *why;
                          // The 409 is written and counted here and no reason is returned.
                          // Returning one would make the frame replace it with a 400 and count the
                          // refusal a second time.
                          if (store_.saveBackup(std::get<BackupSave>(parsed), now) == BackupSaved::Older) {
                              // An older device must never overwrite what a newer one saved.
                              ++counters_.refused;
                              answer(res, 409, "a newer backup is stored under this key");
                          } else {
                              ++counters_.stored;
                              answer(res, 200, "ok");
                          }
                          return std::nullopt;
                      });
    endpointAnswering("/GameUser/loadBackup", "restore",
                      [this](std::string_view json, Seconds, HttpResponse& res) -> std::optional<std::string> {
                          auto parsed = parseBackupRestore(json);
                          if (auto* why = std::get_if<std::string>(&parsed)) return *why;
                          // Reading a backup changes neither the stored nor the refused counter,
                          // whether the key is found or not.
                          const auto row = store_.loadBackup(std::get<BackupRestore>(parsed).key);
                          if (!row) {
                              answer(res, 404, "no backup under this key");
                              return std::nullopt;
                          }
                          const nlohmann::json out = {{"userId", row->backup.userId},
                                                      {"seq", row->backup.seq},
                                                      {"data", row->backup.data},
                                                      {"savedAt", row->savedAt}};
                          res.status = 200;
                          res.setContent(out.dump(), "application/json");
                          return std::nullopt;
                      });
    dailyEndpoint();
}

void GameServer::dailyEndpoint() {
    endpointAnswering("/GameDaily/addDailyResult", "daily",
                      [this](std::string_view json, Seconds now, HttpResponse& res) -> std::optional<std::string> {
                          auto parsed = parseDailyResult(json);
                          if (auto* why = std::get_if<std::string>(&parsed)) return *why;
                          // The store hands back the player's standing from the same call that
                          // takes the result, so one request does both. Each accepted result
                          // counts as stored, with no separate count for repeats.
                          const DailyAnswer standing = store_.addDailyResult(std::get<DailyResult>(parsed), now);
                          ++counters_.stored;
                          res.status = 200;
                          res.setContent(dailyAnswerJson(standing), "application/json");
                          return std::nullopt;
                      });
}

// http_'s own destructor calls stop() again, which does nothing the second time. stop() does not
// wait, so serve() must have returned before this object is destroyed.
GameServer::~GameServer() { stop(); }

void GameServer::endpoint(const char* path, const char* param, Handle handle) {
    endpointAnswering(
        path, param,
        [this, handle](std::string_view json, Seconds now, HttpResponse& res) -> std::optional<std::string> {
            // Both outcomes answer "ok", so a client that sends a record again after losing the
            // answer is told the same; only the counters differ.
            Stored stored = Stored::New;
            auto refused = handle(json, now, stored);
            if (refused) return refused;
            ++(stored == Stored::Repeat ? counters_.repeats : counters_.stored);
            answer(res, 200, "ok");
            return std::nullopt;
        });
}

void GameServer::endpointAnswering(const char* path, const char* param, Answer handle) {
    // The parameter name is copied, but the handler keeps `path` as a bare pointer for its log
    // line. Pass a string literal or other text that outlives the server.
    const std::string name = param;
    http_.get(path, [this, name, handle, path](const HttpRequest& req, HttpResponse& res) {
        // Read once, so the record and a possible rejection count carry the same time.
        const Seconds now = clock_();
        std::optional<std::string> refused;
        try {
            // params is a multimap, so a repeated name counts twice: "cash=1&cash=2" has size 2
            // and is refused, as is a request with one extra value.
            if (req.params.size() != 1 || req.params.begin()->first != name)
                refused = "expected one query value named " + name;
            else refused = handle(req.params.begin()->second, now, res);
        } catch (const StoreError& e) {
            // Returns without going through the refusal branch: a storage failure is not the
            // payload's fault, and the 503 tells the client so.
            ++counters_.failed;
            metrics_.storeError();
            log_.error("storage_failed", std::string("storage failed on ") + path + ": " + e.what(),
                       {{"path", path}, {"error", e.what()}});
            answer(res, 503, "storage unavailable");
            return;
        }
        if (refused) {
            ++counters_.refused;
            try {
                store_.countRejected(now);
            } catch (const StoreError&) {
                // The refusal stands even when it cannot be counted.
            }
            answer(res, 400, *refused);
        }
    });
}

int GameServer::bind() { return http_.bind(config_.host, config_.port); }

void GameServer::serve() { http_.serve(); }

}  // namespace lollan::server
