/*
 * Ties one clip's settings to at most one voice on a backend. play() turns the settings into a
 * request and keeps the returned id, which stop(), isPlaying() and setVolume() then use; an id of
 * 0 means there is nothing to act on.
 */
#include "platform/services/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace lollan {

// voice_ is left at 0: with a shared id, stopping or destroying the copy would silence the
// original.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentBase<AudioSource>(other),
      clip(other.clip),
      label(other.label),
      kind(other.kind),
      loop(other.loop),
      volume(other.volume),
      backend_(other.backend_) {}

// A source that still holds a voice calls its backend here, so the backend must outlive it.
AudioSource::~AudioSource() { stop(); }

void AudioSource::setBackend(AudioBackend* backend) {
    if (backend == backend_) return;
    // The id means something only to the old backend, so it is stopped there before the switch.
    stop();
    backend_ = backend;
}

void AudioSource::play(double delaySeconds) {
    stop();
    if (!backend_) {
        Log::warning("audio: no backend for " + (label.empty() ? clip : label));
        return;
    }
    AudioRequest request;
    request.clip = clip;
    request.label = label;
    request.kind = kind;
    request.loop = loop;
    request.volume = std::clamp(volume, 0.0f, 1.0f);
    request.delaySeconds = delaySeconds;
    voice_ = backend_->play(request);
}

void AudioSource::stop() {
    if (voice_ != 0 && backend_) backend_->stop(voice_);
    // A clip that runs out by itself leaves its id here, which is why isPlaying() also asks the
    // backend.
    voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ != 0 && backend_ && backend_->isPlaying(voice_); }

void AudioSource::setVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (voice_ != 0 && backend_) backend_->setVolume(voice_, volume);
}

}  // namespace lollan
