/*
 * Connects the live game values to the save store and announces what a save wrote. The save
 * methods put values into the store, write it, and then publish the change to panels and
 * listeners, even when the write failed. The component helpers come in two kinds: some throw when
 * the scene lacks what is asked for, others return null or a fallback. The level-place functions
 * at the end turn a pointer into list positions and back, so it can follow its level when a list
 * is replaced.
 */
#include "state/Session.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/scene/Component.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/Clock.h"

namespace lollan {

// The pointer is to the live list, created empty on first use. Edits through it are stored only by
// a later assignment, and attach() invalidates it by resetting the values.
StoryLvList* Session::storyLvList(int theme) {
    switch (theme) {
        case 0: return &lvList.get();
        case 1: return &lvList1.get();
        case 2: return &lvList2.get();
        case 3: return &lvList3.get();
        case 4: return &lvList4.get();
        default: return nullptr;
    }
}

// Passing back the list that storyLvList returned is fine: assign recognises its own object by
// address, skips the copy and just saves it.
bool Session::assignStoryLvList(int theme, const StoryLvList& value) {
    switch (theme) {
        case 0: return lvList.assign(value);
        case 1: return lvList1.assign(value);
        case 2: return lvList2.assign(value);
        case 3: return lvList3.assign(value);
        case 4: return lvList4.assign(value);
        default: return false;
    }
}

bool Session::saveTogether(const BaseInfo& record, int theme, const StoryLvList* story, const FreeLvList* free) {
    SaveChange change;
    change.record = true;
    // Set only when a list will really be staged, so listeners are not told of a land that was not
    // stored.
    if (story && isLand(theme)) change.storyLand = theme;
    change.freeList = free != nullptr;
    // Copied before stage overwrites it. `record` may be the live object, already edited in place,
    // so the old values can be found only in the stored text.
    const std::string before = storedText(DATA_TYPE::BASEINFO);
    baseInfo.stage(record);
    if (story) {
        switch (theme) {
            case 0: lvList.stage(*story); break;
            case 1: lvList1.stage(*story); break;
            case 2: lvList2.stage(*story); break;
            case 3: lvList3.stage(*story); break;
            case 4: lvList4.stage(*story); break;
            default:
                sharedLog().error("saveTogether: theme " + std::to_string(theme) +
                                  " is no land; no chapter list is stored");
        }
    }
    if (free) freeLvList.stage(*free);
    // The staging above touched memory only; this is the single write that covers the record and
    // the lists together.
    change.written = store().Save();
    change.recordFields = changedMembers(before, storedText(DATA_TYPE::BASEINFO));
    publish(change);
    return change.written;
}

bool Session::saveRecord(const BaseInfo& record) {
    SaveChange change;
    change.record = true;
    const std::string before = storedText(DATA_TYPE::BASEINFO);
    // assign both stages the record and writes the store, so the old text has to be taken before
    // it and the new text after.
    change.written = baseInfo.assign(record);
    change.recordFields = changedMembers(before, storedText(DATA_TYPE::BASEINFO));
    publish(change);
    return change.written;
}

bool Session::saveStoryLvList(int theme, const StoryLvList& value) {
    // Returns before publishing, so a bad theme causes no refresh and no notice.
    if (!isLand(theme)) return false;
    SaveChange change;
    change.storyLand = theme;
    change.written = assignStoryLvList(theme, value);
    publish(change);
    return change.written;
}

bool Session::saveFreeLvList(const FreeLvList& value) {
    SaveChange change;
    change.freeList = true;
    change.written = freeLvList.assign(value);
    publish(change);
    return change.written;
}

void Session::publish(const SaveChange& change) {
    // The function is empty until panels are registered, and calling an empty std::function
    // throws.
    if (refreshPanels_) refreshPanels_(change);
    saved.invoke(change);
}

std::string Session::storedText(DATA_TYPE key) const {
    const auto& data = store().data();
    const auto it = data.find(std::string(dataTypeName(key)));
    // A key not stored yet gives empty text, which changedMembers takes as no object, so the first
    // save of a record lists all its members as changed.
    return it == data.end() ? std::string() : it->second;
}

void Session::attach(Preferences& preferences, const Clock& clock) {
    // Binds the new clock and store before the values are reset: a blank record is built on its
    // next use and dated by whatever clock is attached then.
    services_->attach(preferences, clock);
    // These point into the lists reset below and would dangle if they kept their values.
    curPlayingLvInfo = nullptr;
    nextPlayingLvInfo = nullptr;
    baseInfo.reset();
    lvList.reset();
    lvList1.reset();
    lvList2.reset();
    lvList3.reset();
    lvList4.reset();
    freeLvList.reset();
    access_ = readAccessOptions(preferences);
}

// The choices take effect and the listeners run even when nothing could be stored; the result
// speaks only of the storage.
bool Session::setAccess(const AccessOptions& options) {
    access_ = options;
    Preferences* prefs = preferences();
    const bool stored = prefs && storeAccessOptions(*prefs, options);
    if (!prefs) sharedLog().error("Accessibility: no preference storage attached; the choices were not stored");
    accessChanged.invoke(access_);
    return stored;
}

template <>
BaseInfo blankValue<BaseInfo>(const Session& session) {
    return BaseInfo(session.clock().now());
}

Session& sessionOf(const Component& component) {
    Session* session = component.context().session;
    if (!session) throw std::logic_error("the scene of this component has no game session");
    return *session;
}

// Checks the scene first, so it can be asked of a component that is in none, where sessionOf needs
// one.
Session* findSession(const Component& component) {
    Scene* scene = component.scene();
    return scene ? scene->context().session : nullptr;
}

GameServices& servicesOf(const Component& component) {
    GameServices* services = component.context().services;
    if (!services) throw std::logic_error("the scene of this component has no game services");
    return *services;
}

GameServices* findServices(const Component& component) {
    Scene* scene = component.scene();
    return scene ? scene->context().services : nullptr;
}

// A missing scene, missing services and a missing player all come back as null, so callers need a
// single test.
SoundPlayer* soundPlayerOf(const Component& component) {
    GameServices* services = findServices(component);
    return services ? services->sound : nullptr;
}

NetworkManager* networkOf(const Component& component) {
    GameServices* services = findServices(component);
    return services ? services->network : nullptr;
}

PuzzleController* puzzleOf(const Component& component) {
    GameServices* services = findServices(component);
    return services ? services->puzzle : nullptr;
}

const Clock& clockOf(const Component& component) {
    // Static because a reference to it is returned and must stay valid after the call.
    static const SystemClock systemClock;
    GameServices* services = findServices(component);
    return services ? services->clock() : systemClock;
}

void GameServices::attach(Preferences& preferences, const Clock& clock) {
    prefs_ = &preferences;
    clock_ = &clock;
    // A fresh store drops the entries, the cached pieces and the last loaded text, but also the
    // storage pointer, so it has to be attached again afterwards. Nothing is read here; that takes
    // a Load.
    saves_ = SaveDataManager();
    saves_.attach(&preferences);
}

void GameServices::detach() {
    prefs_ = nullptr;
    clock_ = nullptr;
    device_ = nullptr;
    random_ = nullptr;
    // The entries stay in memory, but a Save from now on logs an error and returns false.
    saves_.attach(nullptr);
}

const Clock& GameServices::clock() const {
    static const SystemClock systemClock;
    return clock_ ? *clock_ : systemClock;
}

}  // namespace lollan

namespace lollan {

// Matches by address, not by content, so equal levels are not confused. The second level of the
// first chapter gives {0, 1, 0}, the last index being unused. A pointer into another list finds
// nothing, and LevelPointerKeeper then leaves it alone.
std::optional<LevelPlace> findLevelPlace(const StoryLvList& list, const BaseLvInfo* level) {
    if (!level) return std::nullopt;
    for (std::size_t c = 0; c < list.size(); ++c) {
        const auto& group = list[c].Group;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (&group[i] == level) return LevelPlace{{c, i, 0}};
        }
    }
    return std::nullopt;
}

// The same search one step deeper: module, group, then level, so all three indexes count.
std::optional<LevelPlace> findLevelPlace(const FreeLvList& list, const BaseLvInfo* level) {
    if (!level) return std::nullopt;
    for (std::size_t m = 0; m < list.size(); ++m) {
        const auto& groups = list[m].Group;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const auto& levels = groups[g].levelList;
            for (std::size_t i = 0; i < levels.size(); ++i) {
                if (&levels[i] == level) return LevelPlace{{m, g, i}};
            }
        }
    }
    return std::nullopt;
}

BaseLvInfo* levelAtPlace(StoryLvList& list, const LevelPlace& place) {
    const std::size_t c = place.index[0], i = place.index[1];
    // The new list may be shorter: chapter index 2 in a list of two chapters gives null. The
    // chapter is tested first because the second test reads list[c].
    if (c < list.size() && i < list[c].Group.size()) return &list[c].Group[i];
    sharedLog().warning("PublicLollan: the level in play has no place in the list assigned; its pointer is cleared");
    return nullptr;
}

BaseLvInfo* levelAtPlace(FreeLvList& list, const LevelPlace& place) {
    const std::size_t m = place.index[0], g = place.index[1], i = place.index[2];
    // Each test guards the index used by the next, so their order matters.
    if (m < list.size() && g < list[m].Group.size() && i < list[m].Group[g].levelList.size()) {
        return &list[m].Group[g].levelList[i];
    }
    sharedLog().warning("PublicLollan: the level in play has no place in the list assigned; its pointer is cleared");
    return nullptr;
}

}  // namespace lollan
