#pragma once
// Level play's component classes for scene files.
namespace lollan {

class ComponentRegistry;

// GameTimers, LandTheme, the level screens LevelScreen, LevelStartOverlay,
// PausePanel and TimeOutPanel, and their effects ComboPraise,
// FrameParentAnimation, FrameAnimation, RoleCue and StarSound.
void registerPlayComponents(ComponentRegistry& registry);

}  // namespace lollan
