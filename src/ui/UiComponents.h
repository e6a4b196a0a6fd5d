#pragma once
// The UI shell's component classes for scene files (the sound manager registers on its
// own, with its audio backend).
namespace lollan {

class ComponentRegistry;

// Ca_Tips, xinMovie, tips, and the front door:
// Ca_StartMovie, Ca_Accept, Ca_SetName, Ca_CommonMenu, Ca_ModelMenu.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace lollan
