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

std::string errnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes every piece in order, resuming after short writes.
bool writeAll(int fd, const std::vector<std::string_view>& pieces) {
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
        while (index < pieces.size() && done >= pieces[index].size() - offset) {
            done -= pieces[index].size() - offset;
            offset = 0;
            ++index;
        }
        offset += done;
    }
    return true;
}

int closeKeepingErrno(int fd) {
    int saved = errno;
    int rc = ::close(fd);
    errno = saved;
    return rc;
}

}  // namespace

fs::path AtomicFile::tempPathFor(const fs::path& target) {
    fs::path temp = target;
    temp += ".tmp";
    return temp;
}

bool AtomicFile::write(const fs::path& target, std::string_view bytes, std::string* error) {
    return write(target, std::vector<std::string_view>{bytes}, error);
}

bool AtomicFile::write(const fs::path& target, const std::vector<std::string_view>& pieces,
                       std::string* error) {
    const fs::path temp = tempPathFor(target);
    std::string reason;

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = errnoText("cannot create", temp);
    } else if (!writeAll(fd, pieces)) {
        reason = errnoText("cannot write", temp);
        closeKeepingErrno(fd);
    } else if (::fsync(fd) != 0) {
        reason = errnoText("cannot sync", temp);
        closeKeepingErrno(fd);
    } else if (::close(fd) != 0) {
        reason = errnoText("cannot close", temp);
    } else if (::rename(temp.c_str(), target.c_str()) != 0) {
        reason = errnoText("cannot replace", target);
    }

    if (!reason.empty()) {
        // Only remove what we made: a directory in the way is someone else's.
        std::error_code ec;
        if (fs::is_regular_file(temp, ec)) fs::remove(temp, ec);
        Log::error("AtomicFile: " + reason + "; " + target.string() + " is unchanged");
        if (error) *error = reason;
        return false;
    }

    // The rename is only durable once the folder's entry is on disk too.
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        if (::fsync(dirFd) != 0) Log::warning("AtomicFile: " + errnoText("cannot sync folder", folder));
        ::close(dirFd);
    } else {
        Log::warning("AtomicFile: " + errnoText("cannot open folder", folder));
    }
    return true;
}

std::optional<std::string> AtomicFile::read(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) Log::error("AtomicFile: " + errnoText("cannot open", path));
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::error("AtomicFile: " + errnoText("cannot read", path));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

fs::path AtomicFile::asideName(const fs::path& folder, const std::string& stem,
                               const std::string& stamp, const std::string& ext) {
    std::error_code ec;
    fs::path candidate = folder / (stem + ".unreadable-" + stamp + ext);
    for (int n = 2; fs::exists(candidate, ec); ++n) {
        candidate = folder / (stem + ".unreadable-" + stamp + "-" + std::to_string(n) + ext);
    }
    return candidate;
}

std::optional<fs::path> AtomicFile::moveAside(const fs::path& path, const std::string& stamp) {
    fs::path folder = path.parent_path();
    fs::path aside = asideName(folder, path.stem().string(), stamp, path.extension().string());
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::error("AtomicFile: " + errnoText("cannot move aside", path));
        return std::nullopt;
    }
    return aside;
}

}  // namespace lollan
