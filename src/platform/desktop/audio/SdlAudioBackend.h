#pragma once
// SDL2_mixer backend. Every clip, music included, is decoded once into a
// chunk and played on its own mixer channel, so any number of effects and
// loops can overlap and each voice has its own volume and stop. Decoded
// clips are cached; loops no voice uses are dropped first when the cache
// outgrows its budget.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/storage/AssetSource.h"
#include "platform/services/audio/AudioBackend.h"

struct Mix_Chunk;

namespace lollan {

class Log;

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default audio device. nullptr, with a log line, when there is
    // none (a CI machine, a headless box): the caller then goes silent.
    static std::unique_ptr<SdlAudioBackend> open(Log& log, AssetSource assets,
                                                 std::size_t cacheBudgetBytes = 32u << 20);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void stop(AudioVoiceId voice) override;
    void stopAll() override;
    bool isPlaying(AudioVoiceId voice) const override;
    void setVolume(AudioVoiceId voice, float volume) override;
    void setPaused(bool paused) override;
    void update(double deltaSeconds) override;
    void preload(const std::string& clip) override;
    const char* name() const override { return "sdl2_mixer"; }

    std::size_t cachedBytes() const { return cachedBytes_; }

protected:
    AudioVoiceId startVoice(const AudioRequest& request) override;

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        int users = 0;  // voices holding it
        std::list<std::string>::iterator lru;
    };
    struct Voice {
        AudioRequest request;
        std::string clipKey;
        double delayLeft = 0.0;
        int channel = -1;  // -1 while waiting out the delay
    };

    SdlAudioBackend(Log& log, AssetSource assets, std::size_t cacheBudgetBytes);
    // Loads (or finds) the clip and holds it for one voice; release() lets go.
    Clip* acquire(const std::string& clip);
    void release(const std::string& clip);
    void trimCache();
    bool startOnChannel(AudioVoiceId id, Voice& voice);
    bool voiceSounding(AudioVoiceId id, const Voice& voice) const;
    void endVoice(std::unordered_map<AudioVoiceId, Voice>::iterator it);

    Log& log_;
    AssetSource assets_;
    std::size_t cacheBudget_;
    std::size_t cachedBytes_ = 0;
    std::unordered_map<std::string, Clip> clips_;
    std::list<std::string> lru_;  // front = most recently used
    std::unordered_map<AudioVoiceId, Voice> voices_;
    std::vector<AudioVoiceId> channelOwner_;
    AudioVoiceId nextId_ = 1;
    bool paused_ = false;
};

// The app's audio: the null backend (clip lengths read from the files) when
// headless or when no device opens.
std::unique_ptr<AudioBackend> createDesktopAudioBackend(Log& log, const AssetSource& assets, bool headless);

}  // namespace lollan
