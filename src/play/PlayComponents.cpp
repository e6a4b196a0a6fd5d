/*
 * Ties the type names written in scene files to the component classes of level play, so that
 * scenes can ask for them by name.
 */
#include "play/PlayComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "play/Ca_GameController.h"
#include "play/Ca_GameOverMovie.h"
#include "play/Ca_GameStartMovie.h"
#include "play/Ca_GameTheme.h"
#include "play/Ca_Gaming.h"
#include "play/Ca_PauseSetting.h"
#include "play/effects/Ca_GamingMovie.h"
#include "play/effects/FrameAnimation.h"
#include "play/effects/StarSound.h"

namespace lollan {

void registerPlayComponents(ComponentRegistry& registry) {
    // The string, not the C++ type, is the key a scene uses, so renaming a class here must leave
    // its string alone or existing scene files no longer match.
    registry.add<Ca_GameController>("Ca_GameController");
    registry.add<Ca_GameTheme>("Ca_GameTheme");
    registry.add<Ca_Gaming>("Ca_Gaming");
    registry.add<Ca_GameStartMovie>("Ca_GameStartMovie");
    registry.add<Ca_PauseSetting>("Ca_PauseSetting");
    registry.add<Ca_GameOverMovie>("Ca_GameOverMovie");
    registry.add<Ca_GamingMovie>("Ca_GamingMovie");
    registry.add<FrameParentAnimation>("FrameParentAnimation");
    registry.add<FrameAnimation>("FrameAnimation");
    registry.add<RoleCue>("RoleCue");
    registry.add<StarSound>("StarSound");
}

}  // namespace lollan
