/*
 * Plays one clip as a small state machine driven by update(). Play() resets the clock, preloads
 * the sound and opens a stream. update() then waits until the stream is ready, takes the first
 * picture and starts the sound in the same frame, and from the next frame on moves the clock and
 * asks for the picture due. A play that runs out or fails goes through finish(), which stops it
 * and then fires clipEnded, while a direct Stop() fires nothing. The state of the play is kept in
 * now_.
 */
#include "platform/services/video/VideoPlayer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/RuntimeTexture.h"

namespace lollan {

VideoPlayer::VideoPlayer(VideoBackend* video, AudioBackend* audio) : video_(video), audio_(audio) {}

// The texture exists from construction on, so hasPicture() can ask it without a null check.
// Neither Play() nor Stop() replaces it, so a panel may keep the pointer across replays.
VideoPlayer::Playback::Playback() : texture(std::make_shared<RuntimeTexture>()) {}

VideoPlayer::~VideoPlayer() { stopSound(); }

const ComponentFields<VideoPlayer>& VideoPlayer::fields() {
    static const ComponentFields<VideoPlayer> list([](auto& f) {
        f.value("clip", &VideoPlayer::clip);
        f.value("soundTrack", &VideoPlayer::soundTrack);
        f.value("playOnAwake", &VideoPlayer::playOnAwake);
        f.value("muted", &VideoPlayer::muted);
        f.value("volume", &VideoPlayer::volume);
    });
    return list;
}

void VideoPlayer::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    if (volume < 0 || volume > 1) s.fail("volume", "must be within 0 and 1");
}

void VideoPlayer::start() {
    if (playOnAwake) Play();
}

bool VideoPlayer::hasPicture() const { return !now_.texture->empty(); }

std::shared_ptr<const RuntimeTexture> VideoPlayer::texture() const { return now_.texture; }

void VideoPlayer::Play() {
    // Ends a play still running, without clipEnded, and clears the failed and prepared flags, so
    // the steps below start clean. The paused flag is left as it is.
    Stop();
    now_.playing = true;
    now_.position = 0.0;
    now_.opening = 0.0;
    now_.info = {};
    // Decoded now, before the clip's clock runs, so its first sound costs no frame.
    if (audio_ && !soundTrack.empty() && !muted) audio_->preload(soundTrack);
    std::string why;
    if (!video_) why = "no video backend";
    else if (clip.empty()) why = "no clip set";
    else now_.stream = video_->open(clip);
    if (now_.stream && now_.stream->state() == VideoStream::State::Failed) why = now_.stream->error();
    if (!why.empty()) {
        logOf(*this).warning("video: cannot play \"" + clip + "\": " + why);
        now_.stream.reset();
        // Only marked here: update() ends the play on its next call, before it would reach the
        // stream, which is null by then.
        now_.failed = true;
    }
}

void VideoPlayer::Stop() {
    stopSound();
    now_.stream.reset();
    now_.playing = false;
    now_.prepared = false;
    now_.failed = false;
}

void VideoPlayer::update(float dt) {
    if (!now_.playing) return;
    if (now_.failed) {
        finish();
        return;
    }
    if (!now_.prepared) {
        switch (now_.stream->state()) {
            case VideoStream::State::Failed:
                logOf(*this).warning("video: cannot play \"" + clip + "\": " + now_.stream->error());
                finish();
                return;
            case VideoStream::State::Opening:
                if (!now_.paused) now_.opening += dt;
                // With steps of 0.5 s the tenth brings the wait to exactly 5.0, which still
                // passes; the eleventh, at 5.5, gives up. Time spent paused does not count.
                if (now_.opening > kOpenTimeout) {
                    logOf(*this).warning("video: cannot play \"" + clip + "\": no picture after " +
                                         std::to_string(int(kOpenTimeout)) + " s");
                    finish();
                }
                return;
            case VideoStream::State::Ready:
                // The clock and the sound start with the first picture.
                now_.info = now_.stream->info();
                now_.prepared = true;
                now_.stream->takePicture(0.0, *now_.texture);
                startSound();
                // This frame's dt is not added, so the clock still stands at 0 when the first
                // picture shows.
                return;
        }
    }
    if (now_.paused) return;
    // A negative dt counts as zero, so the clock cannot run backwards.
    now_.position += std::max(0.0f, dt);
    now_.stream->takePicture(now_.position, *now_.texture);
    // A duration of 0 means unknown, and then exhausted() alone decides the end.
    const bool overLength = now_.info.duration > 0 && now_.position >= now_.info.duration;
    if (overLength || now_.stream->exhausted(now_.position)) {
        // Read before finish(), which drops the stream and its error with it.
        if (const std::string late = now_.stream->error(); !late.empty()) {
            logOf(*this).warning("video: \"" + clip + "\" is damaged after " + std::to_string(now_.position) +
                                 " s: " + late);
        }
        // The last step usually overshoots: 9.99 plus 0.016 in a 10 s clip gives 10.006, cut back
        // to 10. Stop() keeps the position, so time() still reports it afterwards.
        if (now_.info.duration > 0) now_.position = std::min(now_.position, now_.info.duration);
        finish();
    }
}

void VideoPlayer::finish() {
    // Stopped before the signal, so a handler that calls Play() starts a new play that nothing
    // here undoes.
    Stop();
    clipEnded.invoke(*this);
}

void VideoPlayer::startSound() {
    // The mute flag and the volume are read here once; changing them later does not reach a voice
    // already sounding.
    if (!audio_ || soundTrack.empty() || muted) return;
    AudioRequest r;
    r.clip = soundTrack;
    r.label = soundTrack;
    r.kind = AudioKind::Effect;
    r.volume = volume;
    now_.voice = audio_->play(r);
}

void VideoPlayer::stopSound() {
    // Voice 0 stands for none, which makes a repeated stop harmless.
    if (audio_ && now_.voice != 0) audio_->stop(now_.voice);
    now_.voice = 0;
}

void VideoPlayer::registerAutomation(AutomationRegistry& registry) {
    registry.addDumpSection("video", [this] {
        return nlohmann::ordered_json{{"node", node() ? node()->path() : std::string()},
                                      {"clip", clip},
                                      {"playing", now_.playing},
                                      {"position", now_.position},
                                      {"duration", now_.info.duration},
                                      {"picture", hasPicture()}};
    });
}

void registerVideoPlayer(ComponentRegistry& registry, VideoBackend& video, AudioBackend& audio) {
    registry.add("VideoPlayer", [&video, &audio] { return std::make_unique<VideoPlayer>(&video, &audio); });
}

}  // namespace lollan
