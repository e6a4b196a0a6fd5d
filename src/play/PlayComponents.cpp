#include "play/PlayComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "play/Ca_GameController.h"
#include "play/Ca_GameTheme.h"
#include "ui/StandInPanel.h"

namespace lollan {

void registerPlayComponents(ComponentRegistry& registry) {
    registry.add<Ca_GameController>("Ca_GameController");
    registry.add<Ca_GameTheme>("Ca_GameTheme");
    // Stand-ins until level play lands.
    for (const char* panel : {"Ca_Gaming", "Ca_GameStartMovie", "Ca_PauseSetting", "Ca_GameOverMovie"}) {
        registerStandInPanel(registry, panel);
    }
}

}  // namespace lollan
