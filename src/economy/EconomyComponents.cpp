/*
 * Connects the economy's panels to scene files and starts their background work on a loaded scene.
 * A panel that cannot be found is logged and its step skipped, while the rest of the start goes
 * on.
 */
#include "economy/EconomyComponents.h"

#include "economy/CashOutPanel.h"
#include "economy/PurchaseDesk.h"
#include "economy/StorePanel.h"
#include "economy/VipPanel.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"

namespace lollan {
namespace {

template <class T>
T* panelOf(Node* canvas, const char* name) {
    Node* n = canvas ? canvas->findChild(name) : nullptr;
    T* panel = n ? n->getComponent<T>() : nullptr;
    if (!panel) sharedLog().error(std::string("economy: no panel \"") + name + "\" under Canvas");
    return panel;
}

}  // namespace

void registerEconomyComponents(ComponentRegistry& registry, PurchaseDesk& desk) {
    registry.add("Ca_Store", [&desk] { return std::make_unique<StorePanel>(&desk); });
    registry.add("Ca_VIP", [&desk] { return std::make_unique<VipPanel>(&desk); });
    registry.add<CashOutPanel>("Ca_Cash");
}

void startEconomy(Scene& scene, PurchaseDesk& desk) {
    // Has to come first: the desk reaches its preferences and panels through the scene, and the
    // purchases delivered at the end need both to be granted.
    desk.attach(&scene);
    Node* canvas = scene.findRoot(nodes::canvas);
    if (auto* vip = panelOf<VipPanel>(canvas, nodes::vipClub)) vip->startDayWatch();
    if (auto* cash = panelOf<CashOutPanel>(canvas, nodes::cashOut)) cash->resumePendingCashOuts();
    desk.deliverPending();
}

}  // namespace lollan
