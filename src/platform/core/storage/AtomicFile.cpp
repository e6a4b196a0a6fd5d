/*
 * Replaces, reads and sets aside whole files through POSIX calls, so a failure carries an errno to
 * log or compare. Both write overloads end in tryWrite, which runs create, write, sync, close and
 * rename in that order, skips the rename once a step has failed, and leaves logging that failure
 * to its caller. Such a caller can hand the failure to WriteFailureLog, which remembers the kinds
 * already logged until a success clears them. A leftover temp file is truncated by the next write
 * of its target or removed by removeStaleTemporaries.
 */
#include "platform/core/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

namespace lollan {

namespace fs = std::filesystem;

namespace {

// Reads errno as it stands, so call it before anything else that may change it, such as close.
std::string errnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes every piece in order, resuming after short writes.
bool writeAll(int fd, const std::vector<std::string_view>& pieces) {
    // The system caps how many pieces one writev takes, so a long list goes out at most 64 at a
    // time.
    constexpr std::size_t kBatch = 64;
    std::size_t index = 0;
    std::size_t offset = 0;  // into pieces[index]
    while (index < pieces.size()) {
        iovec iov[kBatch];
        int count = 0;
        for (std::size_t i = index; i < pieces.size() && count < static_cast<int>(kBatch); ++i) {
            std::size_t skip = i == index ? offset : 0;
            iov[count].iov_base = const_cast<char*>(pieces[i].data() + skip);
            iov[count].iov_len = pieces[i].size() - skip;
            ++count;
        }
        ssize_t n = ::writev(fd, iov, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        auto done = static_cast<std::size_t>(n);
        // Steps past the pieces that went out whole. With pieces of 5 and 10 bytes and n = 8, the
        // first uses up 5, and the remaining 3 become the offset into the second. An empty piece
        // has 0 bytes left, so it is passed even when n is 0.
        while (index < pieces.size() && done >= pieces[index].size() - offset) {
            done -= pieces[index].size() - offset;
            offset = 0;
            ++index;
        }
        // Added, not assigned: a piece cut short twice in a row keeps its earlier progress.
        offset += done;
    }
    return true;
}

}  // namespace

// Appends to the name rather than replacing the extension: save.json gives save.json.tmp. Staying
// in the target's folder keeps both names on one file system, which rename needs.
fs::path AtomicFile::tempPathFor(const fs::path& target) {
    fs::path temp = target;
    temp += ".tmp";
    return temp;
}

bool AtomicFile::write(Log& log, const fs::path& target, std::string_view bytes, std::string* error) {
    return write(log, target, std::vector<std::string_view>{bytes}, error);
}

bool AtomicFile::write(Log& log, const fs::path& target, const std::vector<std::string_view>& pieces,
                       std::string* error) {
    WriteFailure failure;
    if (tryWrite(log, target, pieces, failure)) return true;
    log.error("AtomicFile: " + failure.reason + "; " + target.string() + " is unchanged");
    if (error) *error = failure.reason;
    return false;
}

bool AtomicFile::tryWrite(Log& log, const fs::path& target, const std::vector<std::string_view>& pieces,
                          WriteFailure& failure, const std::optional<WriteFault>& fault) {
    using Step = WriteFailure::Step;
    // The name depends on the target alone, so two writes of one target must not overlap: they
    // would share this file.
    const fs::path temp = tempPathFor(target);
    // Runs one step unless the seam fails it first; true when the step failed.
    auto failing = [&](Step step, auto&& run) {
        // Sets errno as the real call would, so fail() reports an injected fault the same way. The
        // step itself is not run.
        if (fault && fault->step == step) {
            errno = fault->error;
            return true;
        }
        return !run();
    };
    auto fail = [&](Step step, const char* what, const fs::path& path) {
        failure.step = step;
        failure.error = errno;
        failure.reason = errnoText(what, path);
        return false;
    };

    bool ok = true;
    int fd = -1;
    auto create = [&] {
        // O_TRUNC drops whatever an interrupted write left under this name.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return fd >= 0;
    };
    // Each condition runs its step only if the one before succeeded. The sync has to come before
    // the rename, or a crash could leave the target's name on data that never reached the disk.
    if (failing(Step::Create, create)) {
        ok = fail(Step::Create, "cannot create", temp);
    } else if (failing(Step::Write, [&] { return writeAll(fd, pieces); })) {
        ok = fail(Step::Write, "cannot write", temp);
    } else if (failing(Step::Sync, [&] { return ::fsync(fd) == 0; })) {
        ok = fail(Step::Sync, "cannot sync", temp);
    }
    // Runs after a failed write or sync too, so the descriptor is not leaked; fd is still -1 when
    // create failed.
    if (fd >= 0) {
        const bool closed = !failing(Step::Close, [&] { return ::close(fd) == 0; });
        // An earlier failure keeps its reason; a close error is reported only when it is the
        // first.
        if (ok && !closed) ok = fail(Step::Close, "cannot close", temp);
        // An injected close fault skipped the real close, so it happens here, after fail() has
        // read errno.
        if (fault && fault->step == Step::Close) ::close(fd);
    }
    if (ok && failing(Step::Rename, [&] { return ::rename(temp.c_str(), target.c_str()) == 0; })) {
        ok = fail(Step::Rename, "cannot replace", target);
    }

    if (!ok) {
        // Only remove what we made: a directory in the way is someone else's.
        std::error_code ec;
        if (fs::is_regular_file(temp, ec)) fs::remove(temp, ec);
        return false;
    }

    // The rename is only durable once the folder's entry is on disk too.
    fs::path folder = target.parent_path();
    // A bare file name has an empty parent path, which open would reject.
    if (folder.empty()) folder = ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        // Only a warning, because the rename has already happened: the target holds the new bytes
        // and the result stays true.
        if (::fsync(dirFd) != 0) log.warning("AtomicFile: " + errnoText("cannot sync folder", folder));
        ::close(dirFd);
    } else {
        log.warning("AtomicFile: " + errnoText("cannot open folder", folder));
    }
    return true;
}

// Must not run while a write into the folder is under way, since it would delete that write's temp
// file too. A folder that cannot be listed gives 0.
int AtomicFile::removeStaleTemporaries(Log& log, const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        // Separate from ec, which ends the loop: trouble with one entry must not stop the others.
        std::error_code typeEc;
        if (path.extension() != ".tmp" || !it->is_regular_file(typeEc)) continue;
        std::error_code removeEc;
        if (fs::remove(path, removeEc)) {
            log.info("AtomicFile: removed " + path.string() + ", left by a write that did not finish");
            ++removed;
        }
    }
    return removed;
}

void WriteFailureLog::failed(const fs::path& target, const WriteFailure& failure) {
    // Kinds are compared by step and errno, not by path, so one log object serves one file. A disk
    // full at Write is logged once over ten saves; a read-only folder at Create then adds a second
    // line.
    for (const auto& earlier : logged_) {
        if (earlier.sameKind(failure)) return;
    }
    logged_.push_back(failure);
    log_.error(owner_ + ": " + target.filename().string() + " could not be written (" + failure.reason +
               "); the previous file is kept and the next save tries again");
}

void WriteFailureLog::succeeded(const fs::path& target) {
    if (logged_.empty()) return;
    // Forgetting the kinds lets the same failure be logged again if it returns later.
    logged_.clear();
    log_.info(owner_ + ": " + target.filename().string() + " written again");
}

bool WriteFailureLog::makeFolder(const fs::path& folder, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (!ec) return true;
    failed(target, {WriteFailure::Step::Folder, ec.value(), "cannot create " + folder.string() + ": " + ec.message()});
    return false;
}

std::optional<std::string> AtomicFile::read(Log& log, const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary answer and stays quiet. An empty file gives an empty
        // string, not nullopt.
        if (errno != ENOENT) log.error("AtomicFile: " + errnoText("cannot open", path));
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            log.error("AtomicFile: " + errnoText("cannot read", path));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

fs::path AtomicFile::asideName(const fs::path& folder, const std::string& stem, const std::string& stamp,
                               const std::string& ext) {
    std::error_code ec;
    fs::path candidate = folder / (stem + ".unreadable-" + stamp + ext);
    // Counts from 2, as the plain name is the first. Nothing is created here, so the name is free
    // only as of this check.
    for (int n = 2; fs::exists(candidate, ec); ++n) {
        candidate = folder / (stem + ".unreadable-" + stamp + "-" + std::to_string(n) + ext);
    }
    return candidate;
}

std::optional<fs::path> AtomicFile::moveAside(Log& log, const fs::path& path, const std::string& stamp) {
    fs::path folder = path.parent_path();
    fs::path aside = asideName(folder, path.stem().string(), stamp, path.extension().string());
    // A rename within one folder moves the file without copying or reading its contents.
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        log.error("AtomicFile: " + errnoText("cannot move aside", path));
        return std::nullopt;
    }
    return aside;
}

}  // namespace lollan
