/*
 * Feeds hand-built SDL events to an SdlEvents translator and checks the calls it makes on a
 * listener. Recorder turns each call into a short string, and the tests compare the whole list, so
 * a missing, extra or reordered call fails as surely as a wrong one. A translator carries state
 * from one event to the next, such as the finger in play, whether the app is in the background and
 * whether text input is on. Each test therefore starts with a fresh translator and sends its
 * events in a meaningful order.
 */
#include "platform/sdl/SdlEvents.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace lollan {
namespace {

struct Recorder : SdlEventListener {
    std::vector<std::string> seen;
    void onQuit() override { seen.push_back("quit"); }
    void onPointerDown(Vec2 p, int id) override { seen.push_back(fmt("down", p, id)); }
    void onPointerMove(Vec2 p, int id) override { seen.push_back(fmt("move", p, id)); }
    void onPointerUp(Vec2 p, int id) override { seen.push_back(fmt("up", p, id)); }
    void onTextInput(const std::string& t) override { seen.push_back("text " + t); }
    void onBackspace() override { seen.push_back("backspace"); }
    void onSubmit() override { seen.push_back("submit"); }
    void onKeyUp(const std::string& k) override { seen.push_back("key " + k); }
    void onBackground(bool b) override { seen.push_back(b ? "background" : "foreground"); }
    void onWillEnterBackground() override { seen.push_back("store now"); }
    void onTerminating() override { seen.push_back("ended"); }
    void onLowMemory() override { seen.push_back("low memory"); }
    static std::string fmt(const char* what, Vec2 p, int id) {
        // Coordinates are cut to whole numbers, so the inputs whose positions get recorded are
        // chosen to land on exact pixels.
        return std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " #" +
               std::to_string(id);
    }
};

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    // Zeroing the event first leaves every field a test does not set at a known value.
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(SdlEvents, PointersArriveInScreenSpaceWithYUp) {
    SdlEvents events({720, 1280});
    Recorder r;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 0;  // the top row
    events.handle(e, r);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.y = 1280;
    events.handle(e, r);
    // Mouse events SDL makes up from touches are dropped: the finger event counts once.
    e.type = SDL_MOUSEBUTTONDOWN;
    // Type, button and position would make a valid press; only the touch mouse id marks it as a
    // duplicate.
    e.button.which = SDL_TOUCH_MOUSEID;
    events.handle(e, r);
    SDL_Event f{};
    // Finger positions are fractions of the window with y down: x is 0.5 * 720 = 360 and y is 1280
    // - 0.25 * 1280 = 960. Finger 3 is still reported as pointer 0.
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 3;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    events.handle(f, r);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"down 100,1280 #0", "up 100,0 #0", "down 360,960 #0"}));
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event f{};
    f.type = type;
    f.tfinger.fingerId = id;
    f.tfinger.x = x;
    f.tfinger.y = y;
    return f;
}

TEST(SdlEvents, OneFingerPlaysAtATimeAndLeavingTheWindowEndsItsSwipe) {
    SdlEvents events({720, 1280});
    Recorder r;
    for (const SDL_Event& e : {
             finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
             finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),  // a second finger mid-swipe
             finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
             finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
             finger(SDL_FINGERUP, 8, 0.2f, 0.2f),
             finger(SDL_FINGERMOTION, 7, -0.1f, 0.5f),  // off the left edge
             finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
             finger(SDL_FINGERUP, 7, 0.25f, 0.5f),
             finger(SDL_FINGERDOWN, 8, 0.75f, 0.25f),  // the next touch plays again
             finger(SDL_FINGERUP, 8, 0.75f, 0.25f),
         }) {
        events.handle(e, r);
    }
    // Finger 8 leaves no trace while finger 7 is down. At x = -0.1 the swipe ends with an "up"
    // held to the edge at x = 0, and finger 7's later motion and lift are ignored, so the listener
    // gets one "up" per "down".
    EXPECT_EQ(r.seen, (std::vector<std::string>{"down 360,640 #0", "move 180,640 #0", "up 0,640 #0", "down 540,960 #0",
                                                "up 540,960 #0"}));
}

TEST(SdlEvents, MinimisingOrHidingIsTheBackgroundAndFocusAloneIsNot) {
    SdlEvents events({720, 1280});
    Recorder r;
    // Alt-tab away and back: the player never left.
    for (Uint8 w : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) events.handle(window(w), r);
    EXPECT_TRUE(r.seen.empty());
    for (Uint8 w :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED,
          SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MOVED}) {
        events.handle(window(w), r);
    }
    // Only changes of state are told: minimising an already hidden window adds no second
    // "background", and the focus and move events add nothing.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
}

TEST(SdlEvents, APhonesLifecycleStoresAtEveryTripToTheBackground) {
    SdlEvents events({720, 1280});
    Recorder r;
    auto app = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        events.handle(e, r);
    };
    // A phone takes the focus first (a call's screen), then sends the app away: the focus
    // loss already said "background", but only the second says the OS may end it.
    events.handle(window(SDL_WINDOWEVENT_FOCUS_LOST), r);
    app(SDL_APP_WILLENTERBACKGROUND);
    app(SDL_APP_DIDENTERFOREGROUND);
    events.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED), r);
    // No focus loss precedes this second trip, so "background" and then "store now" both come from
    // this one event.
    app(SDL_APP_WILLENTERBACKGROUND);
    app(SDL_APP_LOWMEMORY);
    app(SDL_APP_TERMINATING);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"background", "store now", "foreground", "background", "store now",
                                                "low memory", "ended"}));
}

TEST(SdlEvents, KeysAreShortcutsUnlessTypingIntoAField) {
    SdlEvents events({720, 1280});
    Recorder r;
    SDL_Event k{};
    k.type = SDL_KEYUP;
    k.key.keysym.sym = SDLK_q;
    events.handle(k, r);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "q");
    events.handle(t, r);  // no field focused: no text
    // From here the same two events swap roles: the key release is swallowed and the text gets
    // through.
    events.setTextInput(true);
    events.handle(k, r);  // typing q into a field takes no screenshot
    events.handle(t, r);
    SDL_Event b{};
    // Backspace and return act on the press, whereas shortcut keys are reported on release.
    b.type = SDL_KEYDOWN;
    b.key.keysym.sym = SDLK_BACKSPACE;
    events.handle(b, r);
    b.key.keysym.sym = SDLK_RETURN;
    events.handle(b, r);
    events.setTextInput(false);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"key q", "text q", "backspace", "submit"}));
}

}  // namespace
}  // namespace lollan
