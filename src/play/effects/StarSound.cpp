/*
 * Turns named animation events into the three star sounds, all played through one helper that
 * stays silent when there is no sound manager.
 */
#include "play/effects/StarSound.h"

#include "ui/SoundManager.h"

namespace lollan {
namespace {

void play(const Component& from, const char* id) {
    if (SoundManager* sound = soundOf(from)) sound->PlaySound(id, false);
}

}  // namespace

void StarSound::playStar1Sound() { play(*this, "star1"); }
void StarSound::playStar2Sound() { play(*this, "star2"); }
void StarSound::playStar3Sound() { play(*this, "star3"); }

// The names must match the events in the layout letter for letter; others are ignored.
void StarSound::onAnimationEvent(const std::string& name) {
    if (name == "playStar1Sound") playStar1Sound();
    else if (name == "playStar2Sound") playStar2Sound();
    else if (name == "playStar3Sound") playStar3Sound();
}

}  // namespace lollan
