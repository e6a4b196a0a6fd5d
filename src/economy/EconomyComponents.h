#pragma once
// The economy's component classes for scene files (the rewarded-ad component registers
// on its own, with its ad service: economy/ads/RewardedAds.h), and its start.
namespace lollan {

class ComponentRegistry;
class PurchaseDesk;
class Scene;

// StorePanel, VipPanel and CashOutPanel; the store and VIP panels buy through `desk`, which
// must outlive every scene built from the registry.
void registerEconomyComponents(ComponentRegistry& registry, PurchaseDesk& desk);

// Once the main scene is up: the desk finds its panels there, the VIP days start being
// recounted at each new day, cash-outs left unanswered are sent again, and purchases
// the store still holds are delivered (and granted).
void startEconomy(Scene& scene, PurchaseDesk& desk);

}  // namespace lollan
