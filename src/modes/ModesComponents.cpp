#include "modes/ModesComponents.h"

#include "modes/settings/Ca_AboutUs.h"
#include "modes/settings/Ca_ChangeName.h"
#include "modes/settings/Ca_ConnectUs.h"
#include "modes/settings/Ca_Music.h"
#include "modes/settings/Ca_PrivacyPolicy.h"
#include "modes/settings/Ca_Setting.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "ui/StandInPanel.h"

namespace lollan {

void registerModesComponents(ComponentRegistry& registry) {
    registry.add<Ca_Setting>("Ca_Setting");
    registry.add<Ca_Music>("Ca_Music");
    registry.add<Ca_ChangeName>("Ca_ChangeName");
    registry.add<Ca_ConnectUs>("Ca_ConnectUs");
    registry.add<Ca_AboutUs>("Ca_AboutUs");
    registry.add<Ca_PrivacyPolicy>("Ca_PrivacyPolicy");
    // Stand-ins until the story, free mode, land unlock and lives panels land.
    for (const char* panel : {"Ca_StoryPanel", "Ca_Free1Panel", "Ca_UnlockLandMovie", "Ca_RecoverLife"}) {
        registerStandInPanel(registry, panel);
    }
}

}  // namespace lollan
