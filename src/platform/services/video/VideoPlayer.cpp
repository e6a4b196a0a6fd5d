#include "platform/services/video/VideoPlayer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/RuntimeTexture.h"

namespace lollan {

VideoPlayer::VideoPlayer(VideoBackend* video, AudioBackend* audio)
    : video_(video), audio_(audio), texture_(std::make_shared<RuntimeTexture>()) {}

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : ComponentBase<VideoPlayer>(other),
      clip(other.clip),
      soundTrack(other.soundTrack),
      playOnAwake(other.playOnAwake),
      muted(other.muted),
      volume(other.volume),
      video_(other.video_),
      audio_(other.audio_),
      texture_(std::make_shared<RuntimeTexture>()) {}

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

bool VideoPlayer::hasPicture() const { return !texture_->empty(); }

std::shared_ptr<const RuntimeTexture> VideoPlayer::texture() const { return texture_; }

void VideoPlayer::Play() {
    Stop();
    playing_ = true;
    position_ = 0.0;
    opening_ = 0.0;
    info_ = {};
    // Decoded now, before the clip's clock runs, so its first sound costs no frame.
    if (audio_ && !soundTrack.empty() && !muted) audio_->preload(soundTrack);
    std::string why;
    if (!video_) why = "no video backend";
    else if (clip.empty()) why = "no clip set";
    else stream_ = video_->open(clip);
    if (stream_ && stream_->state() == VideoStream::State::Failed) why = stream_->error();
    if (!why.empty()) {
        Log::warning("video: cannot play \"" + clip + "\": " + why);
        stream_.reset();
        failed_ = true;
    }
}

void VideoPlayer::Stop() {
    stopSound();
    stream_.reset();
    playing_ = false;
    prepared_ = false;
    failed_ = false;
}

void VideoPlayer::update(float dt) {
    if (!playing_) return;
    if (failed_) {
        finish();
        return;
    }
    if (!prepared_) {
        switch (stream_->state()) {
            case VideoStream::State::Failed:
                Log::warning("video: cannot play \"" + clip + "\": " + stream_->error());
                finish();
                return;
            case VideoStream::State::Opening:
                if (!paused_) opening_ += dt;
                if (opening_ > kOpenTimeout) {
                    Log::warning("video: cannot play \"" + clip + "\": no picture after " +
                                 std::to_string(int(kOpenTimeout)) + " s");
                    finish();
                }
                return;
            case VideoStream::State::Ready:
                // The clock and the sound start with the first picture.
                info_ = stream_->info();
                prepared_ = true;
                stream_->takePicture(0.0, *texture_);
                startSound();
                return;
        }
    }
    if (paused_) return;
    position_ += std::max(0.0f, dt);
    stream_->takePicture(position_, *texture_);
    const bool overLength = info_.duration > 0 && position_ >= info_.duration;
    if (overLength || stream_->exhausted(position_)) {
        if (const std::string late = stream_->error(); !late.empty()) {
            Log::warning("video: \"" + clip + "\" is damaged after " + std::to_string(position_) + " s: " + late);
        }
        if (info_.duration > 0) position_ = std::min(position_, info_.duration);
        finish();
    }
}

void VideoPlayer::finish() {
    Stop();
    clipEnded.invoke(*this);
}

void VideoPlayer::startSound() {
    if (!audio_ || soundTrack.empty() || muted) return;
    AudioRequest r;
    r.clip = soundTrack;
    r.label = soundTrack;
    r.kind = AudioKind::Effect;
    r.volume = volume;
    voice_ = audio_->play(r);
}

void VideoPlayer::stopSound() {
    if (audio_ && voice_ != 0) audio_->stop(voice_);
    voice_ = 0;
}

void VideoPlayer::registerAutomation(AutomationRegistry& registry) {
    registry.addDumpSection("video", [this] {
        return nlohmann::ordered_json{{"node", node() ? node()->path() : std::string()},
                                      {"clip", clip},
                                      {"playing", playing_},
                                      {"position", position_},
                                      {"duration", info_.duration},
                                      {"picture", hasPicture()}};
    });
}

void registerVideoPlayer(ComponentRegistry& registry, VideoBackend& video, AudioBackend& audio) {
    registry.add("VideoPlayer", [&video, &audio] { return std::make_unique<VideoPlayer>(&video, &audio); });
}

}  // namespace lollan
