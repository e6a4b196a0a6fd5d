/*
 * Keeps at most one voice per component by stopping the old one before each start. The stored id,
 * 0 when there is none, decides whether stop(), isPlaying() and setVolume() reach the backend at
 * all.
 */
#include "platform/services/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/scene/SceneContext.h"

namespace lollan {

// Calls through the backend pointer while an id is held, so the backend must outlive this source.
AudioSource::~AudioSource() { stop(); }

void AudioSource::setBackend(AudioBackend* backend) {
    if (backend == backend_) return;
    // Must come before the pointer changes, because the id belongs to the backend that issued it.
    stop();
    backend_ = backend;
}

void AudioSource::play(double delaySeconds) {
    stop();
    if (!backend_) {
        logOf(*this).warning("audio: no backend for " + (label.empty() ? clip : label));
        return;
    }
    AudioRequest request;
    request.clip = clip;
    request.label = label;
    request.kind = kind;
    request.loop = loop;
    request.volume = std::clamp(volume, 0.0f, 1.0f);
    request.delaySeconds = delaySeconds;
    voice_.id = backend_->play(request);
}

void AudioSource::stop() {
    if (voice_.id != 0 && backend_) backend_->stop(voice_.id);
    voice_.id = 0;
}

bool AudioSource::isPlaying() const { return voice_.id != 0 && backend_ && backend_->isPlaying(voice_.id); }

void AudioSource::setVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (voice_.id != 0 && backend_) backend_->setVolume(voice_.id, volume);
}

}  // namespace lollan
