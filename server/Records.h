#pragma once
// What the game sends, once validated, and what the operator reads back.
#include <cstdint>
#include <optional>
#include <string>

namespace lollan::server {

// Unix seconds, UTC.
using Seconds = std::int64_t;

// `at` as UTC text in strftime's `format`.
std::string formatUtc(Seconds at, const char* format);

struct UserSync {
    std::string userId;
    std::string userName;
    std::int64_t hp = 0;
    std::int64_t diamond = 0;
    double cash = 0;
    std::int64_t signNum = 0;
    std::int64_t timeNum = 0;
    std::string vip;  // "" or the VIP expiry, month first
    std::string moveAd;
};

struct CashOutRequest {
    std::string userId;
    std::int64_t exchangeMoney = 0;
    std::string payPalCount;
    std::string tradeID;
    std::string dealDes;
};

struct Report {
    std::string userId;
    std::string contactInfo;
    std::string report;
    std::string title;
};

struct Order {
    std::string userId;
    std::string item;
    double money = 0;
    std::string payID;
    std::string payway;
    int state = 0;  // 1 = the game says it granted the purchase
    bool isTest() const { return payway == "test"; }
};

// A player's backup. The key is the game's hash of the player's restore phrase (the
// phrase itself never reaches the server); data is the game's compact backup,
// base64, kept as it came and never read here. seq rises with every backup a device
// sends, so an older device cannot overwrite a newer one.
struct BackupSave {
    std::string userId;
    std::string key;
    std::int64_t seq = 0;
    std::string data;
};
struct BackupRestore {
    std::string key;
};
struct BackupRow {
    BackupSave backup;
    Seconds savedAt = 0;
};
// All the console shows of a player's backups: when the last came and its size.
struct BackupStamp {
    Seconds savedAt = 0;
    std::int64_t bytes = 0;
};

// Stored rows, for the console and the tests.
struct UserRow {
    UserSync sync;
    Seconds firstSeen = 0;
    Seconds lastSeen = 0;
    std::int64_t syncs = 0;
};

enum class CashOutStatus { Pending, Approved, Rejected };
const char* toText(CashOutStatus status);
CashOutStatus cashOutStatusFromText(const std::string& text);  // unknown -> Pending

struct CashOutRow {
    std::int64_t id = 0;
    CashOutRequest request;
    Seconds receivedAt = 0;
    // Why the operator should look twice; empty when nothing stood out.
    std::string flags;
    // What the user could cash out when the request came in: the most cash they
    // synced since their previous cash-out, less that cash-out. None for a user
    // who never synced.
    std::optional<double> availableCash;
    CashOutStatus status = CashOutStatus::Pending;
    std::string decidedBy;
    Seconds decidedAt = 0;
};

struct ReportRow {
    std::int64_t id = 0;
    Report report;
    Seconds receivedAt = 0;
    std::string answeredBy;  // empty while unanswered
    Seconds answeredAt = 0;
};

struct OrderRow {
    std::int64_t id = 0;
    Order order;
    Seconds receivedAt = 0;
};

// One UTC day of traffic, "YYYY-MM-DD".
struct DayCounts {
    std::string day;
    std::int64_t newUsers = 0;
    std::int64_t syncs = 0;
    std::int64_t cashOuts = 0;
    std::int64_t reports = 0;
    std::int64_t orderClaims = 0;  // state 1, not test
    std::int64_t testOrders = 0;
    std::int64_t rejected = 0;  // requests answered 400
};

// The daily puzzle's result of one player on one date ("YYYY-MM-DD", the player's own).
struct DailyResult {
    std::string userId;
    std::string date;
    std::int64_t seconds = 0;
    std::int64_t words = 0;
    std::int64_t bonusWords = 0;
    std::int64_t hints = 0;
};

// Where a result stands among the date's others that are not flagged: `rank` 1 is the
// fastest, `of` counts them with this one, `percentile` is the share of them slower.
struct DailyAnswer {
    std::int64_t rank = 1;
    std::int64_t of = 1;
    double percentile = 0;
};

struct DailyRow {
    std::int64_t id = 0;
    DailyResult result;
    Seconds receivedAt = 0;
    std::string flags;  // why it is not ranked; empty for a plausible result
};

}  // namespace lollan::server
