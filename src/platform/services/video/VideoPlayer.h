#pragma once
// The engine's video player: a component that plays one clip on game time, hands
// its pictures out as a RuntimeTexture for a RawImage, sounds the clip's sound
// track through the audio backend, and tells when the clip has run out.
//
// Wiring an intro panel (about ten lines):
//
//     // start(): skipping stops the clip first, so clipEnded cannot follow it
//     Develop::AddEventTrigger(*skipBtn->node(), [this] { videoPlayer->Stop(); endStep(); });
//     videoPlayer->clipEnded.addListener([this](VideoPlayer&) { clipEndedStep(); });
//     videoPlayer->muted = !sound->IsSoundEffectsOn;  // before the first frame
//     // update(): once the player has a picture, show it
//     if (videoPlayer->hasPicture() && rawImage->runtimeTexture != videoPlayer->texture()) {
//         rawImage->runtimeTexture = videoPlayer->texture();
//         rawImage->setColor(Color::white());
//     }
//
// Scene file (the component "VideoPlayer"; every key optional):
//     {"class": "VideoPlayer", "clip": "video/intro.webm", "soundTrack": "video/intro.ogg",
//      "playOnAwake": true, "muted": false, "volume": 1.0}
//
// Rules the panel may rely on:
// - With playOnAwake the clip starts when the node is first shown; Play() starts it
//   again from the beginning.
// - Its time starts once the first picture is decoded, together with the sound track,
//   so picture and sound begin in step; from then on it follows the engine clock and
//   holds still while the app is in the background.
// - clipEnded fires once per play, in update(), never inside Play(): a handler
//   registered in the same start step always hears it. A clip that is missing or
//   cannot be decoded logs one line and fires clipEnded in the first frame.
// - Stop() (a skip) and hiding the node end the play without clipEnded, and silence
//   the sound track. The last picture stays in texture() after the end.
// - Headless (the null backend) the clip keeps its time but never has a picture.
// - The automation dump gains "video": clip, playing, position, duration, picture.
#include <memory>
#include <string>

#include "platform/core/Automation.h"
#include "platform/core/Engine.h"
#include "platform/core/scene/Component.h"
#include "platform/core/scene/NotCopied.h"
#include "platform/core/scene/Signal.h"
#include "platform/services/audio/AudioBackend.h"
#include "platform/services/video/VideoBackend.h"

namespace lollan {

class ComponentRegistry;
class RuntimeTexture;

class VideoPlayer : public ComponentBase<VideoPlayer>, public IApplicationPauseHandler, public IAutomationProvider {
public:
    // How long a backend may take to give the first picture before the clip counts
    // as undecodable, in game seconds.
    static constexpr double kOpenTimeout = 5.0;

    VideoPlayer(VideoBackend* video = nullptr, AudioBackend* audio = nullptr);
    // Copies the settings; the copy is stopped.
    VideoPlayer(const VideoPlayer& other) = default;
    ~VideoPlayer() override;

    std::string clip;        // path below the asset folder
    std::string soundTrack;  // sounded with the pictures; "" for a silent clip
    bool playOnAwake = true;
    bool muted = false;
    float volume = 1.0f;

    // Fired when the clip reaches its end (or cannot be played at all).
    Signal<VideoPlayer&> clipEnded;

    void Play();
    void Stop();

    // From Play() until the end or Stop(), opening time included.
    bool isPlaying() const { return now_.playing; }
    // The first picture is there (or, headless, the clip's clock runs).
    bool isPrepared() const { return now_.prepared; }
    bool hasPicture() const;
    // Seconds since the first picture.
    double time() const { return now_.position; }
    // The clip's length in seconds, once prepared; 0 unknown.
    double length() const { return now_.info.duration; }
    std::shared_ptr<const RuntimeTexture> texture() const;

    VideoBackend* videoBackend() const { return video_; }
    AudioBackend* audioBackend() const { return audio_; }

    static const ComponentFields<VideoPlayer>& fields();
    void configure(ComponentSettings& settings) override;
    void start() override;
    void update(float dt) override;
    void onHide() override { Stop(); }
    void onApplicationPause(bool paused) override { now_.paused = paused; }
    void registerAutomation(AutomationRegistry& registry) override;

private:
    void startSound();
    void stopSound();
    void finish();

    VideoBackend* video_ = nullptr;
    AudioBackend* audio_ = nullptr;
    // What a play holds; a copy starts stopped, with a picture of its own.
    struct Playback {
        Playback();
        std::unique_ptr<VideoStream> stream;
        std::shared_ptr<RuntimeTexture> texture;
        VideoClipInfo info;
        AudioVoiceId voice = 0;
        double position = 0.0;
        double opening = 0.0;  // game time spent waiting for the first picture
        bool playing = false;
        bool prepared = false;
        bool paused = false;
        bool failed = false;  // this play could not start: end at the next frame
    };
    NotCopied<Playback> now_;
};

// Scene files name it "VideoPlayer". Every player made decodes with `video` and
// sounds with `audio`; both must outlive the scene.
void registerVideoPlayer(ComponentRegistry& registry, VideoBackend& video, AudioBackend& audio);

}  // namespace lollan
