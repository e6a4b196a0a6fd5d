#pragma once
// Whole-file replacement that a crash cannot tear: the bytes go to a temp file
// beside the target, which is fsynced and renamed over the target, and then the
// folder is fsynced so the rename itself is durable. On any failure the old
// file is left as it was, the temp file is removed and the error is logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace lollan {

// The step of a replacement that failed, and why.
struct WriteFailure {
    enum class Step { Folder, Create, Write, Sync, Close, Rename };  // Folder: making the data folder
    Step step = Step::Create;
    int error = 0;       // the errno
    std::string reason;  // for the log: what, where and the system's words

    // Failures of one kind are logged once (see WriteFailureLog).
    bool sameKind(const WriteFailure& other) const { return step == other.step && error == other.error; }
};

// The storage's failure seam: makes a write fail at `step` with `error` (as a
// full disk, ENOSPC, or a read-only folder, EROFS, would), for tests.
struct WriteFault {
    WriteFailure::Step step = WriteFailure::Step::Write;
    int error = 0;
};

class AtomicFile {
public:
    // The temp file used for `target`: "<name>.tmp" in the same folder.
    static std::filesystem::path tempPathFor(const std::filesystem::path& target);

    // Returns true when `target` now holds exactly `bytes`. On false, `error`
    // (if given) receives the reason.
    static bool write(Log& log, const std::filesystem::path& target, std::string_view bytes,
                      std::string* error = nullptr);
    // The same for a file given as consecutive pieces (written with writev).
    static bool write(Log& log, const std::filesystem::path& target, const std::vector<std::string_view>& pieces,
                      std::string* error = nullptr);
    // The same without logging the failure: on false, `failure` says which step
    // failed and why. `fault`, when given, makes that step fail.
    static bool tryWrite(Log& log, const std::filesystem::path& target, const std::vector<std::string_view>& pieces,
                         WriteFailure& failure, const std::optional<WriteFault>& fault = std::nullopt);

    // Removes "*.tmp" files left in `folder` by a write that a crash cut short.
    // Returns how many it removed.
    static int removeStaleTemporaries(Log& log, const std::filesystem::path& folder);

    // The whole file, or nullopt if it does not exist or cannot be read
    // (a read failure other than "absent" is logged).
    static std::optional<std::string> read(Log& log, const std::filesystem::path& path);

    // Moves an unreadable file out of the way as "<stem>.unreadable-<stamp><ext>",
    // adding "-2", "-3", ... when that name is taken. Returns the new path.
    static std::optional<std::filesystem::path> moveAside(Log& log, const std::filesystem::path& path,
                                                          const std::string& stamp);
    // The free name that moveAside / keepAside would use.
    static std::filesystem::path asideName(const std::filesystem::path& folder, const std::string& stem,
                                           const std::string& stamp, const std::string& ext);
};

// Logs a failing write of one file the first time its kind shows, and once when
// writes succeed again, so a full disk does not fill the log at every save.
class WriteFailureLog {
public:
    WriteFailureLog(Log& log, std::string owner) : log_(log), owner_(std::move(owner)) {}
    void failed(const std::filesystem::path& target, const WriteFailure& failure);
    void succeeded(const std::filesystem::path& target);
    // Makes `folder` for `target`; false, with the failure logged, when it cannot.
    bool makeFolder(const std::filesystem::path& folder, const std::filesystem::path& target);

private:
    Log& log_;
    std::string owner_;
    std::vector<WriteFailure> logged_;
};

}  // namespace lollan
