/*
 * Plays clips through SDL2_mixer, which is loaded at run time, and keeps decoded clips in a cache
 * bounded by bytes. startVoice() holds a clip through acquire() and puts it on a mixer channel at
 * once, or leaves that to update() when there is a delay. channelOwner_ records which voice took
 * each channel last, so a finished voice can tell that its channel has passed to another. update()
 * has to be called regularly: it counts delays down, ends finished voices and trims the cache.
 */
#include "platform/desktop/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"
#include "platform/sdl/AssetRWops.h"
#include "platform/services/audio/NullAudioBackend.h"

namespace lollan {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// SDL2_mixer is opened with the audio device, not at start: its decoders bring
// seventeen libraries (FluidSynth, GLib, JACK, ...) that a headless run never plays.
struct Mixer {
    // The pointer types are taken from the SDL_mixer header, so the compiler still checks calls to
    // functions that are only found at run time.
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    bool ok = false;
    std::string error;

    int PlayChannel(int channel, Mix_Chunk* chunk, int loops) const {
        // The final -1 sets no time limit. loops counts repeats: 0 plays once, -1 goes on until
        // halted.
        return PlayChannelTimed(channel, chunk, loops, -1);
    }
};

Mixer loadMixer() {
    Mixer m;
    // Never closed: chunks and the device live until the process ends.
    SharedLibrary lib("libSDL2_mixer-2.0.so.0", "SDL2_mixer");
    lib.bind(m.Init, "Mix_Init");
    lib.bind(m.Quit, "Mix_Quit");
    lib.bind(m.OpenAudio, "Mix_OpenAudio");
    lib.bind(m.CloseAudio, "Mix_CloseAudio");
    lib.bind(m.AllocateChannels, "Mix_AllocateChannels");
    lib.bind(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    lib.bind(m.FreeChunk, "Mix_FreeChunk");
    lib.bind(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    lib.bind(m.HaltChannel, "Mix_HaltChannel");
    lib.bind(m.Volume, "Mix_Volume");
    lib.bind(m.Pause, "Mix_Pause");
    lib.bind(m.Resume, "Mix_Resume");
    lib.bind(m.Playing, "Mix_Playing");
    m.error = lib.error();
    // One flag covers the library and its functions, so open() can test it before calling through
    // a pointer.
    m.ok = m.error.empty();
    return m;
}

// The process's one SDL2_mixer, opened by the first audio device.
const Mixer& mixer() {
    // Loaded on first use and kept, so a failed load is not tried again in this process.
    static const Mixer loaded = loadMixer();
    return loaded;
}

// Clamped before scaling to the mixer's 0 to 128: 0.5 gives 64, and 1.7 gives 128.
int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(Log& log, AssetSource assets, std::size_t cacheBudgetBytes) {
    if (!mixer().ok) {
        log.warning("audio: " + mixer().error + ", sound is off");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning(std::string("audio: no audio subsystem (") + SDL_GetError() + "), sound is off");
        return nullptr;
    }
    // Init returns the decoders it has ready as bits, so the OGG bit is tested instead of
    // comparing with 0.
    if ((mixer().Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        // WAV still plays; only OGG clips would fail, each with its own log line.
        log.warning(std::string("audio: no OGG decoder (") + SDL_GetError() + ")");
    }
    // Stereo at 44100 Hz; a buffer of 1024 sample frames lasts about 23 ms. On failure the two
    // earlier steps are undone, in reverse order.
    if (mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.warning(std::string("audio: no audio device (") + SDL_GetError() + "), sound is off");
        mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(log, std::move(assets), cacheBudgetBytes));
}

SdlAudioBackend::SdlAudioBackend(Log& log, AssetSource assets, std::size_t cacheBudgetBytes)
    : log_(log), assets_(std::move(assets)), cacheBudget_(cacheBudgetBytes) {
    int channels = mixer().AllocateChannels(kInitialChannels);
    // Sized by the count the mixer returned, not the one asked for. 0 marks a channel without an
    // owner.
    channelOwner_.assign(static_cast<std::size_t>(channels), 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // The mixer reads chunks while they play, so all channels are halted before any chunk is
    // freed, and the device is closed after that.
    mixer().HaltChannel(-1);
    voices_.clear();
    for (auto& [key, clip] : clips_) mixer().FreeChunk(clip.chunk);
    clips_.clear();
    mixer().CloseAudio();
    mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Adds one user to the clip, loading it first if needed, and makes it the most recently used. A
// non-null result must be matched by release(); on null nothing is held.
SdlAudioBackend::Clip* SdlAudioBackend::acquire(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        const std::string path = (assets_.root() / clip).string();
        SDL_RWops* stream = openAssetRWops(assets_, path);
        // The 1 hands the stream over to the mixer, which closes it even if loading fails.
        Mix_Chunk* chunk = stream ? mixer().LoadWAV_RW(stream, 1) : nullptr;
        if (!chunk) {
            log_.error("audio: cannot load " + path + " (" + SDL_GetError() + ")");
            return nullptr;
        }
        // Goes into the list first, because the Clip stores its own position there.
        lru_.push_front(clip);
        it = clips_.emplace(clip, Clip{chunk, 0, lru_.begin()}).first;
        // Counts the decoded sample bytes, not the size of the file.
        cachedBytes_ += chunk->alen;
    } else {
        // splice moves the entry without invalidating the position stored in the clip.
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
        mixer().FreeChunk(clip->second.chunk);
        clips_.erase(clip);
        it = lru_.erase(it);
    }
}

void SdlAudioBackend::preload(const std::string& clip) {
    // Leaves the clip cached with no added user, so a later trim may drop it again.
    if (acquire(clip)) release(clip);
}

// Returns 0, with the clip given back, if it cannot be loaded or started. A delayed voice holds
// its clip from now on, so it is still loaded when the delay ends.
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
    int channel = mixer().PlayChannel(-1, chunk, loops);
    if (channel < 0 && static_cast<int>(channelOwner_.size()) < kMaxChannels) {
        // Every channel busy: a burst of effects. Grow rather than drop one.
        int count = mixer().AllocateChannels(static_cast<int>(channelOwner_.size()) * 2);
        channelOwner_.resize(static_cast<std::size_t>(count), 0);
        channel = mixer().PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) {
        log_.error("audio: cannot play " + voice.request.clip + " (" + SDL_GetError() + ")");
        return false;
    }
    // A channel keeps the volume of its previous sound, so it is set on every start.
    mixer().Volume(channel, mixVolume(voice.request.volume));
    // A voice started during a pause is held at once and sounds only after setPaused(false).
    if (paused_) mixer().Pause(channel);
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    voice.channel = channel;
    return true;
}

bool SdlAudioBackend::voiceSounding(AudioVoiceId id, const Voice& voice) const {
    if (voice.channel < 0) return true;  // still waiting out its delay
    // Playing() also counts a paused channel, so pausing does not make a voice look finished.
    return channelOwner_[static_cast<std::size_t>(voice.channel)] == id && mixer().Playing(voice.channel) != 0;
}

void SdlAudioBackend::endVoice(std::unordered_map<AudioVoiceId, Voice>::iterator it) {
    Voice& voice = it->second;
    // If voice 7 has finished on channel 3 and voice 9 has taken that channel since, ending 7 must
    // not halt 9.
    if (voice.channel >= 0 && channelOwner_[static_cast<std::size_t>(voice.channel)] == it->first) {
        mixer().HaltChannel(voice.channel);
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
    // Stored as well, so a voice still waiting out its delay starts at this volume.
    it->second.request.volume = volume;
    if (it->second.channel >= 0) mixer().Volume(it->second.channel, mixVolume(volume));
}

void SdlAudioBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) mixer().Pause(-1);
    else mixer().Resume(-1);
}

void SdlAudioBackend::update(double deltaSeconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (voice.channel < 0) {
            // Delays stand still during a pause, and a negative time step counts as 0. A delay of
            // 0.5 with steps of 0.2 starts the voice on the third update.
            if (!paused_) voice.delayLeft -= std::max(0.0, deltaSeconds);
            if (voice.delayLeft <= 0.0 && !startOnChannel(it->first, voice)) {
                release(voice.clipKey);
                it = voices_.erase(it);
                continue;
            }
            ++it;
        } else if (!voiceSounding(it->first, voice)) {
            // Steps on first, because endVoice() erases the entry.
            auto done = it++;
            endVoice(done);
        } else {
            ++it;
        }
    }
    // release() frees nothing itself, so clips whose last voice has just ended are dropped here if
    // the cache is over budget.
    trimCache();
}

// Gives the silent backend when headless or when open() returns null, so the caller gets a backend
// either way.
std::unique_ptr<AudioBackend> createDesktopAudioBackend(Log& log, const AssetSource& assets, bool headless) {
    if (!headless) {
        if (auto sdl = SdlAudioBackend::open(log, assets)) {
            log.info("audio: SDL2_mixer on " +
                     std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
            return sdl;
        }
        log.info("audio: falling back to the silent backend");
    }
    return std::make_unique<NullAudioBackend>(assets, 1.0);
}

}  // namespace lollan
