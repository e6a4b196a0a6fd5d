#pragma once
// The UI shell's component classes for scene files (the sound manager registers on its
// own, with its audio backend).
namespace lollan {

class ComponentRegistry;

// Toast, HeartBurst, tips, and the front door:
// IntroPanel, ConsentPanel, NameEntry, MainMenu, ModeMenu.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace lollan
