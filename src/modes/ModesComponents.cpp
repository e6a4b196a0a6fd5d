/*
 * Ties the names that scene files use to the component classes of the story, free, daily, lives,
 * settings and land unlock screens.
 */
#include "modes/ModesComponents.h"

#include "modes/daily/DailyPanel.h"
#include "modes/daily/DailyResultPanel.h"
#include "modes/daily/StatisticsPanel.h"
#include "modes/free/FreeModePanel.h"
#include "modes/free/LvMsg.h"
#include "modes/lives/LivesPanel.h"
#include "modes/settings/AboutPage.h"
#include "modes/settings/AccessibilityPanel.h"
#include "modes/settings/BackupPanel.h"
#include "modes/settings/FeedbackPage.h"
#include "modes/settings/PrivacyPage.h"
#include "modes/settings/RenamePage.h"
#include "modes/settings/SettingsPanel.h"
#include "modes/settings/SoundSwitches.h"
#include "modes/story/StoryMap.h"
#include "modes/unlock/LandUnlockPanel.h"
#include "platform/core/loader/ComponentRegistry.h"

namespace lollan {

// The strings are the link to the scene files, and they need not resemble the class:
// "Ca_Free1Panel" makes a FreeModePanel and "Ca_ConnectUs" a FeedbackPage. A class can be renamed
// freely here, but changing a string means changing the scenes that use it. A new panel of these
// modes needs its own line before a scene can name it.
void registerModesComponents(ComponentRegistry& registry) {
    registry.add<StoryMap>("Ca_StoryPanel");
    registry.add<FreeModePanel>("Ca_Free1Panel");
    registry.add<LvMsg>("LvMsg");
    registry.add<LivesPanel>("Ca_RecoverLife");
    registry.add<SettingsPanel>("Ca_Setting");
    registry.add<SoundSwitches>("Ca_Music");
    registry.add<RenamePage>("Ca_ChangeName");
    registry.add<FeedbackPage>("Ca_ConnectUs");
    registry.add<AboutPage>("Ca_AboutUs");
    registry.add<PrivacyPage>("Ca_PrivacyPolicy");
    registry.add<AccessibilityPanel>("Ca_Accessibility");
    registry.add<BackupPanel>("Ca_Backup");
    registry.add<LandUnlockPanel>("Ca_UnlockLandMovie");
    registry.add<DailyPanel>("Ca_DailyPuzzle");
    registry.add<DailyResultPanel>("Ca_DailyResult");
    registry.add<StatisticsPanel>("Ca_Statistics");
}

}  // namespace lollan
