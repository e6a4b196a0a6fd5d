#pragma once
// Level play's component classes for scene files.
namespace lollan {

class ComponentRegistry;

// Ca_GameController, Ca_GameTheme, and the stand-ins of the level screens still to
// come: Ca_Gaming, Ca_GameStartMovie, Ca_PauseSetting, Ca_GameOverMovie.
void registerPlayComponents(ComponentRegistry& registry);

}  // namespace lollan
