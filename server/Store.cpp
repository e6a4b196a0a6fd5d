/*
 * Chooses a storage backend from the address and holds the rules both backends share, so a request
 * gets the same repeat key, flags, day counts and daily rank in either. Apart from opening a
 * store, the helpers work on their arguments alone and touch no database.
 */
#include "server/Store.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace lollan::server {

std::string postgresDatabaseAddress(const std::string& url, const std::string& database) {
    const auto query = url.find('?');
    const auto slash = url.find('/', url.find("://") + 3);
    const std::string head = url.substr(0, slash == std::string::npos || slash > query ? query : slash);
    return head + "/" + database + (query == std::string::npos ? "" : url.substr(query));
}

bool isPostgresAddress(const std::string& where) {
    return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Store> openStore(const std::string& where, const StoreRules& rules, const StoreOpening& opening) {
    if (isPostgresAddress(where))
        return std::make_unique<PostgresStore>(where, rules, 16, opening.connectTimeoutSeconds);
    return std::make_unique<SqliteStore>(where, rules, opening.create);
}

std::string utcDay(Seconds at) { return formatUtc(at, "%Y-%m-%d"); }

std::string cashOutRepeatKey(const CashOutRequest& request, std::int64_t cashRises) {
    // The "id:" and "shared:" prefixes keep a player's own trade id from ever equaling a key built
    // from the shared one.
    if (request.tradeID != SHARED_TRADE_ID) return "id:" + request.tradeID;
    return "shared:" + std::to_string(cashRises) + ":" + std::to_string(request.exchangeMoney) + ":" +
           request.payPalCount;
}

std::string cashOutFlags(const CashOutRequest& request, std::optional<double> availableCash, const StoreRules& rules) {
    std::string flags;
    auto add = [&](const char* flag) {
        if (!flags.empty()) flags += ",";
        flags += flag;
    };
    const auto money = static_cast<double>(request.exchangeMoney);
    // An unknown user has no balance to compare with. The 1e-9 lets a request for exactly the
    // balance pass despite rounding in the stored sum.
    if (!availableCash) add("unknown user");
    else if (money > *availableCash + 1e-9) add("above synced cash");
    if (money > rules.mostEarnableCash + 1e-9) add("above earnable cash");
    if (request.payPalCount.empty()) add("no account");
    return flags;
}

void addDayCount(std::vector<DayCounts>& days, const std::string& day, const std::string& kind, std::int64_t n) {
    // Only the last entry is compared, so a day that came back after another would get a second
    // entry.
    if (days.empty() || days.back().day != day) days.push_back(DayCounts{day});
    DayCounts& d = days.back();
    if (kind == "new_user") d.newUsers = n;
    else if (kind == "sync") d.syncs = n;
    else if (kind == "cash_out") d.cashOuts = n;
    else if (kind == "report") d.reports = n;
    else if (kind == "order_claim") d.orderClaims = n;
    else if (kind == "test_order") d.testOrders = n;
    else if (kind == "rejected") d.rejected = n;
}

std::string containsPattern(const std::string& text) {
    std::string out = "%";
    for (const char c : text) {
        // The escape character is escaped too: "5%" becomes "%5\%%", which matches a literal
        // percent sign.
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    out += '%';
    return out;
}

DailyAnswer Store::addDailyResult(const DailyResult&, Seconds) {
    throw StoreError("this store keeps no daily results");
}

std::vector<DailyRow> Store::dailyResults(const std::string&, bool, int) {
    throw StoreError("this store keeps no daily results");
}

std::string dailyFlags(const DailyResult& r, Seconds now) {
    std::string flags;
    auto add = [&flags](const char* flag) { flags += (flags.empty() ? "" : ",") + std::string(flag); };
    if (r.seconds < r.words) add("too_fast");
    if (r.date != utcDay(now) && r.date != utcDay(now - 86400)) add("date");
    return flags;
}

DailyAnswer dailyAnswer(std::int64_t faster, std::int64_t slower, std::int64_t others) {
    DailyAnswer a;
    a.rank = faster + 1;
    a.of = others + 1;
    // The player counts in the total, so it is at least 1: with 2 faster, 7 slower and 9 others
    // the rank is 3 of 10 and the percentile 70.
    a.percentile = 100.0 * static_cast<double>(slower) / static_cast<double>(a.of);
    return a;
}

}  // namespace lollan::server
