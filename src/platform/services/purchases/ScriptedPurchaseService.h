#pragma once
// The purchase service of tests: each purchase() plays the next queued outcome at
// once (none queued: it stays open until complete() / fail() / cancel()). Purchased
// transactions stay pending until acknowledged, and deliverPending() sends them again,
// as a phone's store does at start.
#include <deque>
#include <optional>

#include "platform/services/purchases/PurchaseService.h"

namespace lollan {

class ScriptedPurchaseService final : public PurchaseService {
public:
    enum class Outcome { Purchased, Failed, Cancelled };

    std::deque<Outcome> outcomes;
    std::vector<ProductInfo> products;
    std::vector<std::string> started;       // product ids, in order
    std::vector<std::string> acknowledged;  // transaction ids, in order
    std::vector<PurchaseRecord> pendingList;
    std::vector<std::string> ownedNonConsumables;
    std::string paywayName = "test";

    void setProducts(const std::vector<ProductInfo>& list) override { products = list; }

    void purchase(const std::string& productId) override {
        if (open_) return;
        open_ = productId;
        started.push_back(productId);
        if (outcomes.empty()) return;
        const Outcome o = outcomes.front();
        outcomes.pop_front();
        if (o == Outcome::Purchased) complete();
        else if (o == Outcome::Failed) fail("declined");
        else cancel();
    }
    bool purchaseOpen() const override { return open_.has_value(); }

    // Ends the open purchase.
    void complete() {
        if (!open_) return;
        const PurchaseRecord p{*open_, "tx-" + std::to_string(++lastId_)};
        open_.reset();
        pendingList.push_back(p);
        onPurchased.invoke(p);
    }
    void fail(const std::string& reason) {
        if (!open_) return;
        const std::string id = *open_;
        open_.reset();
        onPurchaseFailed.invoke(id, reason);
    }
    void cancel() { fail("cancelled"); }

    void acknowledge(const std::string& transactionId) override {
        acknowledged.push_back(transactionId);
        std::erase_if(pendingList, [&](const PurchaseRecord& p) { return p.transactionId == transactionId; });
    }
    void deliverPending() override {
        for (const PurchaseRecord& p : std::vector<PurchaseRecord>(pendingList)) onPurchased.invoke(p);
    }
    void restore() override {
        deliverPending();
        onRestored.invoke(ownedNonConsumables);
    }
    std::vector<PurchaseRecord> pending() const override { return pendingList; }
    std::string payway() const override { return paywayName; }

private:
    std::optional<std::string> open_;
    int lastId_ = 0;
};

}  // namespace lollan
