/*
 * Stands between the purchase service and the panels that grant packs, and sees that one
 * transaction is granted once. A purchase is looked up among the granted and held ids, its id is
 * recorded, the panel grants the pack, and the service gets its acknowledgement after the
 * preferences are flushed. The ids are loaded when first needed from the attached scene's
 * preferences. If they turn out damaged, older pending transactions are held, since it is unknown
 * whether they were granted.
 */
#include "economy/PurchaseDesk.h"

#include "economy/StorePanel.h"
#include "economy/StoredEntries.h"
#include "economy/VipPanel.h"
#include "net/GameServerApi.h"
#include "net/NetworkManager.h"
#include "platform/core/Log.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/storage/Preferences.h"
#include "state/Session.h"
#include "ui/toast/Toast.h"

namespace lollan {

PurchaseDesk::PurchaseDesk(PurchaseService& service, const std::map<std::string, std::string>& productIds)
    : service_(service), productIds_(productIds) {
    std::vector<ProductInfo> products;
    // productId reads the id map, so the map must be in place before this loop, as the initializer
    // list ensures.
    for (const auto& pack : shopPacks()) products.push_back({productId(pack), packTitle(pack), packPriceLabel(pack)});
    service_.setProducts(products);
    listeners_.push_back(service_.onPurchased.addListener([this](const PurchaseRecord& r) { purchased(r); }));
    listeners_.push_back(service_.onPurchaseFailed.addListener(
        [this](const std::string& id, const std::string& reason) { failed(id, reason); }));
    listeners_.push_back(service_.onRestored.addListener([this](const std::vector<std::string>&) {
        // Without a restore started through this desk there is no one to tell.
        if (!restoring_) return;
        restoring_ = false;
        // The counter moves for each purchase granted or held. If it was 3 at the start and one
        // purchase came, it is 4 and nothing is shown; still 3 means that nothing new arrived,
        // even if transactions granted before were reported again.
        if (answered_ == restoreStart_ && restoreTips_) restoreTips_->showTips("Nothing to restore", true);
    }));
}

PurchaseDesk::~PurchaseDesk() {
    // The indexes follow the order in which the constructor added the listeners, so the two must
    // change together.
    service_.onPurchased.removeListener(listeners_[0]);
    service_.onPurchaseFailed.removeListener(listeners_[1]);
    service_.onRestored.removeListener(listeners_[2]);
}

void PurchaseDesk::attach(Scene* scene) { scene_ = scene; }

Session* PurchaseDesk::session() const { return scene_ ? scene_->context().session : nullptr; }

Preferences* PurchaseDesk::preferences() const {
    Session* game = session();
    return game ? game->preferences() : nullptr;
}

std::string PurchaseDesk::productId(const ShopPack& pack) const {
    auto it = productIds_.find(pack.name);
    // A pack with no mapped id, or an empty one, is sold under its own name.
    return it == productIds_.end() || it->second.empty() ? std::string(pack.name) : it->second;
}

// Reverses productId by comparing with each pack's id, so a mapped id and a fallback name both
// lead back to the pack. An unknown id gives null.
const ShopPack* PurchaseDesk::packOf(const std::string& id) const {
    for (const auto& pack : shopPacks()) {
        if (productId(pack) == id) return &pack;
    }
    return nullptr;
}

// True means that the service was asked, not that the purchase succeeded; the outcome arrives
// through purchased or failed.
bool PurchaseDesk::buy(const std::string& packName) {
    const ShopPack* pack = findShopPack(packName);
    if (!pack) {
        sharedLog().error("purchases: no pack \"" + packName + "\" is sold");
        return false;
    }
    if (service_.purchaseOpen()) {
        sharedLog().warning("purchases: " + packName + " asked for while another purchase is open");
        return false;
    }
    service_.purchase(productId(*pack));
    return true;
}

void PurchaseDesk::sendOrder(const std::string& item, double money, const std::string& payId, int state) {
    Session* game = session();
    // Playing without a server is a normal state, so the order is dropped without a log line.
    if (!game || game->dataURL.empty()) return;
    NetworkManager* network = game->services().network;
    if (!network) {
        sharedLog().warning("purchases: no network service; the order is not sent");
        return;
    }
    GameServerApi(*network, *game).sendOrder(game->baseInfo, item, money, payId, payway(), state);
}

void PurchaseDesk::deliverPending() {
    // Loaded before delivery so that, with damaged ids, the leftover purchases are held. A first
    // load inside purchased would exempt the record being delivered.
    loadIds();
    service_.deliverPending();
}

void PurchaseDesk::restore(Toast* tips) {
    loadIds();
    restoring_ = true;
    restoreTips_ = tips;
    // Remembers the counter before the service runs, for the comparison once the restore is over.
    restoreStart_ = answered_;
    service_.restore();
}

// Looked up at each use, so no panel pointer outlives its scene; null when the scene, the canvas
// or the panel is absent.
StorePanel* PurchaseDesk::store() const {
    Node* canvas = scene_ ? scene_->findRoot(nodes::canvas) : nullptr;
    Node* n = canvas ? canvas->findChild(nodes::store) : nullptr;
    return n ? n->getComponent<StorePanel>() : nullptr;
}

VipPanel* PurchaseDesk::vip() const {
    Node* canvas = scene_ ? scene_->findRoot(nodes::canvas) : nullptr;
    Node* n = canvas ? canvas->findChild(nodes::vipClub) : nullptr;
    return n ? n->getComponent<VipPanel>() : nullptr;
}

// Loads once per preferences object and does nothing while that object stays the same. The sets
// answer lookups, the vectors keep the stored order for writing, and both must change together.
// `arriving` is the transaction being delivered right now, which damage does not cause to be held.
void PurchaseDesk::loadIds(const std::string& arriving) {
    Preferences* prefs = preferences();
    if (prefs == loadedFrom_) return;
    loadedFrom_ = prefs;
    granted_.clear();
    grantedOrder_.clear();
    held_.clear();
    heldOrder_.clear();
    if (!prefs) return;
    bool damaged = false;
    auto read = [&](const char* key, std::set<std::string>& ids, std::vector<std::string>& order) {
        const auto text = prefs->find(key);
        if (!text) return;
        const GrantedIds stored = readGrantedIds(*text);
        for (const auto& id : stored.ids) {
            // Repeated ids are dropped: A, B, A is kept as A, B.
            if (ids.insert(id).second) order.push_back(id);
        }
        if (stored.damage.empty()) return;
        damaged = true;
        // The damaged text is set aside before the entry is rewritten with the ids that could be
        // read.
        const auto aside = prefs->keepEntryAside(key);
        sharedLog().error(std::string("purchases: the entry ") + key + " is damaged (" + damageSummary(stored.damage) +
                          "); " + std::to_string(order.size()) + " ids still read" +
                          (aside ? ", the text is kept as " + aside->string() : std::string()));
        prefs->set(key, grantedIdsText(order));
    };
    read(kGrantedKey, granted_, grantedOrder_);
    read(kHeldKey, held_, heldOrder_);
    if (prefs->keptAside()) {
        damaged = true;
        sharedLog().error("purchases: the preference file did not read, so the granted transactions are not known");
    }
    // With sound ids, a pending transaction that is not among them has simply not been granted
    // yet, and purchased may grant it.
    if (!damaged) return;
    const std::size_t before = heldOrder_.size();
    for (const PurchaseRecord& p : service_.pending()) {
        // Skips the arriving purchase, those known as granted and those held already, so an id
        // enters the held list once.
        if (p.transactionId == arriving || granted_.count(p.transactionId) || !held_.insert(p.transactionId).second)
            continue;
        heldOrder_.push_back(p.transactionId);
        sharedLog().error("purchases: " + p.transactionId + " of \"" + p.productId +
                          "\" is held: it may have been granted before the granted transactions were damaged, so it is"
                          " neither granted nor acknowledged");
    }
    if (heldOrder_.size() != before) prefs->set(kHeldKey, grantedIdsText(heldOrder_));
    prefs->flush();
}

bool PurchaseDesk::granted(const std::string& transactionId) {
    // Loads first, so the answer is right even before any purchase has been delivered.
    loadIds();
    return granted_.count(transactionId) != 0;
}

bool PurchaseDesk::held(const std::string& transactionId) {
    loadIds();
    return held_.count(transactionId) != 0;
}

void PurchaseDesk::keepGranted() {
    Preferences* prefs = preferences();
    if (!prefs) return;
    // Sets the entry without flushing; purchased flushes after the panel's grant.
    prefs->set(kGrantedKey, grantedIdsText(grantedOrder_));
}

// Acknowledging tells the service that it is finished with a purchase, so each path that has not
// confirmed the grant on disk returns without it and leaves the record pending.
void PurchaseDesk::purchased(const PurchaseRecord& record) {
    loadIds(record.transactionId);
    if (granted_.count(record.transactionId)) {
        // Its grant may still wait for the disk (a write that failed): acknowledged once it is there.
        Preferences* prefs = preferences();
        if (prefs && prefs->flush()) {
            sharedLog().info("purchases: " + record.transactionId + " was granted before; acknowledged");
            service_.acknowledge(record.transactionId);
        } else {
            sharedLog().error("purchases: " + record.transactionId +
                              " was granted before but is not on disk yet; not acknowledged");
        }
        return;
    }
    const ShopPack* pack = packOf(record.productId);
    // At most one of the two panels is set, and it fits the pack's kind; both stay null for an
    // unknown product or a missing panel.
    StorePanel* shop = pack && pack->kind == ShopPackKind::Diamonds ? store() : nullptr;
    VipPanel* club = pack && pack->kind == ShopPackKind::Vip ? vip() : nullptr;
    if (held_.count(record.transactionId)) {
        sharedLog().warning("purchases: " + record.transactionId + " is held; not granted");
        // Counts as an answer, so a restore that meets a held purchase does not also say that
        // there was nothing to restore.
        ++answered_;
        Toast* tips = shop ? shop->tips : club ? club->tips : restoreTips_;
        if (tips) tips->showTips(kHeldToast, false);
        return;
    }
    if (!shop && !club) {
        sharedLog().error("purchases: " + record.transactionId + " of \"" + record.productId +
                          "\" has no pack or panel to grant it; it stays pending");
        return;
    }
    // The id goes into the same write as the grant: neither is on disk without the other.
    granted_.insert(record.transactionId);
    grantedOrder_.push_back(record.transactionId);
    keepGranted();
    if (shop) {
        // Diamond packs are numbered from 0 and VIP packs from 1, so the two switches cannot share
        // their cases.
        switch (pack->number) {
            case 0: shop->buy1000(); break;
            case 1: shop->buy3600(); break;
            default: shop->buy10000(); break;
        }
    } else {
        switch (pack->number) {
            case 1: club->buy1(); break;
            case 2: club->buy2(); break;
            case 3: club->buy3(); break;
            default: club->buy4(); break;
        }
    }
    ++answered_;
    Preferences* prefs = preferences();
    // If the flush fails, the id is still in memory. A repeated delivery then takes the branch for
    // purchases granted before, which flushes again and acknowledges without a second grant.
    if (prefs && prefs->flush()) {
        service_.acknowledge(record.transactionId);
    } else {
        sharedLog().error("purchases: the grant of " + record.transactionId +
                          " is not on disk yet; it is acknowledged once it is, at a later start");
    }
}

void PurchaseDesk::failed(const std::string& productId, const std::string& reason) {
    sharedLog().info("purchases: " + productId + " failed: " + reason);
    const ShopPack* pack = packOf(productId);
    if (!pack) {
        sharedLog().error("purchases: a failure for \"" + productId + "\", which no pack is");
        return;
    }
    // Stays null when the pack's panel is missing, and the reason is then only logged.
    Toast* tips = nullptr;
    if (pack->kind == ShopPackKind::Diamonds) {
        if (StorePanel* shop = store()) {
            shop->buyFail(pack->number);
            tips = shop->tips;
        }
    } else if (VipPanel* club = vip()) {
        club->buyFail();
        tips = club->tips;
    }
    // The player should know the failure was the device's, not the payment's.
    if (tips && reason == PurchaseService::kNotRecorded) tips->showTips(reason, false);
}

// Loads the ids if that has not happened yet, so a dump can set off the same repair and holding as
// a purchase.
nlohmann::ordered_json PurchaseDesk::dump() {
    nlohmann::ordered_json pending = nlohmann::ordered_json::array();
    for (const auto& p : service_.pending())
        pending.push_back({{"productId", p.productId}, {"transactionId", p.transactionId}});
    loadIds();
    return nlohmann::ordered_json{{"open", service_.purchaseOpen()},
                                  {"payway", service_.payway()},
                                  {"pending", pending},
                                  {"granted", grantedOrder_},
                                  {"held", heldOrder_}};
}

}  // namespace lollan
