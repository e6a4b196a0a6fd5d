#pragma once
// The game's state for one run: settings, switches, the level in play, the panel
// registry and the seven persistent values. Assigning a persistent value stores its
// snapshot and writes the whole store at once:
//
//     session.baseInfo->diamond += 10;     // edit in place...
//     session.baseInfo = session.baseInfo; // ...then assign to save
//
// The app owns one, built on its GameServices, and components reach it through
// SceneContext::session (sessionOf below).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene/Color.h"
#include "platform/core/scene/Signal.h"
#include "state/AccessOptions.h"
#include "state/BaseFreeModuleInfo.h"
#include "state/BaseInfo.h"
#include "state/BaseStoryModuleInfo.h"
#include "state/DATA_TYPE.h"
#include "state/GameEvent.h"
#include "state/GameServices.h"
#include "state/SaveChange.h"
#include "state/SaveDataManager.h"

namespace lollan {

class PanelBase;
class Clock;
class Component;
class Scene;
class Device;
class Preferences;
class Random;
class Session;

// Keeps curPlayingLvInfo and nextPlayingLvInfo on their level across an
// assignment of the list they point into (defined below Session).
template <class T>
class LevelPointerKeeper;

// What a persistent value holds before anything is assigned: a record dated at
// the session's clock, an empty list.
template <class T>
T blankValue(const Session&) {
    return T();
}
template <>
BaseInfo blankValue<BaseInfo>(const Session& session);

// One persistent value: reads give the live object, assignment saves.
template <class T, DATA_TYPE Key>
class PersistentValue {
public:
    explicit PersistentValue(Session& owner) : owner_(&owner) {}
    PersistentValue(const PersistentValue&) = delete;

    T& get() {
        if (!value_) value_ = std::make_unique<T>(blankValue<T>(*owner_));
        return *value_;
    }
    operator T&() { return get(); }
    T* operator->() { return &get(); }
    T& operator*() { return get(); }

    PersistentValue& operator=(const T& value) {
        assign(value);
        return *this;
    }
    // The same as assigning; false when the store could not be written (logged).
    bool assign(const T& value) {
        if (&value != value_.get()) {
            LevelPointerKeeper<T> keep(*owner_, get());
            get() = value;
            keep.rebind(get());
        }
        return store();
    }
    PersistentValue& operator=(T&& value) {
        if (&value != value_.get()) {
            LevelPointerKeeper<T> keep(*owner_, get());
            get() = std::move(value);
            keep.rebind(get());
        }
        store();
        return *this;
    }
    // Assigning a value to itself saves its current state.
    PersistentValue& operator=(const PersistentValue& other) {
        if (&other != this) *this = const_cast<PersistentValue&>(other).get();
        else store();
        return *this;
    }

    // Back to the placeholder, without saving.
    void reset() { value_.reset(); }

    // Like assigning, but only puts the snapshot into the store; the next Save writes
    // it, together with whatever else was staged (Session::saveTogether).
    void stage(const T& value) {
        if (&value != value_.get()) {
            LevelPointerKeeper<T> keep(*owner_, get());
            get() = value;
            keep.rebind(get());
        }
        saves().Set(std::string(dataTypeName(Key)), get());
    }

private:
    bool store() {
        stage(get());
        return saves().Save();
    }
    SaveDataManager& saves();

    Session* owner_;
    std::unique_ptr<T> value_;
};

using StoryLvList = std::vector<BaseStoryModuleInfo>;
using FreeLvList = std::vector<BaseFreeModuleInfo>;

class Session {
public:
    explicit Session(GameServices& services) : services_(&services) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    GameServices& services() const { return *services_; }

    // Settings, fixed for the run (filled from the settings files by the app).
    std::string ApplovinSdkKey;
    std::string ApplovinUserId;
    std::string ApplovinRewardUnitId;
    std::string ApplovinBannerUnitId;
    std::string dataURL;

    bool isShowAD = true;
    bool isTestMode = false;  // the app sets it from the LOLLAN_TEST_MODE build option
    Color packInfoColor = Color::white();
    bool isVIP = false;

    // The comfort choices, read from their own entry by attach(). setAccess stores
    // them (false when the file could not be written, logged) and tells the
    // listeners, so a running level shows the change at once.
    const AccessOptions& access() const { return access_; }
    bool setAccess(const AccessOptions& options);
    Signal<const AccessOptions&> accessChanged;

    // Point into the level lists. Assigning a list re-binds them to the level at
    // the same place in the new list, or to null when it has no such place.
    BaseLvInfo* curPlayingLvInfo = nullptr;
    BaseLvInfo* nextPlayingLvInfo = nullptr;

    // The panel registry: the first PanelBase of each child of "Canvas", in child
    // order. A panel leaves it when it is destroyed. Both operations live with the
    // panels, in src/ui (PanelRegistry.cpp): link lollan_ui to call them.
    std::vector<PanelBase*> list;
    // Rebuilds the registry from the children of the scene's root "Canvas".
    void registerAllPanels(Scene& scene);
    // updateUIInfo on every registered panel that is enabled and shown, in order.
    // A call made while one runs (a refresh that saves) is not nested: the running
    // one makes one more pass when it is done.
    void triggerAllUI();

    PersistentValue<BaseInfo, DATA_TYPE::BASEINFO> baseInfo{*this};
    PersistentValue<StoryLvList, DATA_TYPE::LVLIST> lvList{*this};
    PersistentValue<StoryLvList, DATA_TYPE::LVLIST1> lvList1{*this};
    PersistentValue<StoryLvList, DATA_TYPE::LVLIST2> lvList2{*this};
    PersistentValue<StoryLvList, DATA_TYPE::LVLIST3> lvList3{*this};
    PersistentValue<StoryLvList, DATA_TYPE::LVLIST4> lvList4{*this};
    PersistentValue<FreeLvList, DATA_TYPE::FREELVLIST> freeLvList{*this};

    // Lands are numbered 0 to 4.
    static constexpr int kLandCount = 5;
    static bool isLand(int theme) { return theme >= 0 && theme < kLandCount; }
    // The chapter list of a land, or null for a theme outside 0..4 (never another
    // land's list: a bad theme must not overwrite "LVLIST"). Its assignment saves;
    // for a bad theme it stores nothing and returns false.
    StoryLvList* storyLvList(int theme);
    bool assignStoryLvList(int theme, const StoryLvList& value);

    // The record and the lists given (null: left as they are) stored in one write of
    // the store, so a crash keeps either all of the change or none of it: a grant and
    // the flag that says it was given never part. The chapter list is the land
    // `theme`'s; a theme outside 0..4 stores no chapter list (logged). False when the
    // store could not be written (logged).
    bool saveTogether(const BaseInfo& record, int theme, const StoryLvList* story, const FreeLvList* free);

    // The record, a land's chapter list (nothing for a theme outside 0..4), the free
    // modules, each stored in one write of the store. False when it could not be
    // written (logged).
    bool saveRecord(const BaseInfo& record);
    bool saveStoryLvList(int theme, const StoryLvList& value);
    bool saveFreeLvList(const FreeLvList& value);

    // After each of the four saves above, once the store is written (or failed to
    // be): first the registered panels that show what changed refresh, in registry
    // order, then these listeners run, in the order they were added.
    Signal<const SaveChange&> saved;
    // What happened in play (words found, levels won, hints taken), for the counters.
    Signal<const GameEvent&> events;

    // Wires the preference storage and the clock for a fresh run: the save
    // store is emptied in memory and bound to `preferences`, the persistent
    // values go back to their placeholders, the level pointers are cleared.
    // Both must outlive the run (or the next attach()).
    void attach(Preferences& preferences, const Clock& clock);
    // Unbinds storage, clock, device and random source (the end of a test or run).
    void detach() { services_->detach(); }

    // The device (screen, identifiers) and the random source used by boot and Util.
    void attachDevice(Device* device) { services_->attachDevice(device); }
    void attachRandom(Random* random) { services_->attachRandom(random); }

    const Clock& clock() const { return services_->clock(); }
    Preferences* preferences() const { return services_->preferences(); }
    Device* device() const { return services_->device(); }
    Random& random() const { return services_->random(); }
    SaveDataManager& store() const { return services_->saves(); }

    // While the panels refresh, and what a save during it asked the next pass for.
    bool refreshingPanels = false;
    bool panelsAskedAgain = false;
    bool panelsAgainAll = false;
    std::vector<SaveChange> panelsAgainFor;

private:
    void publish(const SaveChange& change);
    std::string storedText(DATA_TYPE key) const;

    // The registry's refresh for one save; set by registerAllPanels.
    std::function<void(const SaveChange&)> refreshPanels_;
    GameServices* services_;
    AccessOptions access_;
};

template <class T, DATA_TYPE Key>
SaveDataManager& PersistentValue<T, Key>::saves() {
    return owner_->store();
}

// The session and services of the scene a component is in (the component must be
// in a scene whose context has them).
Session& sessionOf(const Component& component);
// The same, or null when the component is in no scene or its scene has no session.
Session* findSession(const Component& component);
GameServices& servicesOf(const Component& component);

// Where a level sits in a list: chapter and level, or module, group and level.
struct LevelPlace {
    std::size_t index[3]{};
};
std::optional<LevelPlace> findLevelPlace(const StoryLvList& list, const BaseLvInfo* level);
std::optional<LevelPlace> findLevelPlace(const FreeLvList& list, const BaseLvInfo* level);
BaseLvInfo* levelAtPlace(StoryLvList& list, const LevelPlace& place);
BaseLvInfo* levelAtPlace(FreeLvList& list, const LevelPlace& place);

template <class T>
class LevelPointerKeeper {
public:
    LevelPointerKeeper(Session& session, const T& list)
        : session_(session),
          cur_(findLevelPlace(list, session.curPlayingLvInfo)),
          next_(findLevelPlace(list, session.nextPlayingLvInfo)) {}
    void rebind(T& list) {
        if (cur_) session_.curPlayingLvInfo = levelAtPlace(list, *cur_);
        if (next_) session_.nextPlayingLvInfo = levelAtPlace(list, *next_);
    }

private:
    Session& session_;
    std::optional<LevelPlace> cur_, next_;
};

template <>
class LevelPointerKeeper<BaseInfo> {
public:
    LevelPointerKeeper(Session&, const BaseInfo&) {}
    void rebind(BaseInfo&) {}
};

}  // namespace lollan
