#pragma once
// Every sound of the game by name: short effects and looping music, one audio
// source per playing sound on a child node "sound_<id>", with separate music
// and effect switches. The first one made is the run's, GameServices::sound.
//
// Wiring: the app makes it with the audio backend and the asset folder; its
// soundInfos table comes from the scene settings (inline "soundInfos" list) or
// from the JSON asset named by "soundInfosFile" (config/soundInfos.json by
// default). The manager advances the backend each frame (start delays), so
// nothing else calls AudioBackend::update. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/scene/Component.h"
#include "platform/core/scene/NodeRef.h"
#include "platform/core/storage/AssetSource.h"
#include "platform/core/storage/SaveFileManager.h"
#include "platform/services/audio/AudioSource.h"
#include "state/GameServices.h"
#include "state/SoundPlayer.h"
#include "state/StoredKeys.h"

namespace lollan {

class AudioBackend;
class ComponentRegistry;
class NullAudioBackend;
class GameServices;

class SoundManager : public ComponentBase<SoundManager>, public Saveable, public SoundPlayer {
public:
    enum class SoundType { SoundEffect = 0, Music = 1 };

    struct SoundInfo {
        std::string id;
        std::string audioClip;  // path below the asset folder
        SoundType type = SoundType::SoundEffect;
        bool playAndLoopOnStart = false;
        float clipVolume = 1.0f;  // 0 to 1
    };

    struct PlayingSound {
        SoundInfo soundInfo;
        AudioSource* audioSource = nullptr;
        NodeRef object;  // the "sound_<id>" node carrying the source
    };

    static constexpr const char* kSaveId = stored::soundSaveId;
    static constexpr const char* kDefaultSoundInfosFile = "config/soundInfos.json";

    // Without a backend the manager stays silent on a null backend of its own.
    explicit SoundManager(AudioBackend* audio = nullptr, AssetSource assets = {});
    // Copies the configuration only: nothing playing, not registered.
    SoundManager(const SoundManager& other);
    ~SoundManager() override;

    std::vector<SoundInfo> soundInfos;
    bool isRegisterMusic = true;
    std::vector<PlayingSound> playingAudioSources;  // non-looping
    std::vector<PlayingSound> loopingAudioSources;  // looping (music)
    bool IsMusicOn = true;
    bool IsSoundEffectsOn = true;
    std::string curPlayMusicID;

    void Play(const std::string& id, bool loop, float playDelay);
    void PlaySound(const std::string& id, bool isStopOther) override;
    void PlayMusic(const std::string& id);
    void RecoverPlayMusic();
    void SetSoundTypeOnOff(SoundType type, bool isOn);

    AudioBackend& audio() const { return *audio_; }
    // Replaces soundInfos with the table in `file`; false (logged, table
    // unchanged) when it cannot be read.
    bool loadSoundInfos(const std::filesystem::path& file);

    // Component
    static const ComponentFields<SoundManager>& fields();
    void configure(ComponentSettings& settings) override;
    void onShow() override;
    void start() override;
    void update(float dt) override;

    // Saveable: the current switches. What was stored is never read back: each run
    // starts with the player record's MusicOpen and SoundOpen (on for a new record).
    std::string saveId() const override { return kSaveId; }
    nlohmann::ordered_json toSaveDocument() override;

private:
    void firstMade();
    // Becomes the sound of its scene's services unless another already is.
    void enlist(bool warnIfSecond);
    void stopType(SoundType type);
    void stopEntry(PlayingSound& entry);
    bool switchOn(SoundType type) const;

    AudioBackend* audio_ = nullptr;
    std::unique_ptr<NullAudioBackend> silent_;  // when no backend was given
    AssetSource assets_;
    std::string soundInfosFile_ = kDefaultSoundInfosFile;
    bool infosConfigured_ = false;
    bool made_ = false;
    SaveFileManager* registeredWith_ = nullptr;
    GameServices* enlistedIn_ = nullptr;
};

// Scene files name it "SoundManager", with the optional settings
// "isRigisterMusic" (bool), "soundInfos" (inline table) and "soundInfosFile"
// (path below the asset folder). Every manager made plays through `audio`,
// which must outlive the scene.
void registerSoundManager(ComponentRegistry& registry, AudioBackend& audio, AssetSource assets);

// The sound manager of the scene `component` is in, or null when it has none.
SoundManager* soundOf(const Component& component);

}  // namespace lollan
