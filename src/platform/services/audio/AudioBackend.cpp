/*
 * Puts a bounded record of requests around each backend's startVoice(): play() starts the voice
 * and then logs it, started() copies the log, and takeStarted() hands it over and empties it.
 */
#include "platform/services/audio/AudioBackend.h"

#include <utility>

namespace lollan {

const char* audioKindName(AudioKind kind) { return kind == AudioKind::Music ? "music" : "effect"; }

AudioVoiceId AudioBackend::play(const AudioRequest& request) {
    AudioVoiceId voice = startVoice(request);
    // Makes room before the append, so the oldest start goes once 4096 are held.
    if (history_.size() == kStartHistory) history_.pop_front();
    history_.push_back(AudioStartRecord{voice, request});
    return voice;
}

std::vector<AudioStartRecord> AudioBackend::started() const { return {history_.begin(), history_.end()}; }

std::vector<AudioStartRecord> AudioBackend::takeStarted() {
    std::vector<AudioStartRecord> out(std::make_move_iterator(history_.begin()),
                                      std::make_move_iterator(history_.end()));
    history_.clear();
    return out;
}

}  // namespace lollan
