#include "economy/EconomyComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "ui/StandInPanel.h"

namespace lollan {

void registerEconomyComponents(ComponentRegistry& registry) {
    // Stand-ins until the store, VIP and cash-out land.
    for (const char* panel : {"Ca_Store", "Ca_VIP", "Ca_Cash"}) registerStandInPanel(registry, panel);
}

}  // namespace lollan
