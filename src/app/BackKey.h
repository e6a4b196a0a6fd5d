#pragma once
// BackKey: what the phone's Back key and the desktop's Escape do. They press the
// top-most panel's own back or close button (its handler, sound and save):
// - a popup closes, a settings page goes back to the settings, the store goes back
//   to where it was opened;
// - over a running level the pause button is pressed, and on the pause panel its
//   continue button;
// - on the main menu with nothing over it the quit panel opens, and on that panel
//   Back means Stay;
// - the intro clip is skipped as by its skip button;
// - an ad or a payment sheet closes only by its own buttons, and a panel without a
//   back or close button (the level result, the land unlock) ignores the key.
#include <string>

namespace lollan {

class InputRouter;
class Node;
class Scene;

class BackKey {
public:
    // What a press would do: the button's path from "Canvas", "quit panel", or ""
    // for nothing.
    static std::string target(Scene& scene);
    // Does it; false when the key does nothing here.
    static bool press(Scene& scene, InputRouter& input);

private:
    static Node* topPanel(Scene& scene);
    static Node* button(Node& panel);
};

}  // namespace lollan
