#include "modes/ModesComponents.h"

#include "modes/free/Ca_Free1Panel.h"
#include "modes/free/LvMsg.h"
#include "modes/lives/Ca_RecoverLife.h"
#include "modes/settings/Ca_AboutUs.h"
#include "modes/settings/Ca_ChangeName.h"
#include "modes/settings/Ca_ConnectUs.h"
#include "modes/settings/Ca_Music.h"
#include "modes/settings/Ca_PrivacyPolicy.h"
#include "modes/settings/Ca_Setting.h"
#include "modes/story/Ca_StoryPanel.h"
#include "modes/unlock/Ca_UnlockLandMovie.h"
#include "platform/core/loader/ComponentRegistry.h"

namespace lollan {

void registerModesComponents(ComponentRegistry& registry) {
    registry.add<Ca_StoryPanel>("Ca_StoryPanel");
    registry.add<Ca_Free1Panel>("Ca_Free1Panel");
    registry.add<LvMsg>("LvMsg");
    registry.add<Ca_RecoverLife>("Ca_RecoverLife");
    registry.add<Ca_Setting>("Ca_Setting");
    registry.add<Ca_Music>("Ca_Music");
    registry.add<Ca_ChangeName>("Ca_ChangeName");
    registry.add<Ca_ConnectUs>("Ca_ConnectUs");
    registry.add<Ca_AboutUs>("Ca_AboutUs");
    registry.add<Ca_PrivacyPolicy>("Ca_PrivacyPolicy");
    registry.add<Ca_UnlockLandMovie>("Ca_UnlockLandMovie");
}

}  // namespace lollan
