#pragma once
// The phone store's in-app purchases, as the game uses them. Game code reaches the
// service only through the purchase desk (src/economy/PurchaseDesk.h), which the app
// builds over one of these.
//
// - setProducts() tells the service what the game sells (for its payment sheet).
// - purchase() starts buying one product; the answer is onPurchased (with the
//   store's transaction id) or onPurchaseFailed (with a reason; cancelling is one).
//   One purchase is open at a time; purchase() while one is open does nothing.
// - A purchased transaction stays pending until acknowledge(), and deliverPending()
//   (at every start, and on restore()) sends onPurchased again for each pending one,
//   so a purchase whose grant was never saved is not lost. The game acknowledges only
//   after its grant is stored.
// - restore() delivers the pending purchases again, then answers onRestored with the
//   non-consumable products the player owns (everything the game sells is consumable).
//
// Every event fires on the main thread, during a frame or inside the call that caused
// it. Backends: DesktopPurchaseService (an honest simulation with a labelled test
// payment sheet) and ScriptedPurchaseService (tests: a queue of outcomes).
#include <string>
#include <vector>

#include "platform/core/scene/Signal.h"

namespace lollan {

struct ProductInfo {
    std::string productId;
    std::string title;  // "1000 diamonds"
    std::string price;  // as the sheet shows it: "$9.90"
};

struct PurchaseRecord {
    std::string productId;
    std::string transactionId;
    friend bool operator==(const PurchaseRecord&, const PurchaseRecord&) = default;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    virtual void setProducts(const std::vector<ProductInfo>& products) = 0;
    virtual void purchase(const std::string& productId) = 0;
    virtual bool purchaseOpen() const = 0;
    virtual void acknowledge(const std::string& transactionId) = 0;
    virtual void deliverPending() = 0;
    virtual void restore() = 0;
    // Purchased and not yet acknowledged, oldest first.
    virtual std::vector<PurchaseRecord> pending() const = 0;
    // How the game server tells this service's orders apart: "test" for a simulation,
    // "" for the phone's store.
    virtual std::string payway() const = 0;

    Signal<const PurchaseRecord&> onPurchased;
    Signal<const std::string& /*productId*/, const std::string& /*reason*/> onPurchaseFailed;

    // The reason of a purchase the store could not keep a record of: it fails as a
    // purchase, nothing is charged, and the game tells the player so.
    static constexpr const char* kNotRecorded = "The purchase could not be saved on this device; nothing was charged.";
    Signal<const std::vector<std::string>& /*owned non-consumables*/> onRestored;
};

}  // namespace lollan
