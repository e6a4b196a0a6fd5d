/*
 * Mirrors a list of unacknowledged purchases between memory and one JSON file. The constructor
 * loads what it can, and add() and remove() change memory first and then rewrite the whole file
 * through write(). An empty file path switches the disk off, and every write then reports success.
 */
#include "platform/services/purchases/PendingPurchases.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/storage/AtomicFile.h"
#include "platform/core/storage/JsonDepth.h"
#include "platform/core/time/Clock.h"
#include "platform/services/purchases/PurchaseFileKeys.h"

namespace lollan {

PendingPurchases::PendingPurchases(std::filesystem::path folder, const Clock& clock, Log& log) : log_(log) {
    if (folder.empty()) return;
    file_ = folder / kFileName;
    const auto text = AtomicFile::read(log_, file_);
    if (!text) return;
    std::string damage;
    const auto doc = parseBoundedJson(*text);
    // A document that is not an object gets end() here, so the test below can reject it without
    // looking inside.
    const auto list = doc.is_object() ? doc.find(stored::pending) : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        damage = doc.is_discarded() ? "does not parse" : "holds no pending list";
    } else {
        for (const auto& p : *list) {
            const auto product = p.is_object() ? p.find(stored::productId) : p.end();
            const auto transaction = p.is_object() ? p.find(stored::transactionId) : p.end();
            if (product == p.end() || transaction == p.end() || !product->is_string() || !transaction->is_string()) {
                // Marks the file as damaged but keeps reading, so one bad entry does not cost the
                // good ones after it.
                damage = "a purchase in it does not read";
                continue;
            }
            list_.push_back({product->get<std::string>(), transaction->get<std::string>()});
        }
    }
    if (damage.empty()) return;
    // What still reads stays pending: the desk never grants a transaction twice.
    const auto aside = AtomicFile::moveAside(log_, file_, clock.now().fileStamp());
    log_.error("test purchases: " + file_.string() + " " + damage + "; moved to " +
               (aside ? aside->string() : std::string("nowhere")) + ", " + std::to_string(list_.size()) +
               " purchases still pending");
    // With nothing salvaged no file is needed, since a missing one loads as an empty list.
    if (!list_.empty()) write();
}

bool PendingPurchases::add(const PurchaseRecord& purchase) {
    list_.push_back(purchase);
    return write();
}

bool PendingPurchases::remove(const std::string& transactionId) {
    const auto before = list_.size();
    // Erases every record with this id, as add() does not check for duplicates.
    std::erase_if(list_, [&](const PurchaseRecord& p) { return p.transactionId == transactionId; });
    // An unknown id changes nothing, so it returns true without touching the disk.
    return list_.size() == before || write();
}

bool PendingPurchases::write() const {
    if (file_.empty()) return true;
    nlohmann::ordered_json doc{{stored::pending, nlohmann::ordered_json::array()}};
    for (const auto& p : list_)
        doc[stored::pending].push_back({{stored::productId, p.productId}, {stored::transactionId, p.transactionId}});
    std::string error;
    if (AtomicFile::write(log_, file_, doc.dump(1), &error)) return true;
    log_.error("test purchases: the pending list could not be written: " + error);
    return false;
}

}  // namespace lollan
