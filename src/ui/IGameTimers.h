#pragma once
// What the panels of this layer ask of the game timers (GameTimers, which lives
// higher up, in src/play). A panel holds it as a scene reference:
//     s.readComponent<IGameTimers>("gameController", gameTimers);
// and the loader finds the component on that node that implements it.
namespace lollan {

class IGameTimers {
public:
    virtual ~IGameTimers() = default;
    // Starts the spin-wheel cooldown at `leftTime` seconds (600 for 0 or less).
    virtual void startWheel(int leftTime) = 0;
};

}  // namespace lollan
