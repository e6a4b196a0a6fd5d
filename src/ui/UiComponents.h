#pragma once
// The UI shell's component classes for scene files (the sound manager registers on its
// own, with its audio backend).
namespace lollan {

class ComponentRegistry;

// Ca_Tips, xinMovie, tips, Common_LoadingUI, Common_Tips, and the stand-ins of the
// front-door panels still to come: Ca_CommonMenu, Ca_ModelMenu, Ca_StartMovie,
// Ca_SetName, Ca_Accept.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace lollan
