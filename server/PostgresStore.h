#pragma once
// PostgreSQL storage through libpq, for operators who run several server
// processes against one database. User syncs commit without waiting for the
// disk (a crash of PostgreSQL or of the machine may lose the last moments of
// them), in batches: what arrives while one batch is written goes in the next,
// one statement and one round trip each; everything else waits for the disk. Each request takes a pooled connection and
// runs as one transaction; rows that two processes may touch at once are
// locked (the user's row for a cash-out, a per-user advisory lock for orders).
#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "server/Store.h"

typedef struct pg_conn PGconn;

namespace lollan::server {

class PgSession;
struct PendingSync;

class PostgresStore : public Store {
public:
    PostgresStore(const std::string& url, const StoreRules& rules, int connections = 16, int connectTimeoutSeconds = 5);
    ~PostgresStore() override;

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

private:
    // Runs `work` in one transaction on a pooled connection; `durable` commits
    // wait for the disk.
    template <class F>
    auto transaction(F&& work, bool durable = true);
    void writeSyncs(const std::vector<PendingSync*>& batch);
    PGconn* acquire();
    void release(PGconn* conn, bool healthy);

    std::string url_;
    StoreRules rules_;
    int maxConnections_;
    std::string connectTimeout_;
    std::mutex poolMutex_;
    std::condition_variable poolChanged_;
    std::vector<PGconn*> idle_;
    int open_ = 0;
    std::unordered_set<PGconn*> syncPrepared_;  // connections holding the batch statement; under poolMutex_
    std::mutex syncMutex_;
    std::vector<PendingSync*> syncQueue_;
    int syncWriters_ = 0;
};

}  // namespace lollan::server
