/*
 * Downloads one file on a worker thread, resuming from the bytes already at the save path. The
 * worker measures that file, asks the server for the total size, checks it against the limit and
 * the free disk space, and then requests the missing part. Progress, status and the finished flag
 * are how other threads follow it, while Close() only asks it to stop. Errors inside the worker
 * are thrown, and StartDownLoad catches them and turns them into the failed status.
 */
#include "net/HTTPDownLoad.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/core/Log.h"

namespace lollan {
namespace {

constexpr std::size_t kReadChunk = 4096;

// Call it straight after the failed operation, while errno still holds the reason.
std::runtime_error fileError(const std::string& what, const std::string& path) {
    return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

// Closes the file on every way out of the worker.
struct FileCloser {
    std::FILE* file = nullptr;
    ~FileCloser() {
        if (file) std::fclose(file);
    }
};

}  // namespace

HTTPDownLoad::HTTPDownLoad(std::shared_ptr<HttpClient> client, std::string url_, std::string savePath_, int timeout_,
                           std::int64_t maxBytes_)
    : savePath(std::move(savePath_)),
      url(std::move(url_)),
      timeout(timeout_),
      maxBytes(maxBytes_),
      client_(std::move(client)) {}

HTTPDownLoad::~HTTPDownLoad() {
    // The stop flag must be raised before the join, or the destructor would wait for the whole
    // download. The join is needed because the worker uses this object's members.
    Close();
    if (thread.joinable()) thread.join();
}

std::string HTTPDownLoad::Error() const {
    std::lock_guard lock(errorMutex_);
    return error_;
}

void HTTPDownLoad::DownLoad() {
    // A thread that has ended stays joinable until it is joined, so a second call does nothing:
    // one object makes one download.
    if (thread.joinable() || finished_.load()) return;
    thread = std::thread([this] { StartDownLoad(); });
}

void HTTPDownLoad::Close() { isStop = true; }

bool HTTPDownLoad::WaitFinished(std::chrono::milliseconds limit) {
    std::unique_lock lock(finishedMutex_);
    // The flag is checked before waiting, so a download that finished earlier returns at once.
    // True means only that the worker has ended, which includes failure and a stop; false means
    // the limit passed first.
    return finishedSignal_.wait_for(lock, limit, [this] { return finished_.load(); });
}

std::int64_t HTTPDownLoad::GetDownLoadFileSize() {
    HttpTransfer head;
    head.url = url;
    head.method = "HEAD";
    head.timeoutMs = timeout;
    const HttpOutcome outcome = client_->perform(head);
    if (outcome.kind == HttpOutcome::Kind::Failed) throw std::runtime_error(outcome.error);
    if (outcome.statusCode < 200 || outcome.statusCode > 299)
        throw std::runtime_error("size query for " + url + " answered HTTP " + std::to_string(outcome.statusCode));
    // Without a size the download could never tell complete from partial.
    if (outcome.contentLength < 0) throw std::runtime_error("size query for " + url + " gave no content length");
    return outcome.contentLength;
}

void HTTPDownLoad::fail(const std::string& message) {
    {
        std::lock_guard lock(errorMutex_);
        error_ = message;
    }
    // Set after the message, so a reader that sees the failed status finds the error already
    // stored.
    status_ = STATUS_FAILED;
}

void HTTPDownLoad::StartDownLoad() {
    try {
        FileCloser out;
        // "r+b" opens an existing file without emptying it, which keeps the partial download;
        // "w+b" creates the file when that fails.
        out.file = std::fopen(savePath.c_str(), "r+b");
        if (!out.file) out.file = std::fopen(savePath.c_str(), "w+b");
        if (!out.file) throw fileError("cannot open", savePath);
        if (fseeko(out.file, 0, SEEK_END) != 0) throw fileError("cannot seek in", savePath);
        // The position at the end is the number of bytes already held, and so the point to resume
        // from.
        std::int64_t offset = ftello(out.file);
        if (offset < 0) throw fileError("cannot measure", savePath);

        const std::int64_t total = GetDownLoadFileSize();
        totalLength_ = total;
        sharedLog().info("fileLen:" + std::to_string(total));

        // The announced size is checked before any byte is asked for.
        if (total > maxBytes) {
            throw std::runtime_error("the file is " + std::to_string(total) +
                                     " bytes, more than the download limit of " + std::to_string(maxBytes));
        }
        if (offset < total) {
            std::error_code ec;
            const auto folder = std::filesystem::absolute(savePath).parent_path();
            const auto space = std::filesystem::space(folder, ec);
            // Only the missing part has to fit: with 400 of 1000 bytes held, 600 must be free. If
            // the free space cannot be read, the download goes on.
            if (!ec && static_cast<std::uintmax_t>(total - offset) > space.available) {
                throw std::runtime_error(std::to_string(total - offset) + " bytes do not fit in the " +
                                         std::to_string(space.available) + " bytes free in " + folder.string());
            }
        }

        bool complete = false;
        // Nothing is left to ask for here. This also keeps a total of 0 away from the division in
        // onBody.
        if (offset >= total) {
            progress_ = 1.0f;
            complete = true;
        } else {
            HttpTransfer get;
            get.url = url;
            get.method = "GET";
            get.readTimeoutMs = timeout;
            get.rangeFrom = offset;
            get.chunkSize = kReadChunk;
            get.onResponse = [&](int status, std::int64_t) {
                // The server honours the range, so its first byte belongs at offset, where the
                // file position already stands.
                if (status == 206) return true;
                if (status == 200) {
                    // The server ignored the range and sends the whole file:
                    // appending it to the partial one would corrupt it.
                    if (offset > 0) {
                        // freopen closes the old stream even when it fails and then returns null,
                        // so FileCloser has nothing to close a second time.
                        out.file = std::freopen(savePath.c_str(), "w+b", out.file);
                        if (!out.file) throw fileError("cannot rewrite", savePath);
                        offset = 0;
                        progress_ = 0.0f;
                    }
                    return true;
                }
                throw std::runtime_error("download of " + url + " answered HTTP " + std::to_string(status));
            };
            get.onBody = [&](std::string_view bytes) {
                if (isStop.load()) return false;
                // Checked before writing, so surplus bytes never reach the file: at 8192 of 10000
                // bytes, a piece of 1808 fits and one of 4096 throws.
                if (offset + static_cast<std::int64_t>(bytes.size()) > total) {
                    throw std::runtime_error("the server sends more than the " + std::to_string(total) +
                                             " bytes it announced");
                }
                if (std::fwrite(bytes.data(), 1, bytes.size(), out.file) != bytes.size())
                    throw fileError("cannot write", savePath);
                offset += static_cast<std::int64_t>(bytes.size());
                progress_ = static_cast<float>(static_cast<double>(offset) / static_cast<double>(total));
                return true;
            };
            get.stopRequested = [this] { return isStop.load(); };
            const HttpOutcome outcome = client_->perform(get);
            if (outcome.kind == HttpOutcome::Kind::Failed) throw std::runtime_error(outcome.error);
            // Compared in bytes: a float progress of a large file reads 1 a few
            // bytes before the end.
            complete = offset == total;
        }
        // The pointer is taken from FileCloser so the file is closed once, here, where the result
        // can be checked: buffered bytes may be written only at this point, and a full disk may
        // show only now.
        std::FILE* file = std::exchange(out.file, nullptr);
        if (std::fclose(file) != 0) throw fileError("cannot finish writing", savePath);
        // A transfer that ended early without an error leaves the status unchanged, and the bytes
        // written stay in the file for a later download to resume.
        if (complete) status_ = STATUS_DONE;
    } catch (const std::exception& e) {
        fail(e.what());
    }
    // Reached on success, failure and stop alike, after the status is settled. Setting the flag
    // under the mutex keeps a waiter from missing the signal between its check and its sleep.
    std::lock_guard lock(finishedMutex_);
    finished_ = true;
    finishedSignal_.notify_all();
}

}  // namespace lollan
