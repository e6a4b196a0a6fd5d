/*
 * Implements the wiring of storage, clock, device and random source, the lookup of story lists by
 * land, and the joint save. It also holds the helpers that keep the level pointers valid: a
 * level's place is found by address before a list is assigned, and turned back into a pointer
 * afterwards.
 */
#include "state/PublicLollan.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/time/Clock.h"

namespace lollan {

namespace {

// Borrowed pointers, never deleted here, so the attached objects must stay alive until they are
// detached or replaced.
const Clock* attachedClock = nullptr;
Preferences* attachedPreferences = nullptr;
Device* attachedDevice = nullptr;
Random* attachedRandom = nullptr;

}  // namespace

// Gives the live list, so edits through the pointer show at once but reach the store only with a
// later save.
StoryLvList* PublicLollan::storyLvList(int theme) {
    switch (theme) {
        case 0: return &lvList.get();
        case 1: return &lvList1.get();
        case 2: return &lvList2.get();
        case 3: return &lvList3.get();
        case 4: return &lvList4.get();
        default: return nullptr;
    }
}

bool PublicLollan::assignStoryLvList(int theme, const StoryLvList& value) {
    switch (theme) {
        case 0: return lvList.assign(value);
        case 1: return lvList1.assign(value);
        case 2: return lvList2.assign(value);
        case 3: return lvList3.assign(value);
        case 4: return lvList4.assign(value);
        default: return false;
    }
}

// Staging changes the live values too, so they keep the new state even when the final write fails.
// A bad theme skips only the chapter list; the record and the free list are still saved.
bool PublicLollan::saveTogether(const BaseInfo& record, int theme, const StoryLvList* story, const FreeLvList* free) {
    baseInfo.stage(record);
    if (story) {
        switch (theme) {
            case 0: lvList.stage(*story); break;
            case 1: lvList1.stage(*story); break;
            case 2: lvList2.stage(*story); break;
            case 3: lvList3.stage(*story); break;
            case 4: lvList4.stage(*story); break;
            default: Log::error("saveTogether: theme " + std::to_string(theme) + " is no land; no chapter list is stored");
        }
    }
    if (free) freeLvList.stage(*free);
    return store().Save();
}

void PublicLollan::attach(Preferences& preferences, const Clock& clock) {
    attachedPreferences = &preferences;
    attachedClock = &clock;
    auto& saveStore = store();
    // Replaces the contents of the shared manager, so binding the preferences has to follow or the
    // fresh object would overwrite the binding.
    saveStore = SaveDataManager();
    saveStore.attach(&preferences);
    // Cleared before the resets below, which destroy the levels these may point to.
    curPlayingLvInfo = nullptr;
    nextPlayingLvInfo = nullptr;
    baseInfo.reset();
    lvList.reset();
    lvList1.reset();
    lvList2.reset();
    lvList3.reset();
    lvList4.reset();
    freeLvList.reset();
}

// Leaves the persistent values and level pointers in memory; only the bindings are dropped.
void PublicLollan::detach() {
    attachedPreferences = nullptr;
    attachedClock = nullptr;
    attachedDevice = nullptr;
    attachedRandom = nullptr;
    store().attach(nullptr);
}

const Clock& PublicLollan::clock() {
    static const SystemClock systemClock;
    return attachedClock ? *attachedClock : systemClock;
}

Preferences* PublicLollan::preferences() { return attachedPreferences; }

}  // namespace lollan

namespace lollan {

void PublicLollan::attachDevice(Device* device) { attachedDevice = device; }
void PublicLollan::attachRandom(Random* random) { attachedRandom = random; }
Device* PublicLollan::device() { return attachedDevice; }

// The fallback is seeded once, on first use without an attached source, and a source attached
// later still takes over.
Random& PublicLollan::random() {
    if (attachedRandom) return *attachedRandom;
    static Random fallback = Random::fromEntropy();
    return fallback;
}

}  // namespace lollan

namespace lollan {

// Compares addresses, not contents, because two levels may hold equal values. It must therefore
// run while the list still owns the level. A null level or one from another list gives no place,
// and the unused third index stays 0.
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

// The new list may be shorter than the old one: place {2, 5} in a chapter with 4 levels gives null
// instead of a pointer past the end.
BaseLvInfo* levelAtPlace(StoryLvList& list, const LevelPlace& place) {
    const std::size_t c = place.index[0], i = place.index[1];
    if (c < list.size() && i < list[c].Group.size()) return &list[c].Group[i];
    Log::warning("PublicLollan: the level in play has no place in the list assigned; its pointer is cleared");
    return nullptr;
}

BaseLvInfo* levelAtPlace(FreeLvList& list, const LevelPlace& place) {
    const std::size_t m = place.index[0], g = place.index[1], i = place.index[2];
    // The order matters: each index is checked before it is used to reach the next level of
    // nesting.
    if (m < list.size() && g < list[m].Group.size() && i < list[m].Group[g].levelList.size()) {
        return &list[m].Group[g].levelList[i];
    }
    Log::warning("PublicLollan: the level in play has no place in the list assigned; its pointer is cleared");
    return nullptr;
}

}  // namespace lollan
