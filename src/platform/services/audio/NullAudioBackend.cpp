/*
 * Simulates playback with a map of voices and no sound. A voice exists in the map exactly as long
 * as it counts as playing, so stopping, finishing and running out all erase it. update() moves
 * time forward, using up a voice's start delay before its position and asking clipLength() when it
 * should end.
 */
#include "platform/services/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/services/audio/ClipLength.h"

namespace lollan {

NullAudioBackend::NullAudioBackend(double defaultClipSeconds) : defaultClipSeconds_(defaultClipSeconds) {}

NullAudioBackend::NullAudioBackend(AssetSource assets, double defaultClipSeconds)
    : defaultClipSeconds_(defaultClipSeconds), assets_(std::move(assets)) {}

void NullAudioBackend::setClipLength(const std::string& clip, double seconds) { clipSeconds_[clip] = seconds; }

double NullAudioBackend::clipLength(const std::string& clip) {
    auto it = clipSeconds_.find(clip);
    if (it != clipSeconds_.end()) return it->second;
    if (assets_.empty()) return defaultClipSeconds_;
    double seconds = clipLengthSeconds(assets_.root() / clip, assets_).value_or(defaultClipSeconds_);
    // The fallback length is remembered too, so an unreadable file is tried once rather than every
    // frame. setClipLength() writes to the same map and so overrides what was read.
    clipSeconds_.emplace(clip, seconds);
    return seconds;
}

AudioVoiceId NullAudioBackend::startVoice(const AudioRequest& request) {
    // Ids only rise from 1, which keeps 0 free for "no voice" and makes map order the start order.
    AudioVoiceId id = nextId_++;
    Voice v;
    v.request = request;
    v.request.volume = std::clamp(request.volume, 0.0f, 1.0f);
    v.delayLeft = std::max(0.0, request.delaySeconds);
    voices_.emplace(id, std::move(v));
    return id;
}

void NullAudioBackend::finish(AudioVoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::stop(AudioVoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::stopAll() { voices_.clear(); }

bool NullAudioBackend::isPlaying(AudioVoiceId voice) const { return voices_.count(voice) != 0; }

void NullAudioBackend::setVolume(AudioVoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.request.volume = std::clamp(volume, 0.0f, 1.0f);
}

std::vector<AudioVoiceId> NullAudioBackend::playingVoices() const {
    std::vector<AudioVoiceId> out;
    out.reserve(voices_.size());
    for (const auto& [id, v] : voices_) out.push_back(id);
    return out;
}

const NullAudioBackend::Voice* NullAudioBackend::voice(AudioVoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::update(double deltaSeconds) {
    if (paused_ || deltaSeconds <= 0.0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        double dt = deltaSeconds;
        if (v.delayLeft > 0.0) {
            double used = std::min(v.delayLeft, dt);
            v.delayLeft -= used;
            // Only the time left after the delay counts as sound: with 0.5 s of delay and a 0.75 s
            // frame, the position gains 0.25 s.
            dt -= used;
        }
        v.position += dt;
        double length = clipLength(v.request.clip);
        if (v.request.loop) {
            // Carries the overshoot into the next round, so 2.5 s into a 2 s loop becomes 0.5 s. A
            // zero length is skipped because fmod would give NaN.
            if (length > 0.0) v.position = std::fmod(v.position, length);
            // The delay test keeps a zero-length clip alive until its delay is over.
            ++it;
        } else if (v.delayLeft <= 0.0 && v.position >= length) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lollan
