#pragma once
// The engine services a component may reach through Scene::context(). Non-owning;
// the app (or a test) wires them, and any may be null when a test does not need it.
namespace lollan {

class TimerService;
class Sequencer;
class TweenRunner;
class MainThreadDispatcher;
class Clock;
class Random;
class Preferences;
class SaveFileManager;
class InputRouter;
class SceneLoader;
class TextMeasurer;
class SpriteLookup;
class Log;
class Component;
// The game's own, opaque here: the engine only carries them to the components.
class Session;
class GameServices;

struct SceneContext {
    // Where the scene's components log; null: the log of the layers not yet handed one.
    Log* log = nullptr;
    TimerService* timers = nullptr;
    Sequencer* sequences = nullptr;
    TweenRunner* tweens = nullptr;
    MainThreadDispatcher* dispatcher = nullptr;
    const Clock* clock = nullptr;
    Random* random = nullptr;
    Preferences* prefs = nullptr;
    SaveFileManager* saves = nullptr;
    InputRouter* input = nullptr;
    SceneLoader* loader = nullptr;
    // Font metrics for text preferred sizes; null means the headless estimate.
    const TextMeasurer* textMeasurer = nullptr;
    // Which sprites exist; null means every one asked for does.
    const SpriteLookup* sprites = nullptr;
    // The player's text size (1 = as laid out): the text fitter grows every text's font
    // size by it, as far as its box allows.
    float textScale = 1.0f;
    // The game state and game services of the run.
    Session* session = nullptr;
    GameServices* services = nullptr;
};

// The log of the scene `component` is in.
Log& logOf(const Component& component);

}  // namespace lollan
