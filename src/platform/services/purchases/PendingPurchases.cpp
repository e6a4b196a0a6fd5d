/*
 * Keeps the list of unacknowledged purchases in memory and mirrors it to a JSON file. The
 * constructor loads the file, and add and remove change the list first and then rewrite the whole
 * file through write.
 */
#include "platform/services/purchases/PendingPurchases.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/storage/AtomicFile.h"
#include "platform/core/storage/JsonDepth.h"
#include "platform/core/time/Clock.h"

namespace lollan {

PendingPurchases::PendingPurchases(std::filesystem::path folder, const Clock& clock) {
    if (folder.empty()) return;
    file_ = folder / kFileName;
    const auto text = AtomicFile::read(file_);
    if (!text) return;
    try {
        checkJsonDepth(*text);
        const auto doc = nlohmann::json::parse(*text);
        for (const auto& p : doc.at("pending")) {
            list_.push_back({p.at("productId").get<std::string>(), p.at("transactionId").get<std::string>()});
        }
    } catch (const nlohmann::json::exception& e) {
        // Covers bad syntax as well as missing or mistyped fields. Entries read before the bad one
        // are dropped too, so the list is loaded whole or not at all.
        list_.clear();
        const auto aside = AtomicFile::moveAside(file_, clock.now().fileStamp());
        Log::error("test purchases: " + file_.string() + " does not read (" + e.what() + "); moved to " +
                   (aside ? aside->string() : std::string("nowhere")) + ", no purchase is pending");
    }
}

bool PendingPurchases::add(const PurchaseRecord& purchase) {
    list_.push_back(purchase);
    return write();
}

bool PendingPurchases::remove(const std::string& transactionId) {
    const auto before = list_.size();
    std::erase_if(list_, [&](const PurchaseRecord& p) { return p.transactionId == transactionId; });
    // An unknown id leaves the size unchanged, so nothing is written and the result is true.
    return list_.size() == before || write();
}

bool PendingPurchases::write() const {
    // No path means the list lives in memory only, which counts as success.
    if (file_.empty()) return true;
    nlohmann::ordered_json doc{{"pending", nlohmann::ordered_json::array()}};
    for (const auto& p : list_) doc["pending"].push_back({{"productId", p.productId}, {"transactionId", p.transactionId}});
    std::string error;
    if (AtomicFile::write(file_, doc.dump(1), &error)) return true;
    Log::error("test purchases: the pending list could not be written: " + error);
    return false;
}

}  // namespace lollan
