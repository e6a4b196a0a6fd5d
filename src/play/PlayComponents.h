#pragma once
// Level play's component classes for scene files.
namespace lollan {

class ComponentRegistry;

// Ca_GameController, Ca_GameTheme, the level screens Ca_Gaming, Ca_GameStartMovie,
// Ca_PauseSetting and Ca_GameOverMovie, and their effects Ca_GamingMovie,
// FrameParentAnimation, FrameAnimation, RoleCue and StarSound.
void registerPlayComponents(ComponentRegistry& registry);

}  // namespace lollan
