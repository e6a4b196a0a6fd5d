#include "modes/ModesComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "ui/StandInPanel.h"

namespace lollan {

void registerModesComponents(ComponentRegistry& registry) {
    // Stand-ins until the modes and settings panels land.
    for (const char* panel : {"Ca_StoryPanel", "Ca_Free1Panel", "Ca_UnlockLandMovie", "Ca_RecoverLife", "Ca_Setting",
                              "Ca_Music", "Ca_ChangeName", "Ca_ConnectUs", "Ca_AboutUs", "Ca_PrivacyPolicy"}) {
        registerStandInPanel(registry, panel);
    }
}

}  // namespace lollan
