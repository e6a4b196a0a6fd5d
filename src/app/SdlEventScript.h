#pragma once
// SdlEventScript: the script command {"sdl": {...}} as a real SDL event, built for the
// game's window and pushed into SDL's queue, so the window's event pump, the renderer's
// coordinate mapping and the backend see it as they see a player's:
//   {"sdl":{"event":"mouse_down","at":[x,y]}}   mouse_down, mouse_move, mouse_up
//   {"sdl":{"event":"finger_down","finger":1,"letter":"C"}}   finger_down/_move/_up
//   {"sdl":{"event":"key","key":"escape"}}      a key pressed and released
//   {"sdl":{"event":"window","what":"minimized"}}   minimized, restored, hidden, shown,
//                                                    focus_lost, focus_gained
// A point is "at" in screen space (720 x 1280, y up), or "letter": the centre of the
// first wheel letter showing that letter, or "node": the centre of a node by path.
#include <vector>

#include <nlohmann/json.hpp>

union SDL_Event;
struct SDL_Window;

namespace lollan {

class Scene;

class SdlEventScript {
public:
    // The events of one command (a key is two); throws AutomationError on a bad request.
    static std::vector<SDL_Event> events(const nlohmann::json& request, SDL_Window* window, Scene& scene);
};

}  // namespace lollan
