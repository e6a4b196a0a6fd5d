/*
 * Stores the game's data in one SQLite file through three connections. Changes go through write(),
 * which queues a job and sleeps; the writer thread takes all that is queued, runs it as one
 * transaction and then wakes the callers, so many requests share one commit. Reads use a second
 * connection under readMutex_ and see what has been committed. The third belongs to a thread that
 * copies the write-ahead log back into the database file in the background. The destructor stops
 * the writer before that thread, because the writer may be waiting for it.
 */
#include "server/SqliteStore.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "server/WalBufferVfs.h"

namespace lollan::server {

// A cached prepared statement, reset and unbound when the handle goes away.
class SqliteStmt {
public:
    // The handle borrows the statement and SqliteDb finalizes it. Two live handles for the same
    // SQL text would share one statement and disturb each other, so let the first go before
    // preparing that text again.
    SqliteStmt(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~SqliteStmt() {
        // A SELECT that is not reset keeps its read snapshot open, and on the reading connection
        // that would stop checkpoints from finishing.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    SqliteStmt(const SqliteStmt&) = delete;
    SqliteStmt& operator=(const SqliteStmt&) = delete;

    template <class... Args>
    SqliteStmt& bind(const Args&... args) {
        // Numbering starts at 1 on each call and the fold runs from left to right, so all values
        // of a statement belong in one call. In SQL with ?1, ?2 the position in the call is that
        // number, however often the SQL repeats it.
        int i = 0;
        (bindOne(++i, args), ...);
        return *this;
    }
    // True while there is a row to read.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    double real(int col) const { return sqlite3_column_double(stmt_, col); }
    bool isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
    std::string text(int col) const {
        // The text is fetched before its length, since the fetch may convert the value. It is
        // copied because SQLite's pointer ends with the next step or reset. NULL reads as an empty
        // string; where the difference matters, ask isNull().
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) throw StoreError(std::string("sqlite bind: ") + sqlite3_errmsg(db_));
    }
    // Bound in place: every caller steps the statement while its values live.
    void bindOne(int i, const std::string& v) {
        check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC));
    }
    void bindOne(int i, const char* v) { check(sqlite3_bind_text(stmt_, i, v, -1, SQLITE_STATIC)); }
    void bindOne(int i, std::int64_t v) { check(sqlite3_bind_int64(stmt_, i, v)); }
    void bindOne(int i, int v) { check(sqlite3_bind_int64(stmt_, i, v)); }
    void bindOne(int i, double v) { check(sqlite3_bind_double(stmt_, i, v)); }
    void bindOne(int i, const std::optional<double>& v) {
        if (v) bindOne(i, *v);
        else check(sqlite3_bind_null(stmt_, i));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// One connection with its cached statements and the day counts of the batch being written. It is
// opened without SQLite's own mutex, so one thread at a time may use it: the writer thread, the
// checkpointer thread, or whoever holds readMutex_.
class SqliteDb {
public:
    SqliteDb(const std::string& path, bool readOnly, const char* vfs = nullptr) {
        const int flags =
            (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
        // SQLite usually hands back a connection even when opening fails. Its message must be read
        // before it is closed, and it must be closed here because the destructor does not run when
        // the constructor throws.
        if (sqlite3_open_v2(path.c_str(), &db_, flags, vfs) != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open " + path + ": " + why);
        }
        // Waits up to 5 seconds for a lock held by another connection before giving up with an
        // error.
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_extended_result_codes(db_, 1);
    }
    ~SqliteDb() {
        // Statements go first: sqlite3_close refuses to close a connection that still has some.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    void exec(const char* sql) {
        char* message = nullptr;
        // Runs all the statements in the text, which the migrations need; prepare() compiles just
        // the first one.
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string why = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            throw StoreError("sqlite: " + why);
        }
    }
    // Prepared once per text, which is looked up by its address: `sql` must be
    // a literal or live as long as the connection.
    SqliteStmt prepare(const char* sql) {
        // Keyed by pointer, so a lookup does not hash the SQL. The same text at two addresses is
        // merely prepared twice; a reused address would bring back the statement of the old text.
        auto it = cache_.find(sql);
        if (it == cache_.end()) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
                throw StoreError(std::string("sqlite prepare: ") + sqlite3_errmsg(db_));
            it = cache_.emplace(sql, stmt).first;
        }
        return SqliteStmt(db_, it->second);
    }
    std::int64_t changes() const { return sqlite3_changes64(db_); }
    sqlite3* handle() const { return db_; }
    // A statement without results, prepared once.
    void run(const char* sql) { prepare(sql).step(); }

    // Day counts a write adds; kept aside until the write succeeds, then added
    // up over the batch and stored once per batch.
    void count(Seconds now, const char* kind) {
        // Counted per UTC day; the day changes once in 86400 seconds, so remember it.
        const Seconds day = now / 86400;
        // Whole days since 1970: second 86399 is day 0 and second 86400 is day 1. countDay_ starts
        // at -1, so the first count formats its text.
        if (day != countDay_) {
            countDay_ = day;
            countDayText_ = utcDay(now);
        }
        jobCounts_.push_back({countDayText_, kind});
    }
    // Also discards what a failed job had counted, since only keepJob() moves counts on to the
    // batch.
    void beginJob() { jobCounts_.clear(); }
    void keepJob() {
        for (auto& [day, kind] : jobCounts_) ++batchCounts_[{day, kind}];
    }
    void storeCounts() {
        // Equal day and kind pairs were added up, so 300 syncs of one day cost a single row update
        // that adds 300. This must run inside the batch's transaction for the counts to stand or
        // fall with the rows they describe.
        for (const auto& [key, n] : batchCounts_) {
            prepare(
                "INSERT INTO daily_counts(day, kind, n) VALUES (?, ?, ?) "
                "ON CONFLICT(day, kind) DO UPDATE SET n = n + excluded.n")
                .bind(key.first, key.second, n)
                .step();
        }
        batchCounts_.clear();
    }
    void dropCounts() { batchCounts_.clear(); }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> cache_;
    Seconds countDay_ = -1;
    std::string countDayText_;
    std::vector<std::pair<std::string, const char*>> jobCounts_;
    std::map<std::pair<std::string, std::string>, std::int64_t> batchCounts_;
};

namespace {

// Each entry moves the schema one version up; never edit a shipped one.
const char* const kMigrations[] = {
    R"(CREATE TABLE users(
        user_id TEXT PRIMARY KEY, user_name TEXT NOT NULL, hp INTEGER NOT NULL,
        diamond INTEGER NOT NULL, cash REAL NOT NULL, sign_num INTEGER NOT NULL,
        time_num INTEGER NOT NULL, vip TEXT NOT NULL, move_ad TEXT NOT NULL,
        first_seen INTEGER NOT NULL, last_seen INTEGER NOT NULL, syncs INTEGER NOT NULL,
        cash_peak REAL NOT NULL, cash_rises INTEGER NOT NULL) WITHOUT ROWID;
    CREATE TABLE cash_outs(
        id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, exchange_money INTEGER NOT NULL,
        pay_pal_count TEXT NOT NULL, trade_id TEXT NOT NULL, deal_des TEXT NOT NULL,
        repeat_key TEXT NOT NULL, received_at INTEGER NOT NULL, flags TEXT NOT NULL,
        available_cash REAL, status TEXT NOT NULL DEFAULT 'pending',
        decided_by TEXT NOT NULL DEFAULT '', decided_at INTEGER NOT NULL DEFAULT 0,
        UNIQUE(user_id, repeat_key));
    CREATE INDEX cash_outs_status ON cash_outs(status, id);
    CREATE TABLE reports(
        id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, contact_info TEXT NOT NULL,
        report TEXT NOT NULL, title TEXT NOT NULL, received_at INTEGER NOT NULL,
        answered_by TEXT NOT NULL DEFAULT '', answered_at INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE orders(
        id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, item TEXT NOT NULL, money REAL NOT NULL,
        pay_id TEXT NOT NULL, payway TEXT NOT NULL, state INTEGER NOT NULL, test INTEGER NOT NULL,
        received_at INTEGER NOT NULL);
    CREATE INDEX orders_user ON orders(user_id, received_at);
    CREATE TABLE daily_counts(day TEXT NOT NULL, kind TEXT NOT NULL, n INTEGER NOT NULL,
        PRIMARY KEY(day, kind));)",
    R"(CREATE TABLE backups(
        key TEXT PRIMARY KEY, user_id TEXT NOT NULL, seq INTEGER NOT NULL, data TEXT NOT NULL,
        saved_at INTEGER NOT NULL) WITHOUT ROWID;
    CREATE INDEX backups_user ON backups(user_id, saved_at);)",
    R"(CREATE TABLE daily_results(
        id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, date TEXT NOT NULL, seconds INTEGER NOT NULL,
        words INTEGER NOT NULL, bonus_words INTEGER NOT NULL, hints INTEGER NOT NULL,
        received_at INTEGER NOT NULL, flags TEXT NOT NULL, UNIQUE(user_id, date));
    CREATE INDEX daily_results_rank ON daily_results(date, flags, seconds);)",
};

// Brings the schema up to date in one transaction, so a failure leaves the old version whole.
// BEGIN IMMEDIATE takes the write lock before the version is read: a second process starting at
// the same time waits, then finds the work done.
void migrate(SqliteDb& db) {
    db.exec("BEGIN IMMEDIATE");
    try {
        db.exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
        std::int64_t version = 0;
        {
            auto q = db.prepare("SELECT version FROM schema_version");
            // A new database has no version row; it gets one with 0, so that the UPDATE below has
            // a row to change.
            if (q.step()) version = q.integer(0);
            else db.prepare("INSERT INTO schema_version(version) VALUES (0)").step();
        }
        const auto known = static_cast<std::int64_t>(std::size(kMigrations));
        if (version > known)
            throw StoreError("the database has schema version " + std::to_string(version) +
                             ", newer than this server (" + std::to_string(known) + ")");
        // Entry i leads from version i to i + 1. A file at version 1 runs entries 1 and 2 and ends
        // at 3; one that is already at 3 runs none.
        for (; version < known; ++version) db.exec(kMigrations[version]);
        db.prepare("UPDATE schema_version SET version = ?").bind(version).step();
        db.exec("COMMIT");
    } catch (...) {
        db.exec("ROLLBACK");
        throw;
    }
}

void count(SqliteDb& db, Seconds now, const char* kind) { db.count(now, kind); }

// readUser() reads these by position, so a column added or moved here must be added or moved there
// too.
constexpr const char* kUserColumns =
    "user_id, user_name, hp, diamond, cash, sign_num, time_num, vip, move_ad, first_seen, last_seen, syncs";

UserRow readUser(const SqliteStmt& q) {
    UserRow r;
    r.sync.userId = q.text(0);
    r.sync.userName = q.text(1);
    r.sync.hp = q.integer(2);
    r.sync.diamond = q.integer(3);
    r.sync.cash = q.real(4);
    r.sync.signNum = q.integer(5);
    r.sync.timeNum = q.integer(6);
    r.sync.vip = q.text(7);
    r.sync.moveAd = q.text(8);
    r.firstSeen = q.integer(9);
    r.lastSeen = q.integer(10);
    r.syncs = q.integer(11);
    return r;
}

}  // namespace

namespace {

// The pages and indexes read through once, so a damaged file stops the server
// at start instead of failing some writes later.
void quickCheck(SqliteDb& db, const std::string& path) {
    // A sound file answers with the single row "ok"; otherwise up to five problems come back and
    // are joined. A file too broken for the check itself throws, and that message is reported
    // instead.
    std::string problems;
    try {
        auto q = db.prepare("PRAGMA quick_check(5)");
        while (q.step()) {
            const std::string line = q.text(0);
            if (line == "ok") continue;
            if (!problems.empty()) problems += "; ";
            problems += line;
        }
    } catch (const StoreError& e) {
        problems = e.what();
    }
    if (!problems.empty())
        throw StoreError(path + " is damaged (" + problems + "): restore it from a backup, or move it away");
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path, const StoreRules& rules, bool create) : rules_(rules) {
    const auto folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // Opening for writing would create a missing file, so without `create` a mistyped path must be
    // caught here, before it turns into a new, empty database. With `create`, a folder that could
    // not be made shows up as a failure to open the file.
    if (create) {
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    } else if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        throw StoreError("no folder " + folder.string() + " for the database (--create makes it and a new database)");
    } else if (!std::filesystem::exists(path, ec)) {
        throw StoreError("no database at " + path + " (--create makes a new one)");
    } else if (!std::filesystem::is_regular_file(path, ec)) {
        throw StoreError(path + " is not a file");
    } else if (std::filesystem::file_size(path, ec) == 0) {
        // SQLite takes a file of zero bytes for a valid new database, so it has to be refused
        // explicitly.
        throw StoreError(path + " is empty, not a database (--create makes a new one in its place)");
    }
    // SQLite's allocation statistics take a process-wide lock on every
    // allocation; nothing here reads them. Only possible before SQLite starts.
    static const char* const writerVfs = [] {
        // Runs once per process, for the first store; later stores reuse the VFS name.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return walBufferVfs();
    }();
    writer_ = std::make_unique<SqliteDb>(path, false, writerVfs);
    quickCheck(*writer_, path);
    // A sync rewrites one small row, and every page it touches is copied into
    // the log: small pages keep that copy small. Only a new file takes it.
    writer_->exec("PRAGMA page_size=1024");
    // Comes after page_size, because the page size can no longer change once the file is in WAL
    // mode.
    writer_->exec("PRAGMA journal_mode=WAL");
    // With a write-ahead log, FULL syncs the log at each commit, while NORMAL leaves that to
    // checkpoints. runBatch() switches between the two and relies on fullSync_ matching this
    // connection's setting.
    writer_->exec("PRAGMA synchronous=FULL");
    // A negative size is in KiB, so this is 64 MiB whatever the page size.
    writer_->exec("PRAGMA cache_size=-65536");
    // Checkpoints once the log passes 16 MB, between batches (see checkpointIfDue).
    writer_->exec("PRAGMA wal_autocheckpoint=0");
    sqlite3_wal_hook(
        writer_->handle(),
        [](void* store, sqlite3*, const char*, int frames) {
            static_cast<SqliteStore*>(store)->logFrames_ = frames;
            return SQLITE_OK;
        },
        this);
    migrate(*writer_);
    {
        auto q = writer_->prepare("PRAGMA page_size");
        q.step();
        // Turns 16 MiB into frames of the file's actual page size: 16384 frames for 1024-byte
        // pages, 4096 for 4096-byte ones. The clamp keeps the divisor within the sizes SQLite
        // allows, and so away from 0.
        checkpointFrames_ = static_cast<int>((16 << 20) / std::clamp<std::int64_t>(q.integer(0), 512, 65536));
    }
    // Opened after the migration: a read-only connection can neither create the file nor its
    // tables.
    reader_ = std::make_unique<SqliteDb>(path, true);
    checkpointer_ = std::make_unique<SqliteDb>(path, false);
    // A connection learns that the file is in WAL mode, and can checkpoint it, on its first read.
    checkpointer_->exec("SELECT 1 FROM sqlite_master LIMIT 1");
    // The threads start last, when the connections and limits they use are in place.
    checkpointerThread_ = std::thread([this] { checkpointerLoop(); });
    writerThread_ = std::thread([this] { writerLoop(); });
}

SqliteStore::~SqliteStore() {
    {
        // New writes are refused from here on, while jobs already queued still run and get their
        // answer.
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
        queueChanged_.notify_all();
    }
    // The writer is joined while the checkpointer still runs. In the other order it could wait in
    // checkpointIfDue() for a round that nobody would finish.
    writerThread_.join();
    {
        std::lock_guard lock(checkpointMutex_);
        checkpointerStopping_ = true;
        checkpointChanged_.notify_all();
    }
    checkpointerThread_.join();
}

namespace {

void futexWait(std::atomic<int>& word, int expected) {
    // The kernel sleeps only if the word still holds `expected`. A release between the caller's
    // check and this call therefore makes it return at once instead of being missed. It may also
    // return for no reason, so callers test the word again in a loop.
    syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void futexWakeAll(std::atomic<int>& word) {
    syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr, nullptr, 0);
}

}  // namespace

// The word is 0 at first, 1 once a waiter has announced itself and 2 when released. It is not set
// back, so a Signal serves for one wait.
void SqliteStore::Signal::release() {
    // The system call only when a waiter went to sleep. The waiter may already
    // be gone by then: a wake-up names an address, and waking nobody is harmless.
    if (state_.exchange(2, std::memory_order_release) == 1) futexWakeAll(state_);
}

void SqliteStore::Signal::acquire() {
    // If the exchange fails with 2 in `seen`, the release came first and there is nothing to wait
    // for. The acquire ordering lets the waiter see what the releasing thread wrote before, such
    // as the job's error and its `wakes`.
    int seen = 0;
    if (state_.compare_exchange_strong(seen, 1, std::memory_order_acquire) || seen == 1) {
        while (state_.load(std::memory_order_acquire) != 2) futexWait(state_, 1);
    }
}

void SqliteStore::write(Durability durability, std::function<void(SqliteDb&)> work, bool atomic) {
    // The job lives on this stack frame and the queue holds a pointer to it. That works because
    // the function does not return until the job is answered, which is also why callers' lambdas
    // may capture locals by reference. A job must not call write() itself: the writer thread would
    // wait for a batch that it alone can run.
    Job job{std::move(work), durability == Durability::Full, atomic};
    {
        std::lock_guard lock(queueMutex_);
        if (stopping_) throw StoreError("the store is closing");
        queue_.push_back(&job);
    }
    queueChanged_.notify_one();
    job.done.acquire();
    // Pass the wake-up on: the batch wakes as a tree, so the writer makes one
    // wake-up call instead of one per request.
    for (Job* next : job.wakes)
        if (next) next->done.release();
    // Comes after the wake-ups: throwing earlier would leave the jobs below this one asleep for
    // good.
    if (job.error) std::rethrow_exception(job.error);
}

void SqliteStore::writerLoop() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queueChanged_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything queued is answered
        std::deque<Job*> batch;
        // Takes everything at once. Jobs that arrive while this batch is being written gather in
        // the emptied queue and form the next one, so batches grow with the load.
        batch.swap(queue_);
        lock.unlock();
        runBatch(batch);
        // Job i wakes jobs 2i+1 and 2i+2; each is gone once it has done so.
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // In a batch of 5, job 0 wakes 1 and 2, job 1 wakes 3 and 4, and the rest wake nobody.
            // All links must be set before the first release.
            batch[i]->wakes[0] = 2 * i + 1 < batch.size() ? batch[2 * i + 1] : nullptr;
            batch[i]->wakes[1] = 2 * i + 2 < batch.size() ? batch[2 * i + 2] : nullptr;
        }
        // From here on the callers return and their jobs disappear, so nothing in `batch` may be
        // touched any more.
        batch.front()->done.release();
        // Done after the answers, so the callers of this batch do not wait for it.
        checkpointIfDue();
        lock.lock();
    }
}

// Keeps the log near 16 MB. The background thread copies most of it while commits go on, but they
// keep adding frames, so the last part is copied here on the writer thread. With no commit in
// between, the whole log can be finished, and the next commit starts again at its beginning. The
// state goes from Idle to Running to Done, with further rounds if needed, and back to Idle.
void SqliteStore::checkpointIfDue() {
    if (logFrames_ < checkpointFrames_) return;
    // Past this the writer stops handing rounds to the background: on a busy
    // machine they fall behind, and the log file keeps the largest size it reached.
    const bool overdue = logFrames_ >= checkpointFrames_ + checkpointFrames_ / 4;
    std::unique_lock lock(checkpointMutex_);
    // With a limit of 16384 frames, a round still under way is left alone until the log reaches
    // 20480. Past that the writer waits for it to end and then goes on to the checkpoint below.
    if (checkpoint_ == Checkpoint::Running) {
        if (!overdue) return;
        checkpointChanged_.wait(lock, [&] { return checkpoint_ != Checkpoint::Running; });
    } else if (!overdue && (checkpoint_ == Checkpoint::Idle ||
                            (checkpointRounds_ < 3 && logFrames_ - checkpointed_ > checkpointFrames_ / 64))) {
        // Another round in the background while what is left would keep the writer long.
        checkpoint_ = Checkpoint::Running;
        // At most three rounds. After the first, another starts only while more than 1/64 of the
        // limit is left to copy, 256 frames for a limit of 16384; with less, the writer finishes
        // the job itself.
        ++checkpointRounds_;
        checkpointChanged_.notify_all();
        return;
    }
    checkpoint_ = Checkpoint::Idle;
    checkpointRounds_ = 0;
    // The copying may take long and needs no lock: the state is not Running, so the background
    // thread stays asleep.
    lock.unlock();
    // Fails to finish only while a reader still reads older pages; tried again after a later batch.
    sqlite3_wal_checkpoint_v2(writer_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqliteStore::checkpointerLoop() {
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointChanged_.wait(lock, [&] { return checkpointerStopping_ || checkpoint_ == Checkpoint::Running; });
        // Tested before the state, so a round that was asked for but not begun is dropped when the
        // store closes.
        if (checkpointerStopping_) return;
        lock.unlock();
        int copied = 0;
        // PASSIVE waits for neither readers nor the writer and copies what it can. `copied` counts
        // all frames of the current log that are in the database file by now, earlier rounds
        // included, so it can be subtracted from logFrames_. A failed round reports 0, which makes
        // the whole log look left over.
        if (sqlite3_wal_checkpoint_v2(checkpointer_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, &copied) !=
            SQLITE_OK)
            copied = 0;
        copied = std::max(copied, 0);
        lock.lock();
        checkpointed_ = copied;
        checkpoint_ = Checkpoint::Done;
        checkpointChanged_.notify_all();
    }
}

void SqliteStore::runBatch(std::deque<Job*>& batch) {
    SqliteDb& db = *writer_;
    // One commit serves the whole batch, so a single job that must reach the disk makes it durable
    // for all. Forty syncs and one cash-out commit with FULL; forty syncs alone with NORMAL.
    const bool durable = std::any_of(batch.begin(), batch.end(), [](const Job* j) { return j->durable; });
    try {
        if (durable != fullSync_) {
            db.exec(durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
            fullSync_ = durable;
        }
        db.run("BEGIN IMMEDIATE");
    } catch (...) {
        // No transaction was opened, so there is nothing to roll back and no job has run: all of
        // them get the error.
        for (Job* job : batch) job->error = std::current_exception();
        return;
    }
    for (Job* job : batch) {
        if (job->atomic) {
            // Nothing to take back when it fails; a savepoint would only cost time.
            try {
                db.beginJob();
                job->work(db);
                db.keepJob();
            } catch (...) {
                job->error = std::current_exception();
            }
            continue;
        }
        try {
            db.beginJob();
            // Gives the job its own undo point, so that its failure takes back its own changes and
            // leaves those of the other jobs in the batch.
            db.run("SAVEPOINT request");
            try {
                job->work(db);
                db.run("RELEASE request");
                // Only after the release, so a job that was undone is not counted.
                db.keepJob();
            } catch (...) {
                job->error = std::current_exception();
                db.run("ROLLBACK TO request");
                // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE removes
                // it, so the next job does not nest inside it.
                db.run("RELEASE request");
            }
        } catch (...) {
            // Keeps the error of the work itself if the rollback fails too. It is still empty when
            // the savepoint could not be set.
            if (!job->error) job->error = std::current_exception();
        }
    }
    try {
        db.storeCounts();
        db.run("COMMIT");
    } catch (...) {
        // Without the commit nothing was stored, so jobs whose work went well fail as well. The
        // pending counts are dropped, or they would be added to the next batch.
        const auto error = std::current_exception();
        db.dropCounts();
        try {
            // SQLite may have ended the transaction by itself after the error, in which case this
            // ROLLBACK fails; that is expected and ignored.
            db.exec("ROLLBACK");
        } catch (...) {}
        for (Job* job : batch) job->error = error;
    }
}

void SqliteStore::syncUser(const UserSync& u, Seconds now) {
    // The right-hand sides of the UPDATE read the row as it was. With cash and peak at 10, a sync
    // of 15 adds one rise and lifts the peak to 15; a following sync of 12 leaves both and sets
    // only cash. addCashOut() uses the peak and the rises.
    write(
        Durability::Relaxed,
        [&](SqliteDb& db) {
            // Nearly every sync is of a known player: one update, and an insert
            // only when it found no row. The one writer makes the pair atomic.
            db.prepare(R"(UPDATE users SET user_name = ?2, hp = ?3, diamond = ?4,
                          cash_rises = cash_rises + (?5 > cash), cash_peak = max(cash_peak, ?5), cash = ?5,
                          sign_num = ?6, time_num = ?7, vip = ?8, move_ad = ?9, last_seen = ?10, syncs = syncs + 1
                      WHERE user_id = ?1)")
                .bind(u.userId, u.userName, u.hp, u.diamond, u.cash, u.signNum, u.timeNum, u.vip, u.moveAd, now)
                .step();
            // An UPDATE that finds the row counts as one change even if all values stay the same,
            // so 0 means the user is unknown. The new row starts with its peak at the synced cash
            // and no rises.
            if (db.changes() == 0) {
                db.prepare(R"(INSERT INTO users(user_id, user_name, hp, diamond, cash, sign_num, time_num, vip,
                              move_ad, first_seen, last_seen, syncs, cash_peak, cash_rises)
                          VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?10, 1, ?5, 0))")
                    .bind(u.userId, u.userName, u.hp, u.diamond, u.cash, u.signNum, u.timeNum, u.vip, u.moveAd, now)
                    .step();
                count(db, now, "new_user");
            }
            count(db, now, "sync");
        },
        /*atomic=*/true);
}

Stored SqliteStore::addCashOut(const CashOutRequest& c, Seconds now) {
    // Set by the writer thread through the reference and read here after write() has returned,
    // when the job is finished. The other writing methods hand back their results in the same way.
    Stored result = Stored::New;
    write(Durability::Full, [&](SqliteDb& db) {
        // Stays empty for a user who never synced, which is stored as NULL and so remains distinct
        // from an available 0.
        std::optional<double> available;
        std::int64_t rises = 0;
        {
            auto q = db.prepare("SELECT cash_peak, cash_rises FROM users WHERE user_id = ?");
            if (q.bind(c.userId).step()) {
                available = q.real(0);
                rises = q.integer(1);
            }
        }
        // The repeat key and the flags are temporaries bound in place. They last until the end of
        // the full expression, so step() must stay chained to bind().
        db.prepare(R"(INSERT INTO cash_outs(user_id, exchange_money, pay_pal_count, trade_id, deal_des,
                          repeat_key, received_at, flags, available_cash)
                      VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(user_id, repeat_key) DO NOTHING)")
            .bind(c.userId, c.exchangeMoney, c.payPalCount, c.tradeID, c.dealDes, cashOutRepeatKey(c, rises), now,
                  cashOutFlags(c, available, rules_), available)
            .step();
        // The unique pair of user and repeat key was already there. Returning now keeps a repeated
        // request from lowering the peak or being counted a second time.
        if (db.changes() == 0) {
            result = Stored::Repeat;
            return;
        }
        // What was asked for no longer counts as available: from a peak of 15 a request of 10
        // leaves 5, and one of 20 leaves 0 rather than -5. For an unknown user this changes no
        // row.
        db.prepare("UPDATE users SET cash_peak = max(0, cash_peak - ?) WHERE user_id = ?")
            .bind(static_cast<double>(c.exchangeMoney), c.userId)
            .step();
        count(db, now, "cash_out");
    });
    return result;
}

void SqliteStore::addReport(const Report& r, Seconds now) {
    write(Durability::Full, [&](SqliteDb& db) {
        db.prepare("INSERT INTO reports(user_id, contact_info, report, title, received_at) VALUES (?, ?, ?, ?, ?)")
            .bind(r.userId, r.contactInfo, r.report, r.title, now)
            .step();
        count(db, now, "report");
    });
}

Stored SqliteStore::addOrder(const Order& o, Seconds now) {
    Stored result = Stored::New;
    write(Durability::Full, [&](SqliteDb& db) {
        {
            // No unique index backs this rule. Looking first and inserting after is enough because
            // jobs run one at a time inside a transaction that holds the write lock. A repeat
            // matches in all listed fields, so the same purchase sent with another state is a new
            // row.
            auto q = db.prepare(R"(SELECT 1 FROM orders WHERE user_id = ? AND received_at >= ? AND item = ?
                                   AND money = ? AND pay_id = ? AND payway = ? AND state = ? LIMIT 1)");
            if (q.bind(o.userId, now - rules_.orderRepeatWindow, o.item, o.money, o.payID, o.payway, o.state).step()) {
                result = Stored::Repeat;
                return;
            }
        }
        db.prepare(R"(INSERT INTO orders(user_id, item, money, pay_id, payway, state, test, received_at)
                      VALUES (?, ?, ?, ?, ?, ?, ?, ?))")
            .bind(o.userId, o.item, o.money, o.payID, o.payway, o.state, o.isTest() ? 1 : 0, now)
            .step();
        // An order that is neither a test nor in state 1 is stored but adds to no day count.
        if (o.isTest()) count(db, now, "test_order");
        else if (o.state == 1) count(db, now, "order_claim");
    });
    return result;
}

BackupSaved SqliteStore::saveBackup(const BackupSave& b, Seconds now) {
    // With seq 7 stored, 8 replaces the row, while 7 or 6 fails the WHERE, changes nothing and is
    // answered Older. Sending the same backup again is therefore also Older. The single statement
    // is undone by SQLite if it fails, so it needs no savepoint.
    BackupSaved result = BackupSaved::Older;
    write(
        Durability::Full,
        [&](SqliteDb& db) {
            db.prepare(R"(INSERT INTO backups(key, user_id, seq, data, saved_at) VALUES (?1, ?2, ?3, ?4, ?5)
                      ON CONFLICT(key) DO UPDATE SET user_id = excluded.user_id, seq = excluded.seq,
                          data = excluded.data, saved_at = excluded.saved_at
                      WHERE excluded.seq > backups.seq)")
                .bind(b.key, b.userId, b.seq, b.data, now)
                .step();
            result = db.changes() > 0 ? BackupSaved::Saved : BackupSaved::Older;
        },
        /*atomic=*/true);
    return result;
}

std::optional<BackupRow> SqliteStore::loadBackup(const std::string& key) {
    // Declared before the statement handle, and so released after it: the handle resets the shared
    // cached statement while the lock is still held. The other reading methods depend on the same
    // order.
    std::lock_guard lock(readMutex_);
    auto q = reader_->prepare("SELECT user_id, seq, data, saved_at FROM backups WHERE key = ?");
    if (!q.bind(key).step()) return std::nullopt;
    BackupRow row;
    row.backup = BackupSave{q.text(0), key, q.integer(1), q.text(2)};
    row.savedAt = q.integer(3);
    return row;
}

std::optional<BackupStamp> SqliteStore::lastBackup(const std::string& userId) {
    std::lock_guard lock(readMutex_);
    // length() counts characters, which for base64 text equals bytes. It is the size of the text
    // as stored, not of the data it encodes.
    auto q =
        reader_->prepare("SELECT saved_at, length(data) FROM backups WHERE user_id = ? ORDER BY saved_at DESC LIMIT 1");
    if (!q.bind(userId).step()) return std::nullopt;
    return BackupStamp{q.integer(0), q.integer(1)};
}

void SqliteStore::countRejected(Seconds now) {
    // Writes no row of its own; the count reaches the table when the batch stores its counts.
    write(
        Durability::Relaxed, [&](SqliteDb& db) { count(db, now, "rejected"); }, /*atomic=*/true);
}

std::optional<UserRow> SqliteStore::user(const std::string& userId) {
    std::lock_guard lock(readMutex_);
    // Static because prepare() looks statements up by address: a string built anew on each call
    // could leave the cache with a pointer to freed memory.
    static const std::string sql = std::string("SELECT ") + kUserColumns + " FROM users WHERE user_id = ?";
    auto q = reader_->prepare(sql.c_str());
    if (!q.bind(userId).step()) return std::nullopt;
    return readUser(q);
}

std::vector<UserRow> SqliteStore::findUsers(const std::string& query, int limit) {
    std::lock_guard lock(readMutex_);
    static const std::string sql = std::string("SELECT ") + kUserColumns +
                                   " FROM users WHERE user_id = ?1 OR user_name LIKE ?2 ESCAPE '\\' "
                                   "ORDER BY last_seen DESC, user_id LIMIT ?3";
    auto q = reader_->prepare(sql.c_str());
    // A named variable, since it is bound in place and must outlive the loop that steps the
    // statement. Its wildcards have to be escaped with the backslash that the SQL names.
    const std::string pattern = containsPattern(query);
    q.bind(query, pattern, limit);
    std::vector<UserRow> out;
    while (q.step()) out.push_back(readUser(q));
    return out;
}

std::vector<CashOutRow> SqliteStore::cashOuts(std::optional<CashOutStatus> status, const std::string& userId,
                                              int limit) {
    std::lock_guard lock(readMutex_);
    auto q = reader_->prepare(
        R"(SELECT id, user_id, exchange_money, pay_pal_count, trade_id, deal_des, received_at, flags,
                  available_cash, status, decided_by, decided_at FROM cash_outs
           WHERE (?1 = '' OR status = ?1) AND (?2 = '' OR user_id = ?2) ORDER BY id DESC LIMIT ?3)");
    // An empty string switches its filter off, so no status and no user lists all requests, newest
    // first, up to `limit`.
    q.bind(status ? toText(*status) : "", userId, limit);
    std::vector<CashOutRow> out;
    while (q.step()) {
        CashOutRow r;
        r.id = q.integer(0);
        r.request.userId = q.text(1);
        r.request.exchangeMoney = q.integer(2);
        r.request.payPalCount = q.text(3);
        r.request.tradeID = q.text(4);
        r.request.dealDes = q.text(5);
        r.receivedAt = q.integer(6);
        r.flags = q.text(7);
        // Reading NULL as a number gives 0, which would make a user who never synced look like one
        // with nothing to cash out.
        if (!q.isNull(8)) r.availableCash = q.real(8);
        r.status = cashOutStatusFromText(q.text(9));
        r.decidedBy = q.text(10);
        r.decidedAt = q.integer(11);
        out.push_back(std::move(r));
    }
    return out;
}

bool SqliteStore::decideCashOut(std::int64_t id, CashOutStatus decision, const std::string& who, Seconds now) {
    bool changed = false;
    write(Durability::Full, [&](SqliteDb& db) {
        // The test for 'pending' makes the first decision final. A second one, or an unknown id,
        // changes no row and returns false, so of two operators deciding at once just one gets
        // true.
        db.prepare(
              "UPDATE cash_outs SET status = ?, decided_by = ?, decided_at = ? WHERE id = ? AND status = 'pending'")
            .bind(toText(decision), who, now, id)
            .step();
        changed = db.changes() == 1;
    });
    return changed;
}

std::vector<ReportRow> SqliteStore::reports(bool unansweredOnly, const std::string& userId, int limit) {
    std::lock_guard lock(readMutex_);
    auto q = reader_->prepare(
        R"(SELECT id, user_id, contact_info, report, title, received_at, answered_by, answered_at FROM reports
           WHERE (?1 = 0 OR answered_by = '') AND (?2 = '' OR user_id = ?2) ORDER BY id DESC LIMIT ?3)");
    q.bind(unansweredOnly ? 1 : 0, userId, limit);
    std::vector<ReportRow> out;
    while (q.step()) {
        ReportRow r;
        r.id = q.integer(0);
        // Filled by position: the columns must stay in the order in which Report declares its
        // fields.
        r.report = {q.text(1), q.text(2), q.text(3), q.text(4)};
        r.receivedAt = q.integer(5);
        r.answeredBy = q.text(6);
        r.answeredAt = q.integer(7);
        out.push_back(std::move(r));
    }
    return out;
}

bool SqliteStore::markAnswered(std::int64_t id, const std::string& who, Seconds now) {
    bool changed = false;
    write(Durability::Full, [&](SqliteDb& db) {
        // An empty answered_by is what marks a report as open, so `who` must not be empty, or the
        // report would still be listed as unanswered. A report that has been answered keeps its
        // first name and time.
        db.prepare("UPDATE reports SET answered_by = ?, answered_at = ? WHERE id = ? AND answered_by = ''")
            .bind(who, now, id)
            .step();
        changed = db.changes() == 1;
    });
    return changed;
}

std::vector<OrderRow> SqliteStore::orders(bool test, const std::string& userId, int limit) {
    std::lock_guard lock(readMutex_);
    auto q = reader_->prepare(
        R"(SELECT id, user_id, item, money, pay_id, payway, state, received_at FROM orders
           WHERE test = ?1 AND (?2 = '' OR user_id = ?2) ORDER BY id DESC LIMIT ?3)");
    // The test column was set from Order::isTest() when the order came in, so real and test orders
    // are listed apart without looking at payway again.
    q.bind(test ? 1 : 0, userId, limit);
    std::vector<OrderRow> out;
    while (q.step()) {
        OrderRow r;
        r.id = q.integer(0);
        r.order.userId = q.text(1);
        r.order.item = q.text(2);
        r.order.money = q.real(3);
        r.order.payID = q.text(4);
        r.order.payway = q.text(5);
        r.order.state = static_cast<int>(q.integer(6));
        r.receivedAt = q.integer(7);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<DayCounts> SqliteStore::days(int limit) {
    std::lock_guard lock(readMutex_);
    // The limit is on days, not rows, as a day has one row per kind: a limit of 7 gives the latest
    // seven days with all their kinds. Days on which nothing was counted do not appear.
    auto q = reader_->prepare(
        R"(SELECT day, kind, n FROM daily_counts WHERE day IN
               (SELECT DISTINCT day FROM daily_counts ORDER BY day DESC LIMIT ?) ORDER BY day DESC)");
    q.bind(limit);
    std::vector<DayCounts> out;
    while (q.step()) {
        addDayCount(out, q.text(0), q.text(1), q.integer(2));
    }
    return out;
}

std::string SqliteStore::integrityCheck() {
    // Held for the whole check, so other reads wait until it ends. Unlike the quick check at
    // start, this one also compares the indexes with their tables. A sound file gives "ok".
    std::lock_guard lock(readMutex_);
    auto q = reader_->prepare("PRAGMA integrity_check");
    std::string out;
    while (q.step()) {
        if (!out.empty()) out += "; ";
        out += q.text(0);
    }
    return out;
}

DailyAnswer SqliteStore::addDailyResult(const DailyResult& d, Seconds now) {
    DailyAnswer answer;
    write(Durability::Full, [&](SqliteDb& db) {
        // The time that gets ranked. It is replaced by the stored one when the player already has
        // a result for the date, so sending a better time later does not improve the rank.
        std::int64_t seconds = d.seconds;
        {
            // Once per user and date: a repeat is answered as the first result stands.
            auto q = db.prepare("SELECT seconds FROM daily_results WHERE user_id = ? AND date = ?");
            if (q.bind(d.userId, d.date).step()) seconds = q.integer(0);
            else {
                db.prepare(R"(INSERT INTO daily_results(user_id, date, seconds, words, bonus_words, hints,
                              received_at, flags) VALUES (?, ?, ?, ?, ?, ?, ?, ?))")
                    .bind(d.userId, d.date, d.seconds, d.words, d.bonusWords, d.hints, now, dailyFlags(d, now))
                    .step();
            }
        }
        // Compares with the other players' unflagged results. If those are 40, 50 and 60 and this
        // one is 50, the counts are 1 faster, 1 slower and 3 in all; the tie is in neither of the
        // first two. A flagged result still gets an answer, but does not count in anyone else's.
        auto q = db.prepare(R"(SELECT COUNT(*) FILTER (WHERE seconds < ?3), COUNT(*) FILTER (WHERE seconds > ?3),
                                      COUNT(*) FROM daily_results WHERE date = ?1 AND flags = '' AND user_id <> ?2)");
        // The returned value can be ignored: an aggregate without GROUP BY gives one row even when
        // nothing matches, here with zeros.
        q.bind(d.date, d.userId, seconds).step();
        answer = dailyAnswer(q.integer(0), q.integer(1), q.integer(2));
    });
    return answer;
}

std::vector<DailyRow> SqliteStore::dailyResults(const std::string& date, bool flaggedOnly, int limit) {
    std::lock_guard lock(readMutex_);
    auto q = reader_->prepare(
        R"(SELECT id, user_id, date, seconds, words, bonus_words, hints, received_at, flags FROM daily_results
           WHERE (?1 = '' OR date = ?1) AND (?2 = 0 OR flags <> '') ORDER BY id DESC LIMIT ?3)");
    // An empty date lists all dates. Flagged results are included either way; flaggedOnly leaves
    // out the others.
    q.bind(date, flaggedOnly ? 1 : 0, limit);
    std::vector<DailyRow> out;
    while (q.step()) {
        DailyRow r;
        r.id = q.integer(0);
        r.result.userId = q.text(1);
        r.result.date = q.text(2);
        r.result.seconds = q.integer(3);
        r.result.words = q.integer(4);
        r.result.bonusWords = q.integer(5);
        r.result.hints = q.integer(6);
        r.receivedAt = q.integer(7);
        r.flags = q.text(8);
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace lollan::server
