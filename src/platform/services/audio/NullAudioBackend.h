#pragma once
// The silent backend of tests and --headless runs. Voices keep game time the
// way real ones would: a start delay, then the clip's length (settable per
// clip, or read from the files below an asset folder), after which a
// non-looping voice stops playing.
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/storage/AssetSource.h"
#include "platform/services/audio/AudioBackend.h"

namespace lollan {

class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        AudioRequest request;
        double delayLeft = 0.0;  // game time before it sounds
        double position = 0.0;   // seconds sounded so far (wraps for loops)
    };

    explicit NullAudioBackend(double defaultClipSeconds = 1.0);
    // Lengths come from the clip files of `assets`; a file that cannot be
    // read lasts defaultClipSeconds.
    NullAudioBackend(AssetSource assets, double defaultClipSeconds);

    void setClipLength(const std::string& clip, double seconds);
    double clipLength(const std::string& clip);
    // Ends a voice as if its clip had run out.
    void finish(AudioVoiceId voice);

    // The voices playing now, in start order.
    std::vector<AudioVoiceId> playingVoices() const;
    // nullptr once the voice has ended.
    const Voice* voice(AudioVoiceId id) const;
    bool paused() const { return paused_; }

    void stop(AudioVoiceId voice) override;
    void stopAll() override;
    bool isPlaying(AudioVoiceId voice) const override;
    void setVolume(AudioVoiceId voice, float volume) override;
    void setPaused(bool paused) override { paused_ = paused; }
    void update(double deltaSeconds) override;
    const char* name() const override { return "null"; }

protected:
    AudioVoiceId startVoice(const AudioRequest& request) override;

private:
    double defaultClipSeconds_;
    AssetSource assets_;  // empty: no files to read
    std::unordered_map<std::string, double> clipSeconds_;
    std::map<AudioVoiceId, Voice> voices_;  // ordered by id, so by start
    AudioVoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace lollan
