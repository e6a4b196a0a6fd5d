#include "ui/UiComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "ui/StandInPanel.h"
#include "ui/toast/Ca_Tips.h"

namespace lollan {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Ca_Tips>("Ca_Tips");
    registry.add<xinMovie>("xinMovie");
    registry.add<tips>("tips");
    registry.add<Common_LoadingUI>("Common_LoadingUI");
    registry.add<Common_Tips>("Common_Tips");
    // Stand-ins until the front door lands.
    for (const char* panel : {"Ca_CommonMenu", "Ca_ModelMenu", "Ca_StartMovie", "Ca_SetName", "Ca_Accept"}) {
        registerStandInPanel(registry, panel);
    }
}

}  // namespace lollan
