/*
 * Keeps the game server's players, cash-outs, reports, orders, backups and daily results in
 * PostgreSQL through libpq. The constructor opens a first connection and migrates the schema
 * before the store can be used. Most calls then go through transaction, which borrows a pooled
 * connection, runs the work's statements through PgSession between BEGIN and COMMIT, and gives the
 * connection back. Player syncs take another path: syncUser queues them, and one of the waiting
 * threads writes the whole queue through writeSyncs in one pipelined transaction. The pool and the
 * set of prepared connections are shared under poolMutex_, the sync queue and its writer count
 * under syncMutex_.
 */
#include "server/PostgresStore.h"

#include <libpq-fe.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <thread>

namespace lollan::server {
namespace {

using Param = std::optional<std::string>;

// The p overloads turn each bound value into the text form libpq sends; an empty Param becomes SQL
// NULL, while an empty string stays an empty string.
Param p(const std::string& v) { return v; }
Param p(const char* v) { return std::string(v); }
Param p(std::int64_t v) { return std::to_string(v); }
Param p(int v) { return std::to_string(v); }
Param p(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return std::string(buf);
}
Param p(const std::optional<double>& v) { return v ? p(*v) : Param(); }

}  // namespace

// One statement's result, freed on scope exit.
class PgResult {
public:
    explicit PgResult(PGresult* r) : r_(r) {}
    // PQclear accepts null, which is what a moved-from result holds.
    ~PgResult() { PQclear(r_); }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PgResult(PgResult&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }

    int rows() const { return PQntuples(r_); }
    // PQcmdTuples gives the row count as text, or an empty string for commands without one, which
    // reads as 0. An insert stopped by ON CONFLICT DO NOTHING also reports 0, and addCashOut
    // relies on that.
    std::int64_t affected() const { return std::atoll(PQcmdTuples(r_)); }
    // libpq returns an empty string for a NULL column, so text gives "" and integer and real give
    // 0; only this call tells NULL from a real empty or zero value.
    bool isNull(int row, int col) const { return PQgetisnull(r_, row, col); }
    std::string text(int row, int col) const {
        return std::string(PQgetvalue(r_, row, col), static_cast<std::size_t>(PQgetlength(r_, row, col)));
    }
    std::int64_t integer(int row, int col) const { return std::atoll(PQgetvalue(r_, row, col)); }
    double real(int row, int col) const { return std::strtod(PQgetvalue(r_, row, col), nullptr); }

private:
    PGresult* r_;
};

// Statements on one connection; every value travels as a bound parameter.
class PgSession {
public:
    explicit PgSession(PGconn* conn) : conn_(conn) {}

    // Runs exactly one statement, since the extended protocol behind PQexecParams refuses several
    // in one string. Parameter types are left for the server to infer from the SQL, and results
    // come back as text, which integer and real depend on.
    template <class... Args>
    PgResult run(const char* sql, const Args&... args) {
        // The pointers in values point into these strings, so params must stay alive and unchanged
        // until PQexecParams returns.
        const std::vector<Param> params{p(args)...};
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (const auto& v : params) {
            values.push_back(v ? v->c_str() : nullptr);
            lengths.push_back(v ? static_cast<int>(v->size()) : 0);
        }
        return checked(PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), lengths.data(),
                                    nullptr, 0));
    }
    // PQexec takes several statements in one string but no parameters; the migrations and the
    // combined BEGIN and SET LOCAL in transaction need that.
    void exec(const char* sql) { checked(PQexec(conn_, sql)); }
    void checkedPrepare(const char* name, const char* sql) { checked(PQprepare(conn_, name, sql, 0, nullptr)); }

private:
    // Takes ownership of the result, whether it succeeds or throws.
    PgResult checked(PGresult* r) {
        const auto status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // A null result means libpq could not even produce one, and then only the connection
            // has the message. The text is copied before PQclear because it belongs to the result.
            const std::string why = r ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
            PQclear(r);
            throw StoreError("postgresql: " + why);
        }
        return PgResult(r);
    }
    // Borrowed, not owned: acquire and release decide how long the connection lives.
    PGconn* conn_;
};

namespace {

// An entry's position is the schema version it upgrades from, so a database at version 1 starts
// with the second entry. Databases skip entries they have already run, so a schema change goes in
// a new entry at the end; an edit to an old one would reach only databases that have not got that
// far. The UNIQUE constraints and primary keys are also what the ON CONFLICT clauses further down
// match on, so the two must change together.
const char* const kMigrations[] = {
    R"(CREATE TABLE users(
        user_id TEXT PRIMARY KEY, user_name TEXT NOT NULL, hp BIGINT NOT NULL,
        diamond BIGINT NOT NULL, cash DOUBLE PRECISION NOT NULL, sign_num BIGINT NOT NULL,
        time_num BIGINT NOT NULL, vip TEXT NOT NULL, move_ad TEXT NOT NULL,
        first_seen BIGINT NOT NULL, last_seen BIGINT NOT NULL, syncs BIGINT NOT NULL,
        cash_peak DOUBLE PRECISION NOT NULL, cash_rises BIGINT NOT NULL);
    CREATE INDEX users_last_seen ON users(last_seen);
    CREATE TABLE cash_outs(
        id BIGSERIAL PRIMARY KEY, user_id TEXT NOT NULL, exchange_money BIGINT NOT NULL,
        pay_pal_count TEXT NOT NULL, trade_id TEXT NOT NULL, deal_des TEXT NOT NULL,
        repeat_key TEXT NOT NULL, received_at BIGINT NOT NULL, flags TEXT NOT NULL,
        available_cash DOUBLE PRECISION, status TEXT NOT NULL DEFAULT 'pending',
        decided_by TEXT NOT NULL DEFAULT '', decided_at BIGINT NOT NULL DEFAULT 0,
        UNIQUE(user_id, repeat_key));
    CREATE INDEX cash_outs_status ON cash_outs(status, id);
    CREATE TABLE reports(
        id BIGSERIAL PRIMARY KEY, user_id TEXT NOT NULL, contact_info TEXT NOT NULL,
        report TEXT NOT NULL, title TEXT NOT NULL, received_at BIGINT NOT NULL,
        answered_by TEXT NOT NULL DEFAULT '', answered_at BIGINT NOT NULL DEFAULT 0);
    CREATE TABLE orders(
        id BIGSERIAL PRIMARY KEY, user_id TEXT NOT NULL, item TEXT NOT NULL,
        money DOUBLE PRECISION NOT NULL, pay_id TEXT NOT NULL, payway TEXT NOT NULL,
        state INTEGER NOT NULL, test BOOLEAN NOT NULL, received_at BIGINT NOT NULL);
    CREATE INDEX orders_user ON orders(user_id, received_at);
    CREATE TABLE daily_counts(day TEXT NOT NULL, kind TEXT NOT NULL, shard INTEGER NOT NULL,
        n BIGINT NOT NULL, PRIMARY KEY(day, kind, shard));)",
    R"(CREATE TABLE backups(
        key TEXT PRIMARY KEY, user_id TEXT NOT NULL, seq BIGINT NOT NULL, data TEXT NOT NULL,
        saved_at BIGINT NOT NULL);
    CREATE INDEX backups_user ON backups(user_id, saved_at);)",
    R"(CREATE TABLE daily_results(
        id BIGSERIAL PRIMARY KEY, user_id TEXT NOT NULL, date TEXT NOT NULL, seconds BIGINT NOT NULL,
        words BIGINT NOT NULL, bonus_words BIGINT NOT NULL, hints BIGINT NOT NULL,
        received_at BIGINT NOT NULL, flags TEXT NOT NULL, UNIQUE(user_id, date));
    CREATE INDEX daily_results_rank ON daily_results(date, flags, seconds);)",
};

// Adds one to today's count of a kind, inserting the row with 1 the first time. The row stays
// locked until the caller's transaction ends, which is why callers make this their last statement.
void count(PgSession& db, Seconds now, const char* kind) {
    // One row per day and kind would make every request of the day wait for the
    // one before to commit; spread over shards, concurrent requests rarely meet.
    static constexpr std::size_t kShards = 64;
    // A thread keeps the same shard for its whole life. days sums over the shards, so which one is
    // picked has no effect on the totals.
    const auto shard = static_cast<int>(std::hash<std::thread::id>{}(std::this_thread::get_id()) % kShards);
    db.run(
        "INSERT INTO daily_counts(day, kind, shard, n) VALUES ($1, $2, $3, 1) "
        "ON CONFLICT(day, kind, shard) DO UPDATE SET n = daily_counts.n + 1",
        utcDay(now), kind, shard);
}

// Syncs that arrive while another batch is being written wait for the next
// one; this many batches may be written at once, each on its own connection.
// Two make batches twice the size of four's under load, and the database
// spends about a quarter less CPU a sync (each statement's fixed cost shared
// by more players) for the same syncs a second.
constexpr int kSyncWriters = 2;

// The batch's upsert: one statement for any number of players, each once.
// Rows go in key order so two batches never wait on each other crosswise.
constexpr const char* kSyncBatchName = "sync_batch";
// Parameters 1 to 10 are parallel arrays, one element per player; 11 is the day and 12 the shard.
// The SET expressions read the row as it was before: stored cash 10 and peak 15 with a sync of 12
// give one more rise, peak 15 and cash 12. PostgreSQL refuses to update one row twice in such a
// statement, hence each player once. xmax is 0 only on a row just inserted, which tells new
// players from known ones: five players, two of them new, add 5 to sync and 2 to new_user.
constexpr const char* kSyncBatch = R"(
    WITH up AS (
        INSERT INTO users AS u(user_id, user_name, hp, diamond, cash, sign_num, time_num, vip,
            move_ad, first_seen, last_seen, syncs, cash_peak, cash_rises)
        SELECT s.user_id, s.user_name, s.hp, s.diamond, s.cash, s.sign_num, s.time_num, s.vip,
            s.move_ad, s.now, s.now, 1, s.cash, 0
        FROM unnest($1::text[], $2::text[], $3::bigint[], $4::bigint[], $5::float8[], $6::bigint[],
                    $7::bigint[], $8::text[], $9::text[], $10::bigint[])
            AS s(user_id, user_name, hp, diamond, cash, sign_num, time_num, vip, move_ad, now)
        ORDER BY s.user_id
        ON CONFLICT(user_id) DO UPDATE SET
            user_name = excluded.user_name, hp = excluded.hp, diamond = excluded.diamond,
            cash_rises = u.cash_rises + CASE WHEN excluded.cash > u.cash THEN 1 ELSE 0 END,
            cash_peak = GREATEST(u.cash_peak, excluded.cash),
            cash = excluded.cash, sign_num = excluded.sign_num, time_num = excluded.time_num,
            vip = excluded.vip, move_ad = excluded.move_ad, last_seen = excluded.last_seen,
            syncs = u.syncs + 1
        RETURNING (xmax = 0) AS fresh),
    n AS (SELECT count(*) AS syncs, count(*) FILTER (WHERE fresh) AS fresh FROM up)
    INSERT INTO daily_counts(day, kind, shard, n)
    SELECT $11, k.kind, $12, k.n FROM n, LATERAL (VALUES ('sync', n.syncs), ('new_user', n.fresh)) AS k(kind, n)
    WHERE k.n > 0
    ON CONFLICT(day, kind, shard) DO UPDATE SET n = daily_counts.n + excluded.n)";

// Any fixed number: every server process migrating takes the same lock.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7134202612)";

// Brings the schema up to date in one transaction, so a failing migration leaves the database at
// the version it had.
void migrate(PgSession& db) {
    db.exec("BEGIN");
    try {
        // Taken before anything is created. A second process waits here until the first commits,
        // then reads the new version and finds nothing left to run. The lock goes away with the
        // transaction, on COMMIT and ROLLBACK alike.
        db.exec(kMigrationLock);
        db.exec("CREATE TABLE IF NOT EXISTS schema_version(version BIGINT NOT NULL)");
        std::int64_t version = 0;
        {
            PgResult r = db.run("SELECT version FROM schema_version");
            if (r.rows() > 0) version = r.integer(0, 0);
            else db.run("INSERT INTO schema_version(version) VALUES (0)");
        }
        const auto known = static_cast<std::int64_t>(std::size(kMigrations));
        // A newer server may have changed tables in ways this code does not know, so it refuses to
        // run rather than write to them.
        if (version > known)
            throw StoreError("the database has schema version " + std::to_string(version) +
                             ", newer than this server (" + std::to_string(known) + ")");
        // With version 1 and three known entries this runs indexes 1 and 2 and ends with version
        // 3, the value stored next.
        for (; version < known; ++version) db.exec(kMigrations[version]);
        db.run("UPDATE schema_version SET version = $1", version);
        db.exec("COMMIT");
    } catch (...) {
        try {
            // A failure here is swallowed so that the caller sees the error that stopped the
            // migration.
            db.exec("ROLLBACK");
        } catch (...) {}
        throw;
    }
}

// readUser picks columns by position, so this order and its indexes must change together.
constexpr const char* kUserColumns =
    "user_id, user_name, hp, diamond, cash, sign_num, time_num, vip, move_ad, first_seen, last_seen, syncs";

// Row i must exist in a result selected with kUserColumns.
UserRow readUser(const PgResult& r, int i) {
    UserRow u;
    u.sync.userId = r.text(i, 0);
    u.sync.userName = r.text(i, 1);
    u.sync.hp = r.integer(i, 2);
    u.sync.diamond = r.integer(i, 3);
    u.sync.cash = r.real(i, 4);
    u.sync.signNum = r.integer(i, 5);
    u.sync.timeNum = r.integer(i, 6);
    u.sync.vip = r.text(i, 7);
    u.sync.moveAd = r.text(i, 8);
    u.firstSeen = r.integer(i, 9);
    u.lastSeen = r.integer(i, 10);
    u.syncs = r.integer(i, 11);
    return u;
}

}  // namespace

// Connects at once, so a wrong address or a failed migration shows up here and not at the first
// request. The pool size must be at least 1, or acquire would have nothing to hand out.
PostgresStore::PostgresStore(const std::string& url, const StoreRules& rules, int connections,
                             int connectTimeoutSeconds)
    : url_(url), rules_(rules), maxConnections_(connections), connectTimeout_(std::to_string(connectTimeoutSeconds)) {
    PGconn* conn = acquire();
    try {
        PgSession db(conn);
        // Keeps notices quiet, such as the one CREATE TABLE IF NOT EXISTS gives when the table is
        // already there. It holds for this connection only.
        db.exec("SET client_min_messages = warning");
        migrate(db);
    } catch (...) {
        // No destructor runs for a store that failed to open: close it here.
        release(conn, false);
        throw;
    }
    release(conn, true);
}

// Closes only idle connections; one still lent out is not in the list, so the store must outlive
// every call made on it.
PostgresStore::~PostgresStore() {
    std::lock_guard lock(poolMutex_);
    for (PGconn* c : idle_) PQfinish(c);
}

// Hands out a connection for the caller's sole use until release. An idle one is reused first, the
// latest returned before older ones; a new one is opened only when none is idle and the limit
// allows it, and otherwise the call waits.
PGconn* PostgresStore::acquire() {
    std::unique_lock lock(poolMutex_);
    poolChanged_.wait(lock, [&] { return !idle_.empty() || open_ < maxConnections_; });
    if (!idle_.empty()) {
        PGconn* c = idle_.back();
        idle_.pop_back();
        return c;
    }
    // The place is reserved before the lock is dropped, so other threads can use the pool during a
    // slow connect without going over the limit together.
    ++open_;
    lock.unlock();
    // The timeout first: a connect_timeout in the address comes later and wins.
    const char* const keys[] = {"connect_timeout", "dbname", nullptr};
    const char* const values[] = {connectTimeout_.c_str(), url_.c_str(), nullptr};
    // The last argument lets dbname hold a whole connection string or URI instead of a plain
    // database name.
    PGconn* c = PQconnectdbParams(keys, values, 1);
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string why = PQerrorMessage(c);
        PQfinish(c);
        lock.lock();
        // Gives the reserved place back and wakes one waiter, who may now try to connect; without
        // this each failed connect would shrink the pool for good.
        --open_;
        poolChanged_.notify_one();
        throw StoreError("postgresql: cannot connect: " + why);
    }
    return c;
}

// Takes back a connection from acquire. It returns to the pool only if it is still up and outside
// any transaction, since the next borrower starts with BEGIN; otherwise it is closed and its place
// freed.
void PostgresStore::release(PGconn* conn, bool healthy) {
    std::lock_guard lock(poolMutex_);
    if (healthy && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE) {
        idle_.push_back(conn);
    } else {
        // A later connection may be allocated at the same address, and a leftover entry would make
        // writeSyncs believe the statement is already prepared on it.
        syncPrepared_.erase(conn);
        PQfinish(conn);
        --open_;
    }
    poolChanged_.notify_one();
}

// Runs work between BEGIN and COMMIT on a pooled connection. A normal return commits, even an
// early one such as Stored::Repeat; an exception rolls back and goes on to the caller. SET LOCAL
// ends with the transaction, so the relaxed commit does not stay on the pooled connection.
template <class F>
auto PostgresStore::transaction(F&& work, bool durable) {
    PGconn* conn = acquire();
    PgSession db(conn);
    try {
        // As with SQLite: a user sync need not wait for the disk, the game sends
        // the whole record again on its next change.
        db.exec(durable ? "BEGIN" : "BEGIN; SET LOCAL synchronous_commit TO OFF");
        // Work that returns nothing needs its own branch, as a void result cannot be held in a
        // variable across the COMMIT.
        if constexpr (std::is_void_v<decltype(work(db))>) {
            work(db);
            db.exec("COMMIT");
            release(conn, true);
        } else {
            // Held until COMMIT succeeds, so a caller never gets an answer for work that was not
            // committed.
            auto result = work(db);
            db.exec("COMMIT");
            release(conn, true);
            return result;
        }
    } catch (...) {
        // After a failed statement the session refuses everything until ROLLBACK, which makes it
        // idle and fit for the pool again. On a broken connection the ROLLBACK fails too; that
        // error is dropped in favour of the first one, and release closes the connection.
        if (PQtransactionStatus(conn) != PQTRANS_IDLE) {
            try {
                db.exec("ROLLBACK");
            } catch (...) {}
        }
        release(conn, PQstatus(conn) == CONNECTION_OK);
        throw;
    }
}

namespace {

// One column of a batch as a PostgreSQL array literal (a bound value, never SQL).
class ArrayText {
public:
    // Quoting keeps commas, braces, empty strings and the word NULL as plain data; quotes and
    // backslashes get a backslash in front. The text a"b becomes "a\"b" in the literal.
    void add(const std::string& text) {
        open();
        out_ += '"';
        for (char ch : text) {
            if (ch == '"' || ch == '\\') out_ += '\\';
            out_ += ch;
        }
        out_ += '"';
    }
    void add(std::int64_t v) {
        open();
        out_ += std::to_string(v);
    }
    void add(double v) {
        open();
        out_ += *p(v);
    }
    // A column with no elements gives {}, which is a valid empty array. Call it once, after the
    // last add.
    std::string done() { return (out_.empty() ? "{" : out_) + "}"; }

private:
    // Writes the opening brace before the first element and a comma before later ones: adding 1
    // and then 2 gives {1,2 until done closes it.
    void open() { out_ += out_.empty() ? '{' : ','; }
    std::string out_;
};

}  // namespace

// One waiting syncUser call. It lives on that call's stack and the queue holds only its address,
// so the call may not return before done is set. done and error are read and written under
// syncMutex_.
struct PendingSync {
    const UserSync* sync;
    Seconds now;
    bool done = false;
    std::exception_ptr error{};
    // Woken alone: when its batch is written, or when it heads the queue as a
    // writer comes free. One condition for all woke every waiting request at
    // every batch, to find it still had to wait.
    std::condition_variable woken{};
};

namespace {

// One statement's share of a batch: each player once, all of one day (the day its counts go to).
struct SyncRound {
    std::string day;
    std::vector<const PendingSync*> jobs;
};

// Splits a batch into rounds, keeping each player's syncs in the order they came.
std::vector<SyncRound> roundsOf(const std::vector<PendingSync*>& batch) {
    std::vector<SyncRound> rounds;
    // The string_view keys refer to the user ids inside the jobs, which outlive this function.
    std::map<std::pair<std::string, std::string_view>, std::size_t> seen;  // (day, player) -> rounds they are in
    std::map<std::pair<std::string, std::size_t>, std::size_t> roundOf;    // (day, n-th round of it) -> index
    for (const PendingSync* job : batch) {
        std::string day = utcDay(job->now);
        // Counts how often this player has already come up on this day. A batch of A, B, A within
        // one day gives a first round with A and B and a second with A alone; a sync dated the
        // next day goes to a round of that day.
        const std::size_t nth = seen[{day, job->sync->userId}]++;
        // rounds.size() is the index a new round would get; it is stored only if this day has no
        // such round yet.
        const auto [at, added] = roundOf.try_emplace({day, nth}, rounds.size());
        if (added) rounds.push_back({std::move(day), {}});
        rounds[at->second].jobs.push_back(job);
    }
    return rounds;
}

// Sends the statements at once and reads every answer: one round trip. Throws
// the first error; the transaction then rolls back whole.
void runPipelined(PGconn* conn, const std::vector<std::function<int(PGconn*)>>& sends) {
    if (!PQenterPipelineMode(conn)) throw StoreError(std::string("postgresql: ") + PQerrorMessage(conn));
    std::string error;
    bool sent = true;
    // Once one send fails, the rest are skipped.
    for (const auto& send : sends) sent = sent && send(conn) == 1;
    sent = sent && PQpipelineSync(conn) == 1;
    if (!sent) error = PQerrorMessage(conn);
    // Each statement's results end with a null; the sync's own result ends the pipeline.
    for (bool synced = !sent; !synced;) {
        PGresult* r = PQgetResult(conn);
        // A null normally just separates one statement's results from the next. On a lost
        // connection the sync result would never come, so the loop has to stop here.
        if (!r) {
            if (PQstatus(conn) != CONNECTION_OK) {
                if (error.empty()) error = PQerrorMessage(conn);
                break;
            }
            continue;
        }
        const auto status = PQresultStatus(r);
        if (status == PGRES_PIPELINE_SYNC) synced = true;
        else if (status == PGRES_FATAL_ERROR && error.empty()) error = PQresultErrorMessage(r);
        PQclear(r);
    }
    PQexitPipelineMode(conn);
    if (!error.empty()) throw StoreError("postgresql: " + error);
}

}  // namespace

// Writes a batch in one transaction with one prepared statement per round, so either all of its
// syncs are stored or none. All text is built before a connection is taken, which keeps the
// connection busy only for the database work.
void PostgresStore::writeSyncs(const std::vector<PendingSync*>& batch) {
    const auto rounds = roundsOf(batch);
    // Same formula and range as count, as text because it is bound as a parameter.
    const std::string shard = std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()) % 64);
    // Ten arrays and the day, in the order of parameters 1 to 11; the shard is added as the
    // twelfth when sending.
    std::vector<std::array<std::string, 11>> columns;
    for (const auto& round : rounds) {
        ArrayText id, name, hp, diamond, cash, sign, time, vip, moveAd, now;
        for (const PendingSync* job : round.jobs) {
            const UserSync& u = *job->sync;
            id.add(u.userId);
            name.add(u.userName);
            hp.add(u.hp);
            diamond.add(u.diamond);
            cash.add(u.cash);
            sign.add(u.signNum);
            time.add(u.timeNum);
            vip.add(u.vip);
            moveAd.add(u.moveAd);
            now.add(static_cast<std::int64_t>(job->now));
        }
        columns.push_back({id.done(), name.done(), hp.done(), diamond.done(), cash.done(), sign.done(), time.done(),
                           vip.done(), moveAd.done(), now.done(), round.day});
    }
    // The extended protocol carries one command per message, so BEGIN and SET LOCAL are sent
    // separately here.
    const auto simple = [](const char* sql) {
        return [sql](PGconn* c) { return PQsendQueryParams(c, sql, 0, nullptr, nullptr, nullptr, nullptr, 0); };
    };
    std::vector<std::function<int(PGconn*)>> sends{simple("BEGIN"), simple("SET LOCAL synchronous_commit TO OFF")};
    for (const auto& column : columns) {
        // Refers to the element inside columns and to shard instead of copying them, so neither
        // may change or go away before runPipelined returns.
        sends.push_back([&](PGconn* c) {
            const char* values[12];
            for (std::size_t i = 0; i < column.size(); ++i) values[i] = column[i].c_str();
            values[11] = shard.c_str();
            return PQsendQueryPrepared(c, kSyncBatchName, 12, values, nullptr, nullptr, 0);
        });
    }
    sends.push_back(simple("COMMIT"));
    PGconn* conn = acquire();
    try {
        bool prepared;
        {
            // The lock guards the set, which other threads use; this connection itself belongs to
            // this call, so nobody else can prepare on it between the check and the insert.
            std::lock_guard poolLock(poolMutex_);
            prepared = syncPrepared_.count(conn) > 0;
        }
        if (!prepared) {
            // A prepared statement exists only in its own session, so each connection needs it
            // once. It has to happen before the pipeline starts, because libpq does not allow the
            // blocking PQprepare in pipeline mode.
            PgSession(conn).checkedPrepare(kSyncBatchName, kSyncBatch);
            std::lock_guard poolLock(poolMutex_);
            syncPrepared_.insert(conn);
        }
        runPipelined(conn, sends);
    } catch (...) {
        // A failed statement leaves the transaction aborted: end it before the pool takes it back.
        if (PQtransactionStatus(conn) != PQTRANS_IDLE) PQclear(PQexec(conn, "ROLLBACK"));
        release(conn, PQstatus(conn) == CONNECTION_OK);
        throw;
    }
    release(conn, true);
}

// Returns once the sync is committed, or throws the error of the batch it was in.
void PostgresStore::syncUser(const UserSync& u, Seconds now) {
    // Group commit: whoever finds the queue waiting and a writer free writes
    // everything queued in one statement; the others wait for their answer.
    PendingSync job{&u, now};
    std::unique_lock lock(syncMutex_);
    syncQueue_.push_back(&job);
    while (!job.done) {
        // An empty queue while this job is not done means another thread has taken it and is
        // writing it. With kSyncWriters writers busy the job stays queued, and everything that
        // arrives meanwhile goes into the next batch together.
        if (syncQueue_.empty() || syncWriters_ >= kSyncWriters) {
            job.woken.wait(lock);
            continue;
        }
        ++syncWriters_;
        std::vector<PendingSync*> batch;
        // Takes the whole queue, normally with this call's own job in it. After a spurious wake-up
        // that job may be in another writer's batch; then this thread writes the others' jobs and
        // the loop goes back to waiting for its own.
        batch.swap(syncQueue_);
        // The write runs unlocked, so new syncs can queue up behind it.
        lock.unlock();
        std::exception_ptr error;
        try {
            writeSyncs(batch);
        } catch (...) {
            // Kept instead of thrown here: leaving now would strand the other calls of the batch
            // and never give the writer's place back.
            error = std::current_exception();
        }
        lock.lock();
        --syncWriters_;
        // Under the lock: a job is gone as soon as its waiter has the lock again.
        for (PendingSync* j : batch) {
            j->error = error;
            j->done = true;
            j->woken.notify_one();
        }
        // Requests that queued up while the writers were busy are asleep, and this thread is about
        // to return with its own answer, so the first of them must be woken to write the next
        // batch.
        if (!syncQueue_.empty()) syncQueue_.front()->woken.notify_one();
    }
    if (job.error) std::rethrow_exception(job.error);
}

// Stores a cash-out request once and takes its amount off the player's cash peak. The repeat key
// is built from the request and the player's count of cash rises, and the UNIQUE constraint on
// user and key decides whether it is new.
Stored PostgresStore::addCashOut(const CashOutRequest& c, Seconds now) {
    return transaction([&](PgSession& db) {
        std::optional<double> available;
        std::int64_t rises = 0;
        {
            // FOR UPDATE holds the player's row until commit, so a sync or a second cash-out
            // cannot change the peak or the rises in between. For an unknown player available
            // stays empty and is stored as NULL.
            PgResult r = db.run("SELECT cash_peak, cash_rises FROM users WHERE user_id = $1 FOR UPDATE", c.userId);
            if (r.rows() == 1) {
                available = r.real(0, 0);
                rises = r.integer(0, 1);
            }
        }
        PgResult ins = db.run(
            R"(INSERT INTO cash_outs(user_id, exchange_money, pay_pal_count, trade_id, deal_des,
                   repeat_key, received_at, flags, available_cash)
               VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT(user_id, repeat_key) DO NOTHING)",
            c.userId, c.exchangeMoney, c.payPalCount, c.tradeID, c.dealDes, cashOutRepeatKey(c, rises), now,
            cashOutFlags(c, available, rules_), available);
        // Leaves before the peak is lowered or anything is counted, so a request sent twice is
        // deducted once.
        if (ins.affected() == 0) return Stored::Repeat;
        // A peak of 50 with a request for 20 becomes 30; a request for 80 gives 0, not a negative
        // peak. Later syncs can raise it again.
        db.run("UPDATE users SET cash_peak = GREATEST(0, cash_peak - $1) WHERE user_id = $2",
               static_cast<double>(c.exchangeMoney), c.userId);
        count(db, now, "cash_out");
        return Stored::New;
    });
}

// Stores every report as its own row; nothing here looks for repeats.
void PostgresStore::addReport(const Report& r, Seconds now) {
    transaction([&](PgSession& db) {
        db.run("INSERT INTO reports(user_id, contact_info, report, title, received_at) VALUES ($1, $2, $3, $4, $5)",
               r.userId, r.contactInfo, r.report, r.title, now);
        count(db, now, "report");
    });
}

// Treats an order as a repeat if the same user sent one with equal fields within the repeat
// window. No table constraint can express such a window, so the check and the insert are two
// statements kept together by a lock per user, held until commit. Two users whose ids hash alike
// merely wait for each other.
Stored PostgresStore::addOrder(const Order& o, Seconds now) {
    return transaction([&](PgSession& db) {
        // Two processes must not both miss each other's copy of one order.
        db.run("SELECT pg_advisory_xact_lock(hashtext($1))", o.userId);
        // With a window of 60 and now at 1000, a copy received at 940 still counts and one at 939
        // does not. Comparing money for equality works because p sends doubles without loss.
        PgResult seen = db.run(
            R"(SELECT 1 FROM orders WHERE user_id = $1 AND received_at >= $2 AND item = $3 AND money = $4
                   AND pay_id = $5 AND payway = $6 AND state = $7 LIMIT 1)",
            o.userId, now - rules_.orderRepeatWindow, o.item, o.money, o.payID, o.payway, o.state);
        if (seen.rows() > 0) return Stored::Repeat;
        db.run(R"(INSERT INTO orders(user_id, item, money, pay_id, payway, state, test, received_at)
                  VALUES ($1, $2, $3, $4, $5, $6, $7, $8))",
               o.userId, o.item, o.money, o.payID, o.payway, o.state, o.isTest() ? "true" : "false", now);
        // Test orders are counted whatever their state, others only in state 1; the rest are
        // stored without a count.
        if (o.isTest()) count(db, now, "test_order");
        else if (o.state == 1) count(db, now, "order_claim");
        return Stored::New;
    });
}

// Keeps one backup per key, replaced only by a higher seq. With 7 stored, 8 overwrites it, while 7
// or 6 updates nothing, returns no row and is answered as Older. A new key is always inserted.
BackupSaved PostgresStore::saveBackup(const BackupSave& b, Seconds now) {
    return transaction([&](PgSession& db) {
        // One statement: two processes saving under one key cannot both pass the seq check.
        PgResult r = db.run(
            R"(INSERT INTO backups(key, user_id, seq, data, saved_at) VALUES ($1, $2, $3, $4, $5)
               ON CONFLICT(key) DO UPDATE SET user_id = EXCLUDED.user_id, seq = EXCLUDED.seq,
                   data = EXCLUDED.data, saved_at = EXCLUDED.saved_at
               WHERE EXCLUDED.seq > backups.seq
               RETURNING 1)",
            b.key, b.userId, b.seq, b.data, now);
        return r.rows() > 0 ? BackupSaved::Saved : BackupSaved::Older;
    });
}

std::optional<BackupRow> PostgresStore::loadBackup(const std::string& key) {
    return transaction([&](PgSession& db) -> std::optional<BackupRow> {
        PgResult r = db.run("SELECT user_id, seq, data, saved_at FROM backups WHERE key = $1", key);
        if (r.rows() == 0) return std::nullopt;
        BackupRow row;
        // Filled by position as user id, key, seq and data; the key comes from the argument as the
        // query does not select it.
        row.backup = BackupSave{r.text(0, 0), key, r.integer(0, 1), r.text(0, 2)};
        row.savedAt = r.integer(0, 3);
        return row;
    });
}

// Finds the user's newest backup by time, whichever key it is under. PostgreSQL's length counts
// characters, not bytes, so the size differs from the byte size for non-ASCII data.
std::optional<BackupStamp> PostgresStore::lastBackup(const std::string& userId) {
    return transaction([&](PgSession& db) -> std::optional<BackupStamp> {
        PgResult r = db.run(
            "SELECT saved_at, length(data) FROM backups WHERE user_id = $1 ORDER BY saved_at DESC LIMIT 1", userId);
        if (r.rows() == 0) return std::nullopt;
        return BackupStamp{r.integer(0, 0), r.integer(0, 1)};
    });
}

// Commits without waiting for the disk: a database crash may lose the last few counts, which costs
// less than a disk wait for each rejected request.
void PostgresStore::countRejected(Seconds now) {
    transaction([&](PgSession& db) { count(db, now, "rejected"); }, /*durable=*/false);
}

std::optional<UserRow> PostgresStore::user(const std::string& userId) {
    return transaction([&](PgSession& db) -> std::optional<UserRow> {
        // Only the constant column list is joined into the SQL; the id is bound. The temporary
        // string lives until run has returned.
        PgResult r = db.run((std::string("SELECT ") + kUserColumns + " FROM users WHERE user_id = $1").c_str(), userId);
        if (r.rows() == 0) return std::nullopt;
        return readUser(r, 0);
    });
}

// Matches the exact user id, or the name without regard to case using the pattern from
// containsPattern, in which backslash is the escape character. Players seen in the same second are
// ordered by id, so the list is stable.
std::vector<UserRow> PostgresStore::findUsers(const std::string& query, int limit) {
    return transaction([&](PgSession& db) {
        PgResult r = db.run((std::string("SELECT ") + kUserColumns +
                             " FROM users WHERE user_id = $1 OR user_name ILIKE $2 ESCAPE '\\' "
                             "ORDER BY last_seen DESC, user_id LIMIT $3")
                                .c_str(),
                            query, containsPattern(query), limit);
        std::vector<UserRow> out;
        for (int i = 0; i < r.rows(); ++i) out.push_back(readUser(r, i));
        return out;
    });
}

// Lists the newest requests first. An empty text switches a filter off: no status and an empty
// user id give the latest requests of all players.
std::vector<CashOutRow> PostgresStore::cashOuts(std::optional<CashOutStatus> status, const std::string& userId,
                                                int limit) {
    return transaction([&](PgSession& db) {
        PgResult r = db.run(
            R"(SELECT id, user_id, exchange_money, pay_pal_count, trade_id, deal_des, received_at, flags,
                      available_cash, status, decided_by, decided_at FROM cash_outs
               WHERE ($1 = '' OR status = $1) AND ($2 = '' OR user_id = $2) ORDER BY id DESC LIMIT $3)",
            status ? toText(*status) : "", userId, limit);
        std::vector<CashOutRow> out;
        for (int i = 0; i < r.rows(); ++i) {
            CashOutRow c;
            c.id = r.integer(i, 0);
            c.request.userId = r.text(i, 1);
            c.request.exchangeMoney = r.integer(i, 2);
            c.request.payPalCount = r.text(i, 3);
            c.request.tradeID = r.text(i, 4);
            c.request.dealDes = r.text(i, 5);
            c.receivedAt = r.integer(i, 6);
            c.flags = r.text(i, 7);
            // NULL means the player was unknown when the request came in; leaving the optional
            // empty keeps that apart from an available amount of 0.
            if (!r.isNull(i, 8)) c.availableCash = r.real(i, 8);
            c.status = cashOutStatusFromText(r.text(i, 9));
            c.decidedBy = r.text(i, 10);
            c.decidedAt = r.integer(i, 11);
            out.push_back(std::move(c));
        }
        return out;
    });
}

// Settles a request at most once. If two people decide at the same moment, the second waits for
// the first, then finds the row no longer pending and gets false, as it would for an unknown id.
bool PostgresStore::decideCashOut(std::int64_t id, CashOutStatus decision, const std::string& who, Seconds now) {
    return transaction([&](PgSession& db) {
        PgResult r = db.run(
            "UPDATE cash_outs SET status = $1, decided_by = $2, decided_at = $3 WHERE id = $4 AND status = 'pending'",
            toText(decision), who, now, id);
        return r.affected() == 1;
    });
}

// A report counts as unanswered while answered_by is empty. An empty user id lists everyone's
// reports, newest first.
std::vector<ReportRow> PostgresStore::reports(bool unansweredOnly, const std::string& userId, int limit) {
    return transaction([&](PgSession& db) {
        PgResult r = db.run(
            R"(SELECT id, user_id, contact_info, report, title, received_at, answered_by, answered_at FROM reports
               WHERE ($1 = 0 OR answered_by = '') AND ($2 = '' OR user_id = $2) ORDER BY id DESC LIMIT $3)",
            unansweredOnly ? 1 : 0, userId, limit);
        std::vector<ReportRow> out;
        for (int i = 0; i < r.rows(); ++i) {
            ReportRow row;
            row.id = r.integer(i, 0);
            // Filled by position, so the selected columns must follow the order of Report's
            // fields.
            row.report = {r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4)};
            row.receivedAt = r.integer(i, 5);
            row.answeredBy = r.text(i, 6);
            row.answeredAt = r.integer(i, 7);
            out.push_back(std::move(row));
        }
        return out;
    });
}

// The first answer stands; a later one, or an unknown id, gives false. who must not be empty, or
// the report would still count as unanswered.
bool PostgresStore::markAnswered(std::int64_t id, const std::string& who, Seconds now) {
    return transaction([&](PgSession& db) {
        PgResult r = db.run("UPDATE reports SET answered_by = $1, answered_at = $2 WHERE id = $3 AND answered_by = ''",
                            who, now, id);
        return r.affected() == 1;
    });
}

// Lists either test orders or real ones, never both, newest first; an empty user id means all
// users.
std::vector<OrderRow> PostgresStore::orders(bool test, const std::string& userId, int limit) {
    return transaction([&](PgSession& db) {
        PgResult r = db.run(
            R"(SELECT id, user_id, item, money, pay_id, payway, state, received_at FROM orders
               WHERE test = $1 AND ($2 = '' OR user_id = $2) ORDER BY id DESC LIMIT $3)",
            test ? "true" : "false", userId, limit);
        std::vector<OrderRow> out;
        for (int i = 0; i < r.rows(); ++i) {
            OrderRow row;
            row.id = r.integer(i, 0);
            row.order.userId = r.text(i, 1);
            row.order.item = r.text(i, 2);
            row.order.money = r.real(i, 3);
            row.order.payID = r.text(i, 4);
            row.order.payway = r.text(i, 5);
            row.order.state = static_cast<int>(r.integer(i, 6));
            row.receivedAt = r.integer(i, 7);
            out.push_back(std::move(row));
        }
        return out;
    });
}

// The limit counts days, not rows: 2 gives the two latest days that have any counts, with all
// their kinds. Days are compared as text, so utcDay's format must sort in date order. SUM joins
// the shards into one number per day and kind.
std::vector<DayCounts> PostgresStore::days(int limit) {
    return transaction([&](PgSession& db) {
        PgResult r = db.run(
            R"(SELECT day, kind, SUM(n) FROM daily_counts WHERE day IN
                   (SELECT DISTINCT day FROM daily_counts ORDER BY day DESC LIMIT $1)
               GROUP BY day, kind ORDER BY day DESC)",
            limit);
        std::vector<DayCounts> out;
        for (int i = 0; i < r.rows(); ++i) {
            addDayCount(out, r.text(i, 0), r.text(i, 1), r.integer(i, 2));
        }
        return out;
    });
}

// Stores a player's result for a date and tells how it compares with the other players' results of
// that date.
DailyAnswer PostgresStore::addDailyResult(const DailyResult& d, Seconds now) {
    return transaction([&](PgSession& db) {
        // Once per user and date: a repeat is answered as the first result stands.
        db.run(R"(INSERT INTO daily_results(user_id, date, seconds, words, bonus_words, hints, received_at, flags)
                  VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT(user_id, date) DO NOTHING)",
               d.userId, d.date, d.seconds, d.words, d.bonusWords, d.hints, now, dailyFlags(d, now));
        PgResult mine = db.run("SELECT seconds FROM daily_results WHERE user_id = $1 AND date = $2", d.userId, d.date);
        // The stored time is used, not the one just sent: after a first result of 90 seconds, a
        // repeat claiming 60 is still compared as 90.
        const std::int64_t seconds = mine.rows() > 0 ? mine.integer(0, 0) : d.seconds;
        // Counts faster, slower and all results among other players, leaving out flagged ones. For
        // 70 seconds against 50, 70, 70 and 100 the counts are 1, 1 and 4, so ties show only in
        // the total. A flagged player still gets an answer but does not affect anyone else's.
        PgResult r = db.run(
            R"(SELECT COUNT(*) FILTER (WHERE seconds < $3), COUNT(*) FILTER (WHERE seconds > $3), COUNT(*)
               FROM daily_results WHERE date = $1 AND flags = '' AND user_id <> $2)",
            d.date, d.userId, seconds);
        return dailyAnswer(r.integer(0, 0), r.integer(0, 1), r.integer(0, 2));
    });
}

// Lists results newest first; an empty date means all dates, and flaggedOnly keeps those whose
// flags text is not empty.
std::vector<DailyRow> PostgresStore::dailyResults(const std::string& date, bool flaggedOnly, int limit) {
    return transaction([&](PgSession& db) {
        PgResult r = db.run(
            R"(SELECT id, user_id, date, seconds, words, bonus_words, hints, received_at, flags FROM daily_results
               WHERE ($1 = '' OR date = $1) AND ($2 = 0 OR flags <> '') ORDER BY id DESC LIMIT $3)",
            date, flaggedOnly ? 1 : 0, limit);
        std::vector<DailyRow> out;
        for (int i = 0; i < r.rows(); ++i) {
            DailyRow row;
            row.id = r.integer(i, 0);
            row.result.userId = r.text(i, 1);
            row.result.date = r.text(i, 2);
            row.result.seconds = r.integer(i, 3);
            row.result.words = r.integer(i, 4);
            row.result.bonusWords = r.integer(i, 5);
            row.result.hints = r.integer(i, 6);
            row.receivedAt = r.integer(i, 7);
            row.flags = r.text(i, 8);
            out.push_back(std::move(row));
        }
        return out;
    });
}

}  // namespace lollan::server
