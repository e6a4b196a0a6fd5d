#pragma once
// What the layers below the panels may ask of the game's sound: play an effect by
// its id. The sound manager (src/ui) is the one the game runs on.
#include <string>

namespace lollan {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Plays the sound `id` once; `isStopOther` first stops the other effects.
    virtual void PlaySound(const std::string& id, bool isStopOther) = 0;
};

}  // namespace lollan
