#include "platform/desktop/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/sdl/AssetRWops.h"
#include "platform/services/audio/NullAudioBackend.h"

namespace lollan {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(AssetSource assets, std::size_t cacheBudgetBytes) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("audio: no audio subsystem (") + SDL_GetError() + "), sound is off");
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        // WAV still plays; only OGG clips would fail, each with its own log line.
        Log::warning(std::string("audio: no OGG decoder (") + Mix_GetError() + ")");
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("audio: no audio device (") + Mix_GetError() + "), sound is off");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(assets), cacheBudgetBytes));
}

SdlAudioBackend::SdlAudioBackend(AssetSource assets, std::size_t cacheBudgetBytes)
    : assets_(std::move(assets)), cacheBudget_(cacheBudgetBytes) {
    int channels = Mix_AllocateChannels(kInitialChannels);
    channelOwner_.assign(static_cast<std::size_t>(channels), 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    voices_.clear();
    for (auto& [key, clip] : clips_) Mix_FreeChunk(clip.chunk);
    clips_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioBackend::Clip* SdlAudioBackend::acquire(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        const std::string path = (assets_.root() / clip).string();
        SDL_RWops* stream = openAssetRWops(assets_, path);
        Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (!chunk) {
            Log::error("audio: cannot load " + path + " (" + Mix_GetError() + ")");
            return nullptr;
        }
        lru_.push_front(clip);
        it = clips_.emplace(clip, Clip{chunk, 0, lru_.begin()}).first;
        cachedBytes_ += chunk->alen;
    } else {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
    }
    // Held before trimming, so the clip just loaded is never the one dropped.
    ++it->second.users;
    trimCache();
    return &it->second;
}

void SdlAudioBackend::release(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it != clips_.end() && it->second.users > 0) --it->second.users;
}

void SdlAudioBackend::trimCache() {
    // Oldest first; a clip some voice still plays is never freed.
    for (auto it = lru_.end(); cachedBytes_ > cacheBudget_ && it != lru_.begin();) {
        --it;
        auto clip = clips_.find(*it);
        if (clip->second.users > 0) continue;
        cachedBytes_ -= clip->second.chunk->alen;
        Mix_FreeChunk(clip->second.chunk);
        clips_.erase(clip);
        it = lru_.erase(it);
    }
}

void SdlAudioBackend::preload(const std::string& clip) {
    if (acquire(clip)) release(clip);
}

AudioVoiceId SdlAudioBackend::startVoice(const AudioRequest& request) {
    if (!acquire(request.clip)) return 0;
    AudioVoiceId id = nextId_++;
    Voice voice;
    voice.request = request;
    voice.clipKey = request.clip;
    voice.delayLeft = std::max(0.0, request.delaySeconds);
    if (voice.delayLeft <= 0.0 && !startOnChannel(id, voice)) {
        release(request.clip);
        return 0;
    }
    voices_.emplace(id, std::move(voice));
    return id;
}

bool SdlAudioBackend::startOnChannel(AudioVoiceId id, Voice& voice) {
    Mix_Chunk* chunk = clips_.at(voice.clipKey).chunk;
    int loops = voice.request.loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 && static_cast<int>(channelOwner_.size()) < kMaxChannels) {
        // Every channel busy: a burst of effects. Grow rather than drop one.
        int count = Mix_AllocateChannels(static_cast<int>(channelOwner_.size()) * 2);
        channelOwner_.resize(static_cast<std::size_t>(count), 0);
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) {
        Log::error("audio: cannot play " + voice.request.clip + " (" + Mix_GetError() + ")");
        return false;
    }
    Mix_Volume(channel, mixVolume(voice.request.volume));
    if (paused_) Mix_Pause(channel);
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    voice.channel = channel;
    return true;
}

bool SdlAudioBackend::voiceSounding(AudioVoiceId id, const Voice& voice) const {
    if (voice.channel < 0) return true;  // still waiting out its delay
    return channelOwner_[static_cast<std::size_t>(voice.channel)] == id && Mix_Playing(voice.channel) != 0;
}

void SdlAudioBackend::endVoice(std::unordered_map<AudioVoiceId, Voice>::iterator it) {
    Voice& voice = it->second;
    if (voice.channel >= 0 && channelOwner_[static_cast<std::size_t>(voice.channel)] == it->first) {
        Mix_HaltChannel(voice.channel);
        channelOwner_[static_cast<std::size_t>(voice.channel)] = 0;
    }
    release(voice.clipKey);
    voices_.erase(it);
}

void SdlAudioBackend::stop(AudioVoiceId voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) endVoice(it);
}

void SdlAudioBackend::stopAll() {
    while (!voices_.empty()) endVoice(voices_.begin());
}

bool SdlAudioBackend::isPlaying(AudioVoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && voiceSounding(it->first, it->second);
}

void SdlAudioBackend::setVolume(AudioVoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.request.volume = volume;
    if (it->second.channel >= 0) Mix_Volume(it->second.channel, mixVolume(volume));
}

void SdlAudioBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlAudioBackend::update(double deltaSeconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (voice.channel < 0) {
            if (!paused_) voice.delayLeft -= std::max(0.0, deltaSeconds);
            if (voice.delayLeft <= 0.0 && !startOnChannel(it->first, voice)) {
                release(voice.clipKey);
                it = voices_.erase(it);
                continue;
            }
            ++it;
        } else if (!voiceSounding(it->first, voice)) {
            auto done = it++;
            endVoice(done);
        } else {
            ++it;
        }
    }
    trimCache();
}

std::unique_ptr<AudioBackend> createDesktopAudioBackend(const AssetSource& assets, bool headless) {
    if (!headless) {
        if (auto sdl = SdlAudioBackend::open(assets)) {
            Log::info("audio: SDL2_mixer on " +
                      std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
            return sdl;
        }
        Log::info("audio: falling back to the silent backend");
    }
    return std::make_unique<NullAudioBackend>(assets, 1.0);
}

}  // namespace lollan
