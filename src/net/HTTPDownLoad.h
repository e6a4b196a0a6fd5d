#pragma once
// A resumable download of one file to a local path, on its own thread. A partial
// file left by an earlier run is continued from its length. Progress, status and
// error are read by the main thread while the worker writes them.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/http/HttpClient.h"

namespace lollan {

class HTTPDownLoad {
public:
    static constexpr int STATUS_RUNNING = 0;  // also: stopped early by Close
    static constexpr int STATUS_DONE = 1;
    static constexpr int STATUS_FAILED = -1;

    // A file larger than this is refused before its body is asked for.
    static constexpr std::int64_t kDefaultMaxBytes = 256LL * 1024 * 1024;

    // `maxBytes` caps the remote file's size; it must also fit the free space.
    HTTPDownLoad(std::shared_ptr<HttpClient> client, std::string url, std::string savePath, int timeout,
                 std::int64_t maxBytes = kDefaultMaxBytes);
    // Stops the worker (as Close does) and waits for it.
    ~HTTPDownLoad();
    HTTPDownLoad(const HTTPDownLoad&) = delete;
    HTTPDownLoad& operator=(const HTTPDownLoad&) = delete;

    float Progress() const { return progress_.load(); }  // 0 to 1
    int Status() const { return status_.load(); }
    std::string Error() const;  // the failure's message when Status is -1
    std::int64_t TotalLength() const { return totalLength_.load(); }

    // Starts the worker thread. Once per object.
    void DownLoad();
    // The remote file's size from a HEAD request; throws when it cannot be had.
    std::int64_t GetDownLoadFileSize();
    // Ends the download early: the worker stops after its current read.
    void Close();

    // True once the worker has ended, whatever the outcome. A download stopped
    // by Close ends with Status 0 and a partial file a later download continues.
    bool Finished() const { return finished_.load(); }
    bool WaitFinished(std::chrono::milliseconds limit);

    const std::string savePath;
    const std::string url;
    const int timeout;  // milliseconds: the size query, the download request, each read
    const std::int64_t maxBytes;

private:
    void StartDownLoad();
    void fail(const std::string& message);

    std::shared_ptr<HttpClient> client_;
    std::atomic<float> progress_{0.0f};
    std::atomic<int> status_{STATUS_RUNNING};
    std::atomic<std::int64_t> totalLength_{0};
    mutable std::mutex errorMutex_;
    std::string error_;

    std::thread thread;
    std::atomic<bool> isStop{false};

    std::atomic<bool> finished_{false};
    std::mutex finishedMutex_;
    std::condition_variable finishedSignal_;
};

}  // namespace lollan
