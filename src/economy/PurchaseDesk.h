#pragma once
// The game's side of the phone store: the one place purchases are started, granted and
// acknowledged. The app makes one over its PurchaseService and hands it to the store
// and VIP panels (registerEconomyComponents); startEconomy() points it at the scene.
//
// A purchase delivered by the service is granted to the global player record by the
// panel that sells it (StorePanel::buy1000 ... , VipPanel::buy1 ...), shown or not, even
// at start before either panel was ever open. Each transaction is granted once: its id
// joins the granted list, which is stored in the same write as the grant, and only
// once that write is on disk is the transaction acknowledged. A delivery of a granted
// id (the acknowledgement was lost) is only acknowledged; a purchase the game cannot
// grant yet (no such pack, no panel) stays pending and comes again at the next start.
// A failed purchase goes to the panel of the pack that failed.
//
// The granted ids come from the player's device, so their entry may be damaged. Every
// id still whole in it counts as granted, the damaged text is kept aside (logged) and
// the entry repaired. A transaction pending then whose id is not among them may have
// been granted before or not: it is held, neither granted nor acknowledged (a store
// gives back what is never acknowledged), and stays held at later starts (entry
// "PurchaseHeld"). Each time it comes the player is told so, and the log names it.
// The same goes when the whole preference file did not read.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/ShopPacks.h"
#include "platform/services/purchases/PurchaseService.h"
#include "state/StoredKeys.h"

namespace lollan {

class Preferences;
class Session;

class StorePanel;
class Toast;
class VipPanel;
class Scene;

class PurchaseDesk {
public:
    // The preference entry of the granted transaction ids.
    static constexpr const char* kGrantedKey = stored::purchaseGrants;
    // The preference entry of the transactions held back.
    static constexpr const char* kHeldKey = stored::purchaseHeld;
    // What the player is told when a held purchase comes.
    static constexpr const char* kHeldToast =
        "This purchase could not be checked against those already granted, so it is not granted. "
        "Please contact support.";

    // `productIds` renames packs to the store's product ids ("buy1000" -> "..."); a pack
    // not named keeps its own name. `service` must outlive the desk.
    explicit PurchaseDesk(PurchaseService& service, const std::map<std::string, std::string>& productIds = {});
    ~PurchaseDesk();
    PurchaseDesk(const PurchaseDesk&) = delete;
    PurchaseDesk& operator=(const PurchaseDesk&) = delete;

    // Where the panels live ("Canvas/Ca_Store", "Canvas/Ca_VIP"); null detaches.
    void attach(Scene* scene);

    // Starts buying a pack; false (logged) for an unknown pack or while a purchase is open.
    bool buy(const std::string& packName);
    bool purchaseOpen() const { return service_.purchaseOpen(); }
    // Every purchase the store still holds, delivered again (at start).
    void deliverPending();
    // The restore buttons: delivers what is pending (so it is granted now), and says so
    // on `tips` when there was nothing.
    void restore(Toast* tips);

    std::string payway() const { return service_.payway(); }
    // Reports an order to the game server with this service's payway; nothing without
    // a server address. `state` 1 = granted, 0 = opened or failed.
    void sendOrder(const std::string& item, double money, const std::string& payId, int state);
    std::string productId(const ShopPack& pack) const;
    bool granted(const std::string& transactionId);
    bool held(const std::string& transactionId);
    PurchaseService& service() { return service_; }

    // The dump section "purchases": open, payway, pending, granted and held transactions.
    nlohmann::ordered_json dump();

private:
    void purchased(const PurchaseRecord& record);
    void failed(const std::string& productId, const std::string& reason);
    const ShopPack* packOf(const std::string& productId) const;
    StorePanel* store() const;
    VipPanel* vip() const;
    // Reads both id lists from the preferences in use, once per preferences; a
    // transaction `arriving` now is not one that was pending before.
    void loadIds(const std::string& arriving = {});
    void keepGranted();

    PurchaseService& service_;
    std::map<std::string, std::string> productIds_;
    // The game state and the preferences of the attached scene; null without one.
    Session* session() const;
    Preferences* preferences() const;

    Scene* scene_ = nullptr;
    const void* loadedFrom_ = nullptr;  // the preferences the granted ids were read from
    std::set<std::string> granted_;
    std::vector<std::string> grantedOrder_;  // as granted, for the dump
    std::set<std::string> held_;
    std::vector<std::string> heldOrder_;
    std::vector<int> listeners_;
    Toast* restoreTips_ = nullptr;
    bool restoring_ = false;
    int answered_ = 0;  // purchases granted or said held, for what a restore found
    int restoreStart_ = 0;
};

}  // namespace lollan
