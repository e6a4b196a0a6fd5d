#pragma once
// A component that sounds one clip through the audio backend, the engine's
// audio source. It plays from the clip's start; hiding or destroying its node
// stops it, like any other sound on a node that leaves the screen.
#include <string>

#include "platform/core/scene/Component.h"
#include "platform/core/scene/NotCopied.h"
#include "platform/services/audio/AudioBackend.h"

namespace lollan {

class AudioSource : public ComponentBase<AudioSource> {
public:
    explicit AudioSource(AudioBackend* backend = nullptr) : backend_(backend) {}
    // Copies the settings; the copy is silent until played.
    AudioSource(const AudioSource& other) = default;
    ~AudioSource() override;

    AudioBackend* backend() const { return backend_; }
    // Stops what plays on the old backend first.
    void setBackend(AudioBackend* backend);

    std::string clip;   // path below the asset folder
    std::string label;  // name in logs and dumps
    AudioKind kind = AudioKind::Effect;
    bool loop = false;
    float volume = 1.0f;

    // Starts the clip from the beginning, after `delaySeconds` of game time
    // when positive; whatever this source played before is stopped.
    void play(double delaySeconds = 0.0);
    void stop();
    bool isPlaying() const;
    void setVolume(float value);
    AudioVoiceId voice() const { return voice_.id; }

    void onHide() override { stop(); }

private:
    AudioBackend* backend_ = nullptr;
    struct Voice {
        AudioVoiceId id = 0;
    };
    NotCopied<Voice> voice_;
};

}  // namespace lollan
