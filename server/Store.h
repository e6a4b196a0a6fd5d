#pragma once
// The server's storage, one interface over SQLite (embedded, the default) and
// PostgreSQL (several server processes sharing one database). Every write is
// one transaction: a request is stored whole or not at all, and the server
// answers "ok" only once the transaction has committed.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Records.h"

namespace lollan::server {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The trade id today's game puts on every cash-out.
inline constexpr const char* SHARED_TRADE_ID = "tradeID123";

struct StoreRules {
    // The most cash a player can earn in the game: one boss reward per land,
    // doubled by its ad (5 lands x 2 x 0.5). A cash-out above it is flagged.
    double mostEarnableCash = 5.0;
    // An order identical to one the same user sent this many seconds ago or
    // less is the same order sent twice.
    Seconds orderRepeatWindow = 10;
};

enum class Stored { New, Repeat };
enum class BackupSaved { Saved, Older };

class Store {
public:
    virtual ~Store() = default;

    // Writes. Each throws StoreError when the database fails; nothing is then stored.
    virtual void syncUser(const UserSync& sync, Seconds now) = 0;
    // Stored pending and never paid by the server; flagged when it asks for more
    // than the user can have. A repeat (docs/server.md) is stored once.
    virtual Stored addCashOut(const CashOutRequest& request, Seconds now) = 0;
    virtual void addReport(const Report& report, Seconds now) = 0;
    virtual Stored addOrder(const Order& order, Seconds now) = 0;
    // Keeps the backup under its key unless the key holds one of the same or a
    // higher seq (Older: nothing is stored).
    virtual BackupSaved saveBackup(const BackupSave& backup, Seconds now) = 0;
    // The newest backup under the key.
    virtual std::optional<BackupRow> loadBackup(const std::string& key) = 0;
    // The newest backup a player sent, under any key.
    virtual std::optional<BackupStamp> lastBackup(const std::string& userId) = 0;
    // One request answered 400.
    virtual void countRejected(Seconds now) = 0;

    // Operator reads and decisions; newest first.
    virtual std::optional<UserRow> user(const std::string& userId) = 0;
    // By exact id, or by a part of the name (case-insensitive for ASCII).
    virtual std::vector<UserRow> findUsers(const std::string& query, int limit) = 0;
    virtual std::vector<CashOutRow> cashOuts(std::optional<CashOutStatus> status, const std::string& userId,
                                             int limit) = 0;
    // Only a pending request can be decided; false otherwise.
    virtual bool decideCashOut(std::int64_t id, CashOutStatus decision, const std::string& who, Seconds now) = 0;
    virtual std::vector<ReportRow> reports(bool unansweredOnly, const std::string& userId, int limit) = 0;
    virtual bool markAnswered(std::int64_t id, const std::string& who, Seconds now) = 0;
    virtual std::vector<OrderRow> orders(bool test, const std::string& userId, int limit) = 0;
    virtual std::vector<DayCounts> days(int limit) = 0;

    // The daily puzzle's results, once per user and date: a repeat stores nothing and is
    // answered as the first one was. A flagged result is kept for the console and never
    // ranked. A store that keeps none throws StoreError.
    virtual DailyAnswer addDailyResult(const DailyResult& result, Seconds now);
    // Of one date ("" all), newest first.
    virtual std::vector<DailyRow> dailyResults(const std::string& date, bool flaggedOnly, int limit);
};

// How a store is opened, as against what it keeps.
struct StoreOpening {
    // A missing or empty SQLite file, or a missing folder, is made only when
    // asked: otherwise a mistyped path would start an empty server.
    bool create = true;
    // libpq's connect_timeout, unless the address sets its own.
    int connectTimeoutSeconds = 5;
};

// A "postgresql://" or "postgres://" address opens PostgreSQL, anything else is
// a SQLite file, checked (quick_check) before use. Creates or migrates the
// schema. Throws StoreError saying what is wrong.
std::unique_ptr<Store> openStore(const std::string& where, const StoreRules& rules = {},
                                 const StoreOpening& opening = {});
bool isPostgresAddress(const std::string& where);
// postgresql://user@host/db?options -> the same address naming `database` instead.
std::string postgresDatabaseAddress(const std::string& url, const std::string& database);

// Shared by both backends.
std::string utcDay(Seconds at);  // "YYYY-MM-DD"
// The key under which a cash-out counts as already stored. A trade id of its own
// is the key; the shared legacy id is made unique by what changes between two
// real cash-outs of one player: each needs the balance to have risen since.
std::string cashOutRepeatKey(const CashOutRequest& request, std::int64_t cashRises);
// The reasons to look twice at a cash-out, comma-separated, or "".
std::string cashOutFlags(const CashOutRequest& request, std::optional<double> availableCash, const StoreRules& rules);
// Folds one stored (day, kind, count) row into `days`; rows come grouped by day.
void addDayCount(std::vector<DayCounts>& days, const std::string& day, const std::string& kind, std::int64_t n);
// A LIKE pattern matching `text` anywhere, with \ as the escape.
std::string containsPattern(const std::string& text);
// Why a daily result is implausible, comma-separated, or "": faster than a second a
// word, or a date neither today nor yesterday at the server (UTC).
std::string dailyFlags(const DailyResult& result, Seconds now);
// The answer for a result with `faster` and `slower` unflagged others of its date.
DailyAnswer dailyAnswer(std::int64_t faster, std::int64_t slower, std::int64_t others);

}  // namespace lollan::server
