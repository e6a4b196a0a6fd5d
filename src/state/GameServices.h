#pragma once
// What the game runs on for one run: the sound, the network, the puzzle in play,
// the date and time, the random source, the device and the stores. The app (or a
// test) owns one and reaches it through SceneContext::services; nothing in it is
// shared between runs. Pointers are non-owning and may be null when a run (a test)
// has no such service.
#include "platform/core/Random.h"
#include "state/SaveDataManager.h"

namespace lollan {

class BackupCloud;
class Clipboard;
class Clock;
class Component;
class Device;
class PuzzleController;
class NetworkManager;
class PlayerBackup;
class Preferences;
class SoundPlayer;
class Speech;

class GameServices {
public:
    GameServices() = default;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The sound manager once its scene has made it (ui's soundOf gives it whole).
    SoundPlayer* sound = nullptr;
    NetworkManager* network = nullptr;
    // The player's backups: this device's side, and the game server's (null until
    // the app has made them; the server's is null in runs without a network).
    PlayerBackup* backup = nullptr;
    BackupCloud* backupCloud = nullptr;
    // The system clipboard (null in runs without one).
    Clipboard* clipboard = nullptr;
    // The puzzle screen's controller, once its scene has started it.
    PuzzleController* puzzle = nullptr;
    // The read-aloud voice (platform/services/speech); null: nothing is said.
    Speech* speech = nullptr;

    // The attached clock, or the system clock when none is.
    const Clock& clock() const;
    Preferences* preferences() const { return prefs_; }
    Device* device() const { return device_; }
    // The attached source, or one of this run's own seeded from the system.
    Random& random() { return random_ ? *random_ : ownRandom_; }
    // The save store ("SaveData" in the preferences).
    SaveDataManager& saves() { return saves_; }

    // Empties the save store in memory and binds it to `preferences`; both must
    // outlive the run (or the next attach()).
    void attach(Preferences& preferences, const Clock& clock);
    // Unbinds storage, clock, device and random source.
    void detach();
    void attachDevice(Device* device) { device_ = device; }
    void attachRandom(Random* random) { random_ = random; }

private:
    const Clock* clock_ = nullptr;
    Preferences* prefs_ = nullptr;
    Device* device_ = nullptr;
    Random* random_ = nullptr;
    Random ownRandom_ = Random::fromEntropy();
    SaveDataManager saves_;
};

// The services of the scene `component` is in, or null when it is in none or its
// scene has no services; the three below are null then too.
GameServices* findServices(const Component& component);
SoundPlayer* soundPlayerOf(const Component& component);
NetworkManager* networkOf(const Component& component);
PuzzleController* puzzleOf(const Component& component);
// The clock of those services, or the system clock when there are none.
const Clock& clockOf(const Component& component);

}  // namespace lollan
