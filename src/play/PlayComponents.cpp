/*
 * Ties the names used in scene files to the classes that implement level play, in one function
 * that fills the registry it is given.
 */
#include "play/PlayComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "play/FinerHints.h"
#include "play/FirstLevelCoach.h"
#include "play/GameTimers.h"
#include "play/LandTheme.h"
#include "play/LevelScreen.h"
#include "play/LevelStartOverlay.h"
#include "play/PausePanel.h"
#include "play/TimeOutPanel.h"
#include "play/effects/ComboPraise.h"
#include "play/effects/FrameAnimation.h"
#include "play/effects/StarSound.h"

namespace lollan {

void registerPlayComponents(ComponentRegistry& registry) {
    // The string is the key and often differs from the class name: "Ca_Gaming" gives a
    // LevelScreen. Renaming a class is harmless, but changing a string breaks the scene files that
    // use it.
    registry.add<GameTimers>("Ca_GameController");
    registry.add<LandTheme>("Ca_GameTheme");
    registry.add<LevelScreen>("Ca_Gaming");
    registry.add<FirstLevelCoach>("FirstLevelCoach");
    registry.add<FinerHints>("FinerHints");
    registry.add<LevelStartOverlay>("Ca_GameStartMovie");
    registry.add<PausePanel>("Ca_PauseSetting");
    registry.add<TimeOutPanel>("Ca_GameOverMovie");
    registry.add<ComboPraise>("Ca_GamingMovie");
    registry.add<FrameParentAnimation>("FrameParentAnimation");
    registry.add<FrameAnimation>("FrameAnimation");
    registry.add<RoleCue>("RoleCue");
    registry.add<StarSound>("StarSound");
}

}  // namespace lollan
