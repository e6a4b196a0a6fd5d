#pragma once
// SQLite storage: WAL, one writer connection on its own thread and one reader.
// Writes queue up for the writer, which runs every waiting write in one
// transaction (each under its own savepoint, so one failing write takes only
// itself back) and commits before any of them is answered; many concurrent
// requests then share one commit.
//
// A commit holding a cash-out, a report, an order or an operator's decision is
// synced to disk (a power cut keeps it); one holding only user syncs and
// counts is written to the OS but not synced: a crash of the server keeps it,
// a power cut may lose the last moments, and the game sends the whole record
// again on its next change. The next synced commit makes them durable too.
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "server/Store.h"

namespace lollan::server {

class SqliteDb;

class SqliteStore : public Store {
public:
    // Without `create`, a missing folder, a missing file or an empty one is refused.
    SqliteStore(const std::string& path, const StoreRules& rules, bool create = true);
    ~SqliteStore() override;

    void syncUser(const UserSync& sync, Seconds now) override;
    Stored addCashOut(const CashOutRequest& request, Seconds now) override;
    void addReport(const Report& report, Seconds now) override;
    Stored addOrder(const Order& order, Seconds now) override;
    BackupSaved saveBackup(const BackupSave& backup, Seconds now) override;
    std::optional<BackupRow> loadBackup(const std::string& key) override;
    std::optional<BackupStamp> lastBackup(const std::string& userId) override;
    void countRejected(Seconds now) override;

    std::optional<UserRow> user(const std::string& userId) override;
    std::vector<UserRow> findUsers(const std::string& query, int limit) override;
    std::vector<CashOutRow> cashOuts(std::optional<CashOutStatus> status, const std::string& userId,
                                     int limit) override;
    bool decideCashOut(std::int64_t id, CashOutStatus decision, const std::string& who, Seconds now) override;
    std::vector<ReportRow> reports(bool unansweredOnly, const std::string& userId, int limit) override;
    bool markAnswered(std::int64_t id, const std::string& who, Seconds now) override;
    std::vector<OrderRow> orders(bool test, const std::string& userId, int limit) override;
    std::vector<DayCounts> days(int limit) override;
    DailyAnswer addDailyResult(const DailyResult& result, Seconds now) override;
    std::vector<DailyRow> dailyResults(const std::string& date, bool flaggedOnly, int limit) override;

    // "ok" or the problems PRAGMA integrity_check finds.
    std::string integrityCheck();

private:
    enum class Durability { Full, Relaxed };
    // Released once, waited for once. A semaphore's waiter spins and yields
    // before it sleeps: with every request thread waiting on the writer, the
    // yields took the cores the writer and the answers needed.
    class Signal {
    public:
        void release();
        void acquire();

    private:
        std::atomic<int> state_{0};  // 0 unset, 1 a waiter sleeps on it, 2 set
    };
    struct Job {
        std::function<void(SqliteDb&)> work;
        bool durable;
        bool atomic;
        std::exception_ptr error{};
        Signal done{};
        Job* wakes[2] = {nullptr, nullptr};  // the jobs this one wakes; set before `done` is released
    };
    // Runs `work` inside the writer's next transaction and waits for its commit.
    // `atomic`: a failing `work` has changed nothing, so it needs no savepoint.
    void write(Durability durability, std::function<void(SqliteDb&)> work, bool atomic = false);
    void writerLoop();
    void runBatch(std::deque<Job*>& batch);
    void checkpointIfDue();
    void checkpointerLoop();

    StoreRules rules_;
    std::unique_ptr<SqliteDb> writer_;
    bool fullSync_ = true;  // the writer's current synchronous setting
    int logFrames_ = 0;     // in the log after the writer's last commit
    int checkpointFrames_ = 0;
    std::unique_ptr<SqliteDb> reader_;
    std::mutex readMutex_;

    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::thread writerThread_;

    // Checkpoints: the bulk of the log on a connection of their own, so the
    // writer goes on meanwhile; the writer then copies what came in since,
    // which lets its next transaction start the log again from its beginning.
    enum class Checkpoint { Idle, Running, Done };
    std::unique_ptr<SqliteDb> checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointChanged_;
    Checkpoint checkpoint_ = Checkpoint::Idle;
    int checkpointed_ = 0;  // frames the last background checkpoint copied
    int checkpointRounds_ = 0;
    bool checkpointerStopping_ = false;
    std::thread checkpointerThread_;
};

}  // namespace lollan::server
