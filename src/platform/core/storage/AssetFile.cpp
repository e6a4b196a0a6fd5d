/*
 * Reads a whole regular file into a string under a byte limit. The file is opened first and then
 * examined through its descriptor, so the checks and the reads concern the same file even if the
 * path is replaced meanwhile. Each failure is logged and gives nullopt, and partial contents are
 * not returned.
 */
#include "platform/core/storage/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/core/Log.h"

namespace lollan {

namespace {

struct Descriptor {
    int fd;
    // Closes the file on every way out of the reader; a failed open leaves -1, which is skipped.
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<std::string> readAssetFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so a FIFO put where a file belongs cannot hold the open.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        sharedLog().error("Cannot open content file " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        sharedLog().error("Content file is not a regular file, refused unread: " + path.string());
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        sharedLog().error("File too large to be content: " + path.string() + " (" + std::to_string(info.st_size) +
                          " bytes)");
        return std::nullopt;
    }
    // The size can change under us: the cap holds for what is actually read.
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            // The buffer may grow to one byte over the limit, which tells a full file from an
            // oversized one. With a limit of 100, a file of 100 bytes gets a buffer of 101 and the
            // next read returns 0; if another byte arrives, got is 101 and the file is refused.
            if (text.size() > maxBytes) break;
            text.resize(std::min(text.size() + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            sharedLog().error("Cannot read content file " + path.string() + ": " + std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) {
        sharedLog().error("File too large to be content: " + path.string() + " (more than " + std::to_string(maxBytes) +
                          " bytes)");
        return std::nullopt;
    }
    // Cuts off the unused tail, which is there when the buffer was enlarged or the file shrank
    // after its size was taken.
    text.resize(got);
    return text;
}

}  // namespace lollan
