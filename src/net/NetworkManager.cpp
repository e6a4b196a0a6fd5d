#include "net/NetworkManager.h"

#include <atomic>
#include <utility>

namespace lollan {

namespace {
std::atomic<NetworkManager*> attached{nullptr};
}  // namespace

NetworkManager* NetworkManager::Instance() { return attached.load(); }
void NetworkManager::attach(NetworkManager* manager) { attached.store(manager); }

NetworkManager::NetworkManager(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {}

NetworkManager::~NetworkManager() {
    NetworkManager* self = this;
    attached.compare_exchange_strong(self, nullptr);
    if (download_) download_->Close();
    downFileEvent = nullptr;
    releaser_.release(std::move(download_));
}

std::vector<std::string> NetworkManager::sentAddresses() const {
    std::lock_guard<std::mutex> lock(sentMutex_);
    return {sent_.begin(), sent_.end()};
}

std::size_t NetworkManager::sentCount() const {
    std::lock_guard<std::mutex> lock(sentMutex_);
    return sentCount_;
}

std::shared_ptr<lollan::HTTPRequest> NetworkManager::CreateHTTPRequest(const std::string& url,
                                                                       const std::string& method,
                                                                       TextCallback callback) {
    lollan::HTTPRequest::Callback onResponse;
    if (callback) {
        onResponse = [callback = std::move(callback)](const HTTPResponse& response) {
            callback(response.GetResponseText());
        };
    }
    return std::make_shared<lollan::HTTPRequest>(*client_, url, method, REQUEST_TIMEOUT_MS,
                                                 std::move(onResponse));
}

void NetworkManager::HTTPRequest(const std::string& url, const std::string& method,
                                 TextCallback callback) {
    {
        std::lock_guard<std::mutex> lock(sentMutex_);
        sent_.push_back(url);
        if (sent_.size() > kSentKept) sent_.pop_front();
        ++sentCount_;
    }
    unanswered_->fetch_add(1);
    TextCallback counted = [unanswered = unanswered_, callback = std::move(callback)](const std::optional<std::string>& text) {
        if (callback) callback(text);
        unanswered->fetch_sub(1);
    };
    CreateHTTPRequest(url, method, std::move(counted))->Start();
}

std::shared_ptr<HTTPDownLoad> NetworkManager::DownLoadFile(const std::string& url,
                                                           const std::string& savePath,
                                                           DownloadCallback callback) {
    if (downFileEvent) {
        if (callback) callback(HTTPDownLoad::STATUS_FAILED, 0.0f, "其他文件正在下载");
        return nullptr;
    }
    auto download = std::make_shared<HTTPDownLoad>(client_, url, savePath, REQUEST_TIMEOUT_MS, downloadLimit_);
    download->DownLoad();
    download_ = download;
    downFileEvent = [download, callback = std::move(callback)] {
        // Read the end first: once the worker has ended, Status is final.
        const bool ended = download->Finished();
        const int status = download->Status();
        if (callback) callback(status, download->Progress(), download->Error());
        // A download stopped by Close ends with Status 0; its slot is freed too,
        // or no later download could ever start.
        return status == HTTPDownLoad::STATUS_RUNNING && !ended;
    };
    return download;
}

void NetworkManager::update() {
    if (!downFileEvent) return;
    if (!downFileEvent()) {
        // The status step holds the download too; both go before it is handed on.
        downFileEvent = nullptr;
        releaser_.release(std::move(download_));
    }
}

}  // namespace lollan
