/*
 * Turns a sound id into an AudioSource on a new child node and keeps an entry for it in one of two
 * lists, looping or not. Configuring reads the settings and claims the services' sound slot; the
 * first show loads the table file if needed and registers for saving; start then takes the
 * switches from the session and begins the sounds marked for it. Play checks the table and the
 * switch of the sound's type, while stopType and update drop entries and destroy their nodes.
 */
#include "ui/SoundManager.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/storage/JsonDepth.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "state/Session.h"
#include "ui/sound/SoundInfoJson.h"

namespace lollan {

SoundManager::SoundManager(AudioBackend* audio, AssetSource assets) : audio_(audio), assets_(std::move(assets)) {
    if (!audio_) {
        silent_ = std::make_unique<NullAudioBackend>();
        audio_ = silent_.get();
    }
}

// A silent backend belongs to the manager that made it, so a copy of a silent manager makes its
// own instead of pointing at one that may die first. made_ stays false, so the copy goes through
// firstMade itself.
SoundManager::SoundManager(const SoundManager& other)
    : ComponentBase<SoundManager>(other),
      Saveable(other),
      soundInfos(other.soundInfos),
      isRegisterMusic(other.isRegisterMusic),
      audio_(other.silent_ ? nullptr : other.audio_),
      assets_(other.assets_),
      soundInfosFile_(other.soundInfosFile_),
      infosConfigured_(other.infosConfigured_) {
    if (!audio_) {
        silent_ = std::make_unique<NullAudioBackend>();
        audio_ = silent_.get();
    }
}

SoundManager::~SoundManager() {
    if (registeredWith_) registeredWith_->unregisterSaveable(*this);
    for (auto* list : {&playingAudioSources, &loopingAudioSources}) {
        for (auto& entry : *list) {
            // The node reference is tested first because audioSource is a plain pointer, which
            // dangles once the node is gone.
            if (entry.object) {
                entry.audioSource->stop();
                // The source may outlive us on a buried node; our own silent
                // backend dies with us.
                entry.audioSource->setBackend(nullptr);
            }
        }
    }
    if (enlistedIn_ && enlistedIn_->sound == this) enlistedIn_->sound = nullptr;
}

bool SoundManager::loadSoundInfos(const std::filesystem::path& file) {
    const auto read = assets_.read(file, kMaxPacksFileBytes);
    if (!read) {
        logOf(*this).error("[SoundManager] cannot read the sound table " + file.string());
        return false;
    }
    const std::string& text = *read;
    nlohmann::json table = parseBoundedJson(text);
    std::string error;
    std::optional<std::vector<SoundInfo>> infos;
    if (table.is_discarded()) error = "not valid JSON";
    else infos = parseSoundInfos(table, error);
    if (!infos) {
        logOf(*this).error("[SoundManager] bad sound table " + file.string() + ": " + error);
        return false;
    }
    // Replaced only after reading and parsing have both succeeded, so a bad file leaves the old
    // table in use.
    soundInfos = std::move(*infos);
    return true;
}

const ComponentFields<SoundManager>& SoundManager::fields() {
    static const ComponentFields<SoundManager> list([](auto& f) {
        // The key is spelled as the scene files spell it; the loader is strict, so both must
        // change together.
        f.value("isRigisterMusic", &SoundManager::isRegisterMusic);
        f.value("soundInfosFile", &SoundManager::soundInfosFile_);
    });
    return list;
}

void SoundManager::configure(ComponentSettings& settings) {
    ComponentBase::configure(settings);
    if (const nlohmann::json* inline_ = settings.raw("soundInfos")) {
        std::string error;
        auto infos = parseSoundInfos(*inline_, error);
        if (!infos) settings.fail("soundInfos", error);
        soundInfos = std::move(*infos);
        infosConfigured_ = true;
    }
    // Reachable from here on, so components shown before this node can play.
    enlist(false);
}

SoundManager* soundOf(const Component& component) { return dynamic_cast<SoundManager*>(soundPlayerOf(component)); }

// Runs twice for a configured manager: quietly from configure, then with the warning from
// firstMade. enlistedIn_ is set only when the slot was taken, so a second manager's destructor
// leaves the first one's slot alone.
void SoundManager::enlist(bool warnIfSecond) {
    GameServices* services = findServices(*this);
    if (!services) return;
    if (!services->sound) {
        services->sound = this;
        enlistedIn_ = services;
    } else if (services->sound != this && warnIfSecond) {
        logOf(*this).warning("[SoundManager] a second sound manager; the first one stays the instance");
    }
}

void SoundManager::firstMade() {
    made_ = true;
    enlist(true);
    // An inline table rules out the file even when it is empty, since infosConfigured_ records
    // that the key was there.
    if (!infosConfigured_ && soundInfos.empty() && !assets_.empty()) {
        loadSoundInfos(assets_.root() / soundInfosFile_);
    }
    if (isRegisterMusic) {
        SaveFileManager* saves = scene() ? context().saves : nullptr;
        if (saves) {
            saves->registerSaveable(*this);
            registeredWith_ = saves;
        }
    }
    IsMusicOn = true;
    IsSoundEffectsOn = true;
}

void SoundManager::onShow() {
    // Without this guard, showing the node again would turn both switches back on, whatever the
    // player had chosen.
    if (!made_) firstMade();
}

void SoundManager::start() {
    // The player's own switches, as boot read them from the record: music switched off
    // stays silent after a restart. Set directly, so nothing plays or stops twice.
    if (Session* session = findSession(*this)) {
        IsMusicOn = session->baseInfo->MusicOpen;
        IsSoundEffectsOn = session->baseInfo->SoundOpen;
    }
    for (const SoundInfo& info : soundInfos) {
        if (info.type == SoundType::SoundEffect) audio_->preload(info.audioClip);
    }
    // Runs after the switches are set, because Play skips a sound whose type is off.
    for (const SoundInfo& info : soundInfos) {
        if (info.playAndLoopOnStart) Play(info.id, true, 0);
    }
}

bool SoundManager::switchOn(SoundType type) const { return type == SoundType::Music ? IsMusicOn : IsSoundEffectsOn; }

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
    auto it = std::find_if(soundInfos.begin(), soundInfos.end(), [&](const SoundInfo& i) { return i.id == id; });
    if (it == soundInfos.end()) {
        logOf(*this).error("[SoundManager] There is no Sound Info with the given id: " + id);
        return;
    }
    if (!switchOn(it->type)) return;
    if (!node()) {
        logOf(*this).error("[SoundManager] not on a node; cannot play " + id);
        return;
    }
    Node* object = node()->createChild("sound_" + id);
    auto* source = object->addComponent<AudioSource>(audio_);
    source->clip = it->audioClip;
    source->label = it->id;
    source->kind = it->type == SoundType::Music ? AudioKind::Music : AudioKind::Effect;
    source->loop = loop;
    source->volume = it->clipVolume;
    source->play(playDelay > 0 ? playDelay : 0.0);
    // The entry holds its own copy of the SoundInfo, so stopType still knows the type after
    // soundInfos is replaced.
    PlayingSound entry{*it, source, object};
    (loop ? loopingAudioSources : playingAudioSources).push_back(std::move(entry));
}

void SoundManager::PlaySound(const std::string& id, bool isStopOther) {
    // Must come before Play, or the new sound would be stopped as well. Looping effects stop too,
    // but music goes on.
    if (isStopOther) stopType(SoundType::SoundEffect);
    Play(id, false, 0);
}

void SoundManager::PlayMusic(const std::string& id) {
    stopType(SoundType::Music);
    Play(id, true, 0);
    // Remembered even when music is off and Play did nothing: PlayMusic("a") while off is silent,
    // and switching music on later starts "a".
    curPlayMusicID = id;
}

void SoundManager::RecoverPlayMusic() {
    if (!curPlayMusicID.empty()) Play(curPlayMusicID, true, 0);
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
    bool& flag = type == SoundType::Music ? IsMusicOn : IsSoundEffectsOn;
    // Setting music on when it is already on must do nothing, or RecoverPlayMusic would start a
    // second copy over the first.
    if (flag == isOn) return;
    flag = isOn;
    if (!isOn) stopType(type);
    else if (type == SoundType::Music) RecoverPlayMusic();
}

// Leaves the entry in its list; the caller erases it.
void SoundManager::stopEntry(PlayingSound& entry) {
    if (Node* object = entry.object.get()) {
        entry.audioSource->stop();
        object->destroy();
    }
}

void SoundManager::stopType(SoundType type) {
    for (auto* list : {&playingAudioSources, &loopingAudioSources}) {
        for (auto it = list->begin(); it != list->end();) {
            if (it->soundInfo.type == type) {
                stopEntry(*it);
                it = list->erase(it);
            } else {
                ++it;
            }
        }
    }
}

void SoundManager::update(float dt) {
    // The backend moves on first, so a sound that ends in this step is removed in the same frame.
    // Looping entries are not swept here; they stay until stopType removes them.
    audio_->update(dt);
    for (auto it = playingAudioSources.begin(); it != playingAudioSources.end();) {
        if (!it->object || !it->audioSource->isPlaying()) {
            stopEntry(*it);
            it = playingAudioSources.erase(it);
        } else {
            ++it;
        }
    }
}

nlohmann::ordered_json SoundManager::toSaveDocument() {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc[stored::isMusicOn] = IsMusicOn;
    doc[stored::isSoundEffectsOn] = IsSoundEffectsOn;
    return doc;
}

void registerSoundManager(ComponentRegistry& registry, AudioBackend& audio, AssetSource assets) {
    // The factory keeps its own copy of the assets but only a reference to the backend.
    registry.add("SoundManager",
                 [&audio, assets = std::move(assets)] { return std::make_unique<SoundManager>(&audio, assets); });
}

}  // namespace lollan
