// The writer's log layer: whatever it gathers in memory must be in the file
// by the time a commit returns, and a write that fails must fail the commit.
#include "server/WalBufferVfs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace lollan::server {
namespace {

// Owns one SQLite connection. A null vfs name selects SQLite's default, which is how the tests get
// a reader that shares nothing with the layer under test except the files.
class Db {
public:
    Db(const std::string& path, const char* vfs) {
        ok_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs) == SQLITE_OK;
        // Waits up to five seconds for another connection's lock instead of failing at once with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    bool ok() const { return ok_; }
    // SQLITE_OK, or the failing statement's code.
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // Gives the first column of the first row. "(error)" stands for a statement that failed or had
    // no row, and SQL NULL reads as an empty string. Only the first statement in sql is run.
    std::string text(const std::string& sql) {
        sqlite3_stmt* q = nullptr;
        std::string out = "(error)";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW) {
            const auto* p = sqlite3_column_text(q, 0);
            // Copied before the finalize below, which frees the memory p points to.
            out = p ? reinterpret_cast<const char*>(p) : "";
        }
        sqlite3_finalize(q);
        return out;
    }
    const char* error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

// `rows` rows of `bytes` bytes each, in one transaction.
std::string insertTransaction(int first, int rows, int bytes) {
    // The recursive query counts up the keys: first 11 and rows 200 give keys 11 to 210. IMMEDIATE
    // takes the write lock at the start rather than at the first insert.
    return "BEGIN IMMEDIATE; WITH RECURSIVE n(i) AS (SELECT " + std::to_string(first) +
           " UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(first + rows - 1) +
           ") INSERT INTO t(k, v) SELECT i, randomblob(" + std::to_string(bytes) + ") FROM n; COMMIT;";
}

// The reader goes through the default VFS, so it can see only what has reached the files.
// Comparing its totals right after each commit shows whether any part of the log was held back in
// the writer's memory.
TEST(WalBufferVfsTest, AnotherConnectionSeesEachCommitOnceItReturns) {
    lollan::testing::TempDir dir("walbuffer");
    const std::string path = (dir / "log.db").string();
    Db writer(path, walBufferVfs());
    ASSERT_TRUE(writer.ok()) << writer.error();
    // The page size has to be set before WAL mode, in which it can no longer be changed. Automatic
    // checkpoints are off so that the log grows until the explicit checkpoint at the end of each
    // round.
    ASSERT_EQ(writer.exec("PRAGMA page_size=1024; PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                          "CREATE TABLE t(k INTEGER PRIMARY KEY, v BLOB NOT NULL)"),
              SQLITE_OK);
    Db reader(path, nullptr);
    ASSERT_TRUE(reader.ok());

    const struct {
        const char* what;
        const char* sync;
        int rows;
        int bytes;
    } cases[] = {
        {"one small row", "NORMAL", 1, 10},
        {"one small row, synced", "FULL", 1, 10},
        {"more than one system write holds", "NORMAL", 400, 900},
        {"more than the layer gathers", "NORMAL", 6000, 900},
        {"more than the layer gathers, synced", "FULL", 6000, 900},
    };
    // Running totals over all cases and both rounds. They give the next free key, rows + 1, as
    // well as the text expected from the reader: "1 10" after the first case, "2 20" after the
    // second.
    int rows = 0;
    long long bytes = 0;
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            ASSERT_EQ(writer.exec(std::string("PRAGMA synchronous=") + c.sync), SQLITE_OK);
            ASSERT_EQ(writer.exec(insertTransaction(rows + 1, c.rows, c.bytes)), SQLITE_OK) << writer.error();
            rows += c.rows;
            bytes += static_cast<long long>(c.rows) * c.bytes;
            EXPECT_EQ(reader.text("SELECT count(*) || ' ' || sum(length(v)) FROM t"),
                      std::to_string(rows) + " " + std::to_string(bytes));
        }
        // The second round writes the log again from its start.
        ASSERT_EQ(writer.text("PRAGMA wal_checkpoint(RESTART)"), "0");  // not busy
    }
    EXPECT_EQ(reader.text("PRAGMA integrity_check"), "ok");

    // A connection opened after the last commit reads it too.
    ASSERT_EQ(writer.exec("PRAGMA synchronous=NORMAL"), SQLITE_OK);
    // rows is left as it was, hence the rows + 3 expected below.
    ASSERT_EQ(writer.exec(insertTransaction(rows + 1, 3, 100)), SQLITE_OK);
    Db later(path, nullptr);
    EXPECT_EQ(later.text("SELECT count(*) FROM t"), std::to_string(rows + 3));
}

TEST(WalBufferVfsTest, AWriteTheFileRefusesFailsTheCommit) {
    lollan::testing::TempDir dir("walbuffer");
    const std::string path = (dir / "full.db").string();
    {
        // Closed at the end of the block because an SQLite connection must not be carried across a
        // fork. WAL mode is recorded in the database file, so the child need not set it again.
        Db setup(path, nullptr);
        ASSERT_EQ(setup.exec("PRAGMA journal_mode=WAL; CREATE TABLE t(k INTEGER PRIMARY KEY, v BLOB NOT NULL)"),
                  SQLITE_OK);
    }
    // In a child, whose file size limit makes the log refuse to grow.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The default action of SIGXFSZ would kill the child at the limit. With the signal
        // ignored, the write returns an error that the layer has to pass on.
        signal(SIGXFSZ, SIG_IGN);
        Db writer(path, walBufferVfs());
        if (writer.exec("PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0") != SQLITE_OK ||
            writer.exec(insertTransaction(1, 10, 100)) != SQLITE_OK)
            _exit(10);
        const auto logSize = std::filesystem::file_size(path + "-wal");
        // The limit leaves 65,536 bytes beyond the present log, while the next transaction carries
        // 200 * 900 = 180,000 bytes of data, so it cannot fit.
        const rlimit limit{static_cast<rlim_t>(logSize + 64 * 1024), RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
        const int rc = writer.exec(insertTransaction(11, 200, 900));
        // Leaves at once, without running destructors or the rest of the test program in the
        // child. The connection is not closed, so no closing checkpoint takes place.
        _exit(rc == SQLITE_OK ? 12 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: setup failed, 11: no limit, 12: the commit claimed success";

    Db reader(path, nullptr);
    // Only the ten rows committed before the limit may be there: the refused transaction must
    // leave nothing behind, not even in part.
    EXPECT_EQ(reader.text("SELECT count(*) FROM t"), "10");
    EXPECT_EQ(reader.text("PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace lollan::server
