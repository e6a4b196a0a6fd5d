#pragma once
// The headless engine: one scene and the services that run on game time.
//
// step(dt) runs one frame in this fixed order (in the background game time stands
// still: steps 1 to 6 see no time pass):
//   1. the game clock advances by dt;
//   2. the main-thread dispatcher runs what other threads posted;
//   3. named timers tick;
//   4. timed sequences advance;
//   5. value animations (tweens) advance;
//   6. every active component's per-frame step, then layout;
//   7. the input's "pressed this frame" mark is cleared.
// Steps 2 to 5 run inside one scene traversal, so their callbacks may hide, show or
// destroy nodes freely. Input is delivered by the backend (through input()) before
// step() is called for the frame, so a tap's handlers see the frame's state first.
//
// The app wires what the engine does not own (clock, random, storage) into the scene
// context with setServices(); tests build an Engine and step it without any backend.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/anim/TweenRunner.h"
#include "platform/core/input/InputRouter.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/time/GameClock.h"
#include "platform/core/time/Sequencer.h"
#include "platform/core/time/TimerService.h"

namespace lollan {

class Clock;
class Random;
class Preferences;
class SaveFileManager;
class SceneLoader;
class TextMeasurer;
class SpriteLookup;

// Implemented by components that want the app's background / foreground notice:
// paused is true when the app goes to the background (minimised or hidden),
// false when it comes back. Only active components are told.
class IApplicationPauseHandler {
public:
    virtual ~IApplicationPauseHandler() = default;
    virtual void onApplicationPause(bool paused) = 0;
};

class Engine {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    explicit Engine(Vec2 screenSize = Scene::kDefaultScreenSize);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return scene_; }
    const GameClock& gameClock() const { return clock_; }
    TimerService& timers() { return timers_; }
    Sequencer& sequences() { return sequences_; }
    TweenRunner& tweens() { return tweens_; }
    MainThreadDispatcher& dispatcher() { return dispatcher_; }
    InputRouter& input() { return input_; }

    struct Services {
        const Clock* clock = nullptr;
        Random* random = nullptr;
        Preferences* prefs = nullptr;
        SaveFileManager* saves = nullptr;
        SceneLoader* loader = nullptr;
        const TextMeasurer* textMeasurer = nullptr;
        const SpriteLookup* sprites = nullptr;
    };
    // Any may be null; call before the first scene is added.
    void setServices(const Services& services);

    // One frame of dt seconds of game time (order above).
    void step(double dt);

    // Listeners run after every step with the frame's dt (the fake local clock
    // running on with game time, audio start delays).
    void addFrameListener(std::function<void(double)> listener);

    // Replaces every root of the scene by `roots` (the old ones are hidden first,
    // then destroyed; the new ones show in order).
    void replaceRoots(std::vector<std::unique_ptr<Node>> roots);

    // Tells every active IApplicationPauseHandler, in tree order. Repeating the
    // current state does nothing, so a minimise that also loses focus is one notice.
    void setBackground(bool background);
    bool inBackground() const { return background_; }
    void addBackgroundListener(std::function<void(bool)> listener);

private:
    Scene scene_;
    GameClock clock_;
    TimerService timers_;
    Sequencer sequences_;
    TweenRunner tweens_;
    MainThreadDispatcher dispatcher_;
    InputRouter input_;
    std::vector<std::function<void(double)>> frameListeners_;
    std::vector<std::function<void(bool)>> backgroundListeners_;
    bool background_ = false;
};

}  // namespace lollan
