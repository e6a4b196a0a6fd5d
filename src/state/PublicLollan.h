#pragma once
// The game's shared state for the whole run: settings, switches, the level in
// play, the panel registry and the seven persistent values. Assigning a
// persistent value stores its snapshot and writes the whole store at once:
//
//     PublicLollan::baseInfo->diamond += 10;          // edit in place...
//     PublicLollan::baseInfo = PublicLollan::baseInfo; // ...then assign to save
//
// The app wires the storage first with attach().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene/Color.h"
#include "state/BaseFreeMoudleInfo.h"
#include "state/BaseInfo.h"
#include "state/BaseStoryMoudleInfo.h"
#include "state/DATA_TYPE.h"
#include "state/SaveDataManager.h"
#include "state/Singleton.h"

namespace lollan {

class Ca_BaseUI;
class Clock;
class Scene;
class Device;
class Preferences;
class Random;

// Keeps curPlayingLvInfo and nextPlayingLvInfo on their level across an
// assignment of the list they point into (defined below PublicLollan).
template <class T>
class LevelPointerKeeper;

// One persistent value: reads give the live object, assignment saves.
template <class T, DATA_TYPE Key>
class PersistentValue {
public:
    PersistentValue() = default;
    PersistentValue(const PersistentValue&) = delete;

    T& get() {
        if (!value_) value_ = std::make_unique<T>();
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
            LevelPointerKeeper<T> keep(get());
            get() = value;
            keep.rebind(get());
        }
        return store();
    }
    PersistentValue& operator=(T&& value) {
        if (&value != value_.get()) {
            LevelPointerKeeper<T> keep(get());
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
    // it, together with whatever else was staged (PublicLollan::saveTogether).
    void stage(const T& value) {
        if (&value != value_.get()) {
            LevelPointerKeeper<T> keep(get());
            get() = value;
            keep.rebind(get());
        }
        Singleton<SaveDataManager>::Instance().Set(std::string(dataTypeName(Key)), get());
    }

private:
    bool store() {
        stage(get());
        return Singleton<SaveDataManager>::Instance().Save();
    }

    std::unique_ptr<T> value_;
};

using StoryLvList = std::vector<BaseStoryMoudleInfo>;
using FreeLvList = std::vector<BaseFreeMoudleInfo>;

class PublicLollan {
public:
    PublicLollan() = delete;

    // Settings, fixed for the run (filled from the settings files by the app).
    static inline std::string ApplovinSdkKey;
    static inline std::string ApplovinUserId;
    static inline std::string ApplovinRewardUnitId;
    static inline std::string ApplovinBannerUnitId;
    static inline std::string dataURL;

    static inline bool isShowAD = true;
    static inline bool isTestMode = false;  // the app sets it from the LOLLAN_TEST_MODE build option
    static inline Color packInfoColor = Color::white();
    static inline bool isVIP = false;

    // Point into the level lists. Assigning a list re-binds them to the level at
    // the same place in the new list, or to null when it has no such place.
    static inline BaseLvInfo* curPlayingLvInfo = nullptr;
    static inline BaseLvInfo* nextPlayingLvInfo = nullptr;

    // The panel registry: the first Ca_BaseUI of each child of "Canvas", in child
    // order. A panel leaves it when it is destroyed. Both operations live with the
    // panels, in src/ui (PanelRegistry.cpp): link lollan_ui to call them.
    static inline std::vector<Ca_BaseUI*> list;
    // Rebuilds the registry from the children of the scene's root "Canvas".
    static void RigisterAllBaseUIList(Scene& scene);
    // updateUIInfo on every registered panel that is enabled and shown, in order.
    // A call made while one runs (a refresh that saves) is not nested: the running
    // one makes one more pass when it is done.
    static void triggerAllUI();

    static inline PersistentValue<BaseInfo, DATA_TYPE::BASEINFO> baseInfo;
    static inline PersistentValue<StoryLvList, DATA_TYPE::LVLIST> lvList;
    static inline PersistentValue<StoryLvList, DATA_TYPE::LVLIST1> lvList1;
    static inline PersistentValue<StoryLvList, DATA_TYPE::LVLIST2> lvList2;
    static inline PersistentValue<StoryLvList, DATA_TYPE::LVLIST3> lvList3;
    static inline PersistentValue<StoryLvList, DATA_TYPE::LVLIST4> lvList4;
    static inline PersistentValue<FreeLvList, DATA_TYPE::FREELVLIST> freeLvList;

    // Lands are numbered 0 to 4.
    static constexpr int kLandCount = 5;
    static bool isLand(int theme) { return theme >= 0 && theme < kLandCount; }
    // The chapter list of a land, or null for a theme outside 0..4 (never another
    // land's list: a bad theme must not overwrite "LVLIST"). Its assignment saves;
    // for a bad theme it stores nothing and returns false.
    static StoryLvList* storyLvList(int theme);
    static bool assignStoryLvList(int theme, const StoryLvList& value);

    // The record and the lists given (null: left as they are) stored in one write of
    // the store, so a crash keeps either all of the change or none of it: a grant and
    // the flag that says it was given never part. The chapter list is the land
    // `theme`'s; a theme outside 0..4 stores no chapter list (logged). False when the
    // store could not be written (logged).
    static bool saveTogether(const BaseInfo& record, int theme, const StoryLvList* story, const FreeLvList* free);

    // Wires the preference storage and the clock for a fresh run: the save
    // store is emptied in memory and bound to `preferences`, the persistent
    // values go back to their placeholders, the level pointers are cleared.
    // Both must outlive the run (or the next attach()).
    static void attach(Preferences& preferences, const Clock& clock);
    // Unbinds storage, clock, device and random source (the end of a test or run).
    static void detach();

    // The device (screen, identifiers) and the random source used by boot and
    // Util; null / a source seeded from the system until attached.
    static void attachDevice(Device* device);
    static void attachRandom(Random* random);

    // The attached clock, or the system clock before attach().
    static const Clock& clock();
    static Preferences* preferences();
    static Device* device();
    static Random& random();
    static SaveDataManager& store() { return Singleton<SaveDataManager>::Instance(); }
};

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
    explicit LevelPointerKeeper(const T& list)
        : cur_(findLevelPlace(list, PublicLollan::curPlayingLvInfo)),
          next_(findLevelPlace(list, PublicLollan::nextPlayingLvInfo)) {}
    void rebind(T& list) {
        if (cur_) PublicLollan::curPlayingLvInfo = levelAtPlace(list, *cur_);
        if (next_) PublicLollan::nextPlayingLvInfo = levelAtPlace(list, *next_);
    }

private:
    std::optional<LevelPlace> cur_, next_;
};

template <>
class LevelPointerKeeper<BaseInfo> {
public:
    explicit LevelPointerKeeper(const BaseInfo&) {}
    void rebind(BaseInfo&) {}
};

}  // namespace lollan
