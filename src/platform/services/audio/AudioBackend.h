#pragma once
// What the game asks of the sound hardware. Game code holds only this
// interface; the app picks the SDL2_mixer backend or the silent null one.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace lollan {

enum class AudioKind { Effect, Music };

const char* audioKindName(AudioKind kind);

// One request to sound a clip.
struct AudioRequest {
    std::string clip;   // path below the asset folder, e.g. "sounds/btnClick.ogg"
    std::string label;  // the game's name for it, shown in logs and dumps
    AudioKind kind = AudioKind::Effect;
    bool loop = false;
    float volume = 1.0f;        // 0 to 1
    double delaySeconds = 0.0;  // game time before it sounds; 0 or less is at once
};

// 0 never names a voice: play() returns it when nothing could be started.
using AudioVoiceId = std::uint64_t;

struct AudioStartRecord {
    AudioVoiceId voice = 0;
    AudioRequest request;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts one voice of the clip and remembers the request for dumps.
    AudioVoiceId play(const AudioRequest& request);

    // Stopping an unknown or finished voice does nothing.
    virtual void stop(AudioVoiceId voice) = 0;
    virtual void stopAll() = 0;
    // True from play() until the clip runs out or is stopped; a voice still
    // waiting out its start delay counts as playing. Loops never run out.
    virtual bool isPlaying(AudioVoiceId voice) const = 0;
    virtual void setVolume(AudioVoiceId voice, float volume) = 0;
    // The app in the background: everything holds still, delays included.
    virtual void setPaused(bool paused) = 0;
    // Advances start delays by the frame's game time; called once per frame.
    virtual void update(double deltaSeconds) = 0;
    // Loads a clip ahead of its first use so that first play does not stall.
    virtual void preload(const std::string& clip) { (void)clip; }
    virtual const char* name() const = 0;

    // Starts since the last takeStarted(), oldest first. Only the newest
    // kStartHistory are kept so a long session cannot grow it without bound.
    static constexpr std::size_t kStartHistory = 4096;
    std::vector<AudioStartRecord> started() const;
    std::vector<AudioStartRecord> takeStarted();

protected:
    virtual AudioVoiceId startVoice(const AudioRequest& request) = 0;

private:
    std::deque<AudioStartRecord> history_;
};

}  // namespace lollan
