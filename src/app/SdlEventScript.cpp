/*
 * Turns one script request into the SDL events that the matching player's action would queue. The
 * "event" text picks the kind; for pointer kinds the target is resolved to a point in y-up screen
 * space, then converted to the units that kind of SDL event carries. The events are handed back
 * for the caller to push, except for a resize, which acts on the window directly. Nothing is
 * remembered between calls, so a press, its moves and its release are separate requests that the
 * script must send in that order.
 */
#include "app/SdlEventScript.h"

#include <SDL.h>

#include <string>

#include "platform/core/Automation.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/wheel/LetterUI.h"
#include "puzzle/wheel/LetterWheel.h"

namespace lollan {
namespace {

std::string textOf(const nlohmann::json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_string()) throw AutomationError(std::string("sdl needs \"") + key + "\" text");
    return it->get<std::string>();
}

LetterWheel* wheelOf(Scene& scene) {
    for (Node* root : scene.roots()) {
        if (auto* w = root->getComponentInChildren<LetterWheel>()) return w;
    }
    return nullptr;
}

// The point the request names, in screen space.
Vec2 pointOf(const nlohmann::json& request, Scene& scene) {
    // The keys are tried in a fixed order: a request with both "at" and "letter" uses "at" and
    // does not look at the letter.
    if (auto it = request.find("at"); it != request.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            throw AutomationError("sdl \"at\" needs [x, y]");
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    if (request.contains("letter")) {
        const std::string letter = textOf(request, "letter");
        LetterWheel* wheel = wheelOf(scene);
        if (!wheel) throw AutomationError("no letter wheel");
        // The whole text must match, case included. With two C's on the wheel the earlier one in
        // letterUIs is hit; the other needs "at" or "node".
        for (const LetterUI* l : wheel->letterUIs) {
            if (l->letterText && l->letterText->text() == letter)
                return wheel->localToScreen(LetterWheel::letterPosition(*l));
        }
        throw AutomationError("no letter \"" + letter + "\" on the wheel");
    }
    if (request.contains("node")) {
        const std::string path = textOf(request, "node");
        Node* n = scene.findPath(path);
        if (!n) throw AutomationError("no node \"" + path + "\"");
        return n->localToScreen(n->localRect().center());
    }
    throw AutomationError("sdl needs \"at\", \"letter\" or \"node\"");
}

// SDL counts y from the top, so on a 1280-high screen y = 200 becomes logical 1080. Without a
// renderer there is no mapping, and the logical point, cut to whole pixels, is used as it is.
SDL_Event mouse(Uint32 type, Vec2 screen, SDL_Window* window, Scene& scene) {
    // Window pixels, which the renderer maps back to its logical 720 x 1280 on the way in.
    const float logicalX = screen.x, logicalY = scene.screenSize().y - screen.y;
    int wx = int(logicalX), wy = int(logicalY);
    if (SDL_Renderer* r = SDL_GetRenderer(window)) SDL_RenderLogicalToWindow(r, logicalX, logicalY, &wx, &wy);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = wx;
        e.motion.y = wy;
        // A move is reported with the left button held, as in a drag; a hover with no button down
        // cannot be made here.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = wx;
        e.button.y = wy;
    }
    return e;
}

SDL_Event finger(Uint32 type, const nlohmann::json& request, SDL_Window* window, Scene& scene) {
    const Vec2 screen = pointOf(request, scene);
    const Vec2 size = scene.screenSize();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    // Two touches at once need different "finger" numbers, and each must keep its number from down
    // to up; without one the finger is 1.
    e.tfinger.fingerId = request.value("finger", 1);
    e.tfinger.windowID = SDL_GetWindowID(window);
    // SDL fingers carry fractions from 0 to 1 instead of pixels: [180, 320] on 720 x 1280 gives x
    // = 0.25 and, flipped, y = 960 / 1280 = 0.75.
    e.tfinger.x = screen.x / size.x;
    e.tfinger.y = (size.y - screen.y) / size.y;
    e.tfinger.pressure = 1.0f;
    return e;
}

Uint8 windowEvent(const std::string& what) {
    static const std::pair<const char*, Uint8> names[] = {
        {"minimized", SDL_WINDOWEVENT_MINIMIZED},   {"restored", SDL_WINDOWEVENT_RESTORED},
        {"hidden", SDL_WINDOWEVENT_HIDDEN},         {"shown", SDL_WINDOWEVENT_SHOWN},
        {"focus_lost", SDL_WINDOWEVENT_FOCUS_LOST}, {"focus_gained", SDL_WINDOWEVENT_FOCUS_GAINED},
    };
    for (const auto& [name, code] : names) {
        if (what == name) return code;
    }
    throw AutomationError("unknown window event \"" + what + "\"");
}

}  // namespace

std::vector<SDL_Event> SdlEventScript::events(const nlohmann::json& request, SDL_Window* window, Scene& scene) {
    const std::string kind = textOf(request, "event");
    if (kind == "mouse_down") return {mouse(SDL_MOUSEBUTTONDOWN, pointOf(request, scene), window, scene)};
    if (kind == "mouse_move") return {mouse(SDL_MOUSEMOTION, pointOf(request, scene), window, scene)};
    if (kind == "mouse_up") return {mouse(SDL_MOUSEBUTTONUP, pointOf(request, scene), window, scene)};
    if (kind == "finger_down") return {finger(SDL_FINGERDOWN, request, window, scene)};
    if (kind == "finger_move") return {finger(SDL_FINGERMOTION, request, window, scene)};
    if (kind == "finger_up") return {finger(SDL_FINGERUP, request, window, scene)};
    if (kind == "key") {
        std::string name = textOf(request, "key");
        // SDL's own key names have spaces: "ac_back" is looked up as "ac back", which SDL matches
        // without regard to case.
        for (char& c : name) c = c == '_' ? ' ' : c;
        const SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
        if (sym == SDLK_UNKNOWN) throw AutomationError("unknown key \"" + name + "\"");
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.windowID = SDL_GetWindowID(window);
        down.key.state = SDL_PRESSED;
        down.key.keysym.sym = sym;
        down.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        return {down, up};
    }
    if (kind == "resize") {
        // The window itself changes (a phone turned, a window dragged); SDL reports it.
        const auto it = request.find("size");
        // The checks run left to right, so the sizes are read as int only once both are known to
        // be whole numbers: [540, 1170] passes, [540.5, 1170] and [63, 800] do not.
        if (it == request.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() ||
            !(*it)[1].is_number_integer() || (*it)[0].get<int>() < 64 || (*it)[1].get<int>() < 64)
            throw AutomationError("sdl resize needs \"size\": [width, height] in pixels, from 64");
        SDL_SetWindowSize(window, (*it)[0].get<int>(), (*it)[1].get<int>());
        return {};
    }
    if (kind == "window") {
        // Only the notice is built; the real window is not minimized, hidden or refocused by it.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window);
        e.window.event = windowEvent(textOf(request, "what"));
        return {e};
    }
    throw AutomationError("unknown sdl event \"" + kind + "\"");
}

}  // namespace lollan
