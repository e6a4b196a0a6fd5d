#include "state/PublicLollan.h"

#include "platform/core/Random.h"
#include "platform/core/time/Clock.h"

namespace lollan {

namespace {

const Clock* attachedClock = nullptr;
Preferences* attachedPreferences = nullptr;
Device* attachedDevice = nullptr;
Random* attachedRandom = nullptr;

}  // namespace

StoryLvList& PublicLollan::storyLvList(int theme) {
    switch (theme) {
        case 1: return lvList1.get();
        case 2: return lvList2.get();
        case 3: return lvList3.get();
        case 4: return lvList4.get();
        default: return lvList.get();
    }
}

void PublicLollan::assignStoryLvList(int theme, const StoryLvList& value) {
    switch (theme) {
        case 1: lvList1 = value; break;
        case 2: lvList2 = value; break;
        case 3: lvList3 = value; break;
        case 4: lvList4 = value; break;
        default: lvList = value; break;
    }
}

void PublicLollan::attach(Preferences& preferences, const Clock& clock) {
    attachedPreferences = &preferences;
    attachedClock = &clock;
    auto& saveStore = store();
    saveStore = SaveDataManager();
    saveStore.attach(&preferences);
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

Random& PublicLollan::random() {
    if (attachedRandom) return *attachedRandom;
    static Random fallback = Random::fromEntropy();
    return fallback;
}

}  // namespace lollan
