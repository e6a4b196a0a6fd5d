/*
 * Brings the session's saved state to life at start and builds new content for whatever has no
 * usable saved value. boot() loads the store, reads seven values through readStored(), copies the
 * raw text aside if something did not read, and only then assigns the session. That order matters
 * because each assignment writes the store. The default builders nest, a free list being made of
 * modules, groups and levels, and the chapter, group and level builders consult openAllLvs, which
 * boot() therefore sets before anything is built.
 */
#include "state/InitGame.h"

#include <algorithm>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/storage/AtomicFile.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/time/Clock.h"
#include "state/StoredKeys.h"
#include "state/VipDays.h"

namespace lollan {

namespace {

// An empty value can mean that the key was absent or that its text was unreadable; the flag tells
// the two apart.
template <class T>
struct StoredValue {
    std::optional<T> value;
    bool unreadable = false;
};

// Reads one key and reports trouble in two ways: through the result, and by adding the key's name
// to the caller's list. One list is passed through all seven reads, so boot() can decide once,
// afterwards, whether the loaded text has to be kept aside.
template <class T>
StoredValue<T> readStored(const Session& session, DATA_TYPE key, std::vector<std::string>& unreadable) {
    SaveDataManager& store = session.store();
    StoredValue<T> out;
    T value = blankValue<T>(session);
    const std::string name(dataTypeName(key));
    switch (store.TryGet(name, value)) {
        case SaveDataManager::ReadResult::Read: out.value = std::move(value); break;
        case SaveDataManager::ReadResult::Salvaged:
            // Used, but the text as it was is kept aside too.
            out.value = std::move(value);
            unreadable.push_back(name);
            break;
        case SaveDataManager::ReadResult::Unreadable:
            // The value stays empty here, so boot() falls back to the default for this key alone.
            out.unreadable = true;
            unreadable.push_back(name);
            break;
        case SaveDataManager::ReadResult::Absent: break;
    }
    return out;
}

}  // namespace

// The order carries meaning: getDefaultFreeModuleInfo() derives level numbers from the position.
// SUNRISE, the first, gets levels 1 to 12 and GREEN, the fiftieth, gets 589 to 600, so inserting
// or moving a name shifts the levels of every module behind it.
const std::vector<std::string>& InitGame::freeModuleNames() {
    static const std::vector<std::string> names = {
        "SUNRISE",   "FOREST",   "CANYON",  "SKY",         "TROPIC",     "MOUNTAIN", "WINTER", "FLORA",     "AUTUMN",
        "JUNGLE",    "DESERT",   "OCEAN",   "FIELD",       "LAKE",       "VISTA",    "CLIFF",  "BEACH",     "FOG",
        "CELESTIAL", "WOODLAND", "OUTBACK", "FROST",       "TIMBERLAND", "HILLS",    "MIST",   "FORMATION", "COAST",
        "TWLIGHT",   "MARSH",    "WOODS",   "ARID",        "TIDE",       "PASSAGE",  "AIR",    "LAGOON",    "PEAK",
        "ICE",       "BLOOM",    "FALL",    "RAIN FOREST", "ROWS",       "BASIN",    "VIEW",   "PRECIPICE", "STARLIGHT",
        "REFLECT",   "MAJESTY",  "ASTRAL",  "STONE",       "GREEN"};
    return names;
}

void InitGame::boot() {
    Session& game = session();
    if (Device* device = game.device()) {
        device->keepScreenOn(true);
    } else {
        sharedLog().warning("InitGame: no device attached; the screen may dim");
    }
    // Has to be set before any default is built, since the builders read it for locks and stars.
    openAllLvs = game.isTestMode;
    game.packInfoColor = Color::parseHtml("#4f20aa").value_or(Color::white());

    SaveDataManager& store = game.store();
    store.Load();
    // Test mode drops the loaded progress, so that the unlocked defaults are built in place of it.
    if (openAllLvs) store.Clear();

    std::vector<std::string> unreadable;
    auto info = readStored<BaseInfo>(game, DATA_TYPE::BASEINFO, unreadable);
    auto list0 = readStored<StoryLvList>(game, DATA_TYPE::LVLIST, unreadable);
    auto list1 = readStored<StoryLvList>(game, DATA_TYPE::LVLIST1, unreadable);
    auto list2 = readStored<StoryLvList>(game, DATA_TYPE::LVLIST2, unreadable);
    auto list3 = readStored<StoryLvList>(game, DATA_TYPE::LVLIST3, unreadable);
    auto list4 = readStored<StoryLvList>(game, DATA_TYPE::LVLIST4, unreadable);
    auto free = readStored<FreeLvList>(game, DATA_TYPE::FREELVLIST, unreadable);

    // Only the theme is replaced and the rest of the stored record is kept. With a stored theme of
    // 7, for example, the player keeps coins and props but starts in the land of a default
    // BaseInfo.
    if (info.value && !Session::isLand(info.value->theme)) {
        // A land that does not exist would select no chapter list and no land art.
        const int land = BaseInfo().theme;
        sharedLog().warning("InitGame: the stored theme " + std::to_string(info.value->theme) +
                            " is no land (0 to 4); the record starts in land " + std::to_string(land));
        info.value->theme = land;
        const std::string name(dataTypeName(DATA_TYPE::BASEINFO));
        // A salvaged record has already put this name on the list; the search keeps it from being
        // named twice in the log.
        if (std::find(unreadable.begin(), unreadable.end(), name) == unreadable.end()) unreadable.push_back(name);
    }

    // A repeated boot must not go on reporting the file of an earlier one.
    keptAside_.reset();
    // Both tests are needed: the text can be damaged as a whole without any single key being
    // reported, and a key can fail inside text that parsed. This has to stay above the assignments
    // below, which write the store.
    if (!openAllLvs && (store.loadedTextHadUnreadableParts() || !unreadable.empty())) {
        keepUnreadableSaveDataAside(unreadable);
    }

    BaseInfo player = info.value ? std::move(*info.value) : getDefaultInfo();
    // VIP days run out while the game is closed too.
    refreshVipLeftTime(player, game.clock().now());
    // Taken after the recount, so days that ran out while the game was closed end the VIP state,
    // and before the next line moves player away.
    game.isVIP = player.vipLeftTime > 0;
    game.baseInfo = std::move(player);
    // Each list falls back on its own, so one unreadable list does not reset the progress in the
    // others.
    game.lvList = list0.value ? std::move(*list0.value) : getDefaultStoryLvList();
    game.lvList1 = list1.value ? std::move(*list1.value) : getDefaultStoryLvList();
    game.lvList2 = list2.value ? std::move(*list2.value) : getDefaultStoryLvList();
    game.lvList3 = list3.value ? std::move(*list3.value) : getDefaultStoryLvList();
    game.lvList4 = list4.value ? std::move(*list4.value) : getDefaultStoryLvList();
    game.freeLvList = free.value ? std::move(*free.value) : getDefaultFreeModuleInfo();
}

// Failure here does not stop the boot: without a data folder, or when the write fails, it logs and
// returns, and boot() goes on with defaults. keptAside_ is set only once the file has been
// written.
void InitGame::keepUnreadableSaveDataAside(const std::vector<std::string>& unreadableKeys) {
    SaveDataManager& store = session().store();
    Preferences* prefs = store.preferences();
    // An empty list means that the text as a whole was at fault and not a known key, so the
    // message needs other wording. Otherwise the names are joined with commas.
    std::string what = unreadableKeys.empty() ? std::string("the entry itself") : std::string();
    for (const auto& key : unreadableKeys) what += (what.empty() ? "" : ", ") + key;
    if (!prefs) {
        sharedLog().error("InitGame: SaveData has unreadable parts (" + what +
                          ") and there is no data folder to keep it in");
        return;
    }
    auto target =
        AtomicFile::asideName(prefs->folder(), stored::saveData, session().clock().now().fileStamp(), ".json");
    if (!AtomicFile::write(sharedLog(), target, store.loadedText())) {
        sharedLog().error("InitGame: SaveData has unreadable parts (" + what +
                          ") and could not be kept aside; defaults replace them");
        return;
    }
    keptAside_ = target.string();
    sharedLog().error("InitGame: SaveData has unreadable parts (" + what + "); the whole entry is kept as " +
                      target.string() + " and defaults replace only those parts");
}

// PlayerBackup also builds its baseline from these values, for writing backups as well as reading
// them, so changing a number here affects both.
BaseInfo InitGame::getDefaultInfo() {
    BaseInfo info(session().clock().now());
    info.hp = 15;
    info.diamond = 360;
    info.coin = 0;
    info.dailyDays = 0;
    info.sign_Prop = 10;
    info.vipLeftTime = 0;
    info.addTime_Prop = 10;
    return info;
}

// Eleven numbered chapters of six levels come first, then three chapters of a single level, which
// makes the 14 reserved entries.
StoryLvList InitGame::getDefaultStoryLvList() {
    StoryLvList list;
    list.reserve(14);
    for (int k = 1; k <= 11; ++k) {
        int offset;
        // The offset is the number just before the chapter's first level. Chapters 1 to 3 get 0, 6
        // and 12 and so cover 1 to 18. Chapter 4 gets 19 and starts at 20, which leaves 19 for
        // STORY1.
        if (k <= 3) offset = 6 * (k - 1);
        else if (k <= 9) offset = 6 * k - 5;
        else offset = 6 * k - 4;
        list.push_back(getBaseStoryModuleInfo(k, 6, offset));
    }
    list.push_back(getSpecialModuleInfo("STORY1", 19, 38));
    list.push_back(getSpecialModuleInfo("STORY2", 55, 110));
    list.push_back(getSpecialModuleInfo("BOSS", 61, 122));
    return list;
}

// Here startLv is the chapter number and startLvNum the offset before its first level. The call
// (2, 6, 6) yields levels "2-1" to "2-6" with targets 7 to 12, a maxLv of 12 and, outside test
// mode, needStars of 6 * 2 * 2 = 24.
BaseStoryModuleInfo InitGame::getBaseStoryModuleInfo(int startLv, int totalLvs, int startLvNum) {
    BaseStoryModuleInfo chapter;
    // A negative count would turn into a huge size when cast, and reserve() would throw; the loop
    // below simply does not run for it.
    chapter.Group.reserve(static_cast<std::size_t>(totalLvs > 0 ? totalLvs : 0));
    for (int i = 1; i <= totalLvs; ++i) {
        BaseLvInfo lv;
        lv.LvName = std::to_string(startLv) + "-" + std::to_string(i);
        lv.targetLvNum = startLvNum + i;
        lv.lvStar = openAllLvs ? 3 : 0;
        lv.isLock = !openAllLvs;
        chapter.Group.push_back(std::move(lv));
    }
    // Chapter 1 is open from the start, because a new player has no stars to open it with.
    chapter.isLock = startLv != 1 && !openAllLvs;
    chapter.needStars = openAllLvs ? 0 : totalLvs * startLv * 2;
    chapter.maxLv = startLvNum + totalLvs;
    chapter.groupName = std::to_string(startLv);
    return chapter;
}

// Wraps a single level in a chapter of its own, under the same name. Unlike in the numbered
// chapters, needStars keeps its value in test mode; only the locks and stars change.
BaseStoryModuleInfo InitGame::getSpecialModuleInfo(const std::string& nameStr, int targetNum, int needStars) {
    BaseStoryModuleInfo chapter;
    BaseLvInfo lv;
    lv.LvName = nameStr;
    lv.targetLvNum = targetNum;
    lv.lvStar = openAllLvs ? 3 : 0;
    lv.isLock = !openAllLvs;
    chapter.Group.push_back(std::move(lv));
    chapter.needStars = needStars;
    chapter.maxLv = targetNum;
    chapter.groupName = nameStr;
    chapter.isLock = !openAllLvs;
    return chapter;
}

FreeLvList InitGame::getDefaultFreeModuleInfo() {
    FreeLvList list;
    const auto& names = freeModuleNames();
    list.reserve(names.size());
    for (int m = 1; m <= static_cast<int>(names.size()); ++m) {
        BaseFreeModuleInfo module;
        module.moduleName = names[static_cast<std::size_t>(m - 1)];
        module.moduleLv = 0;
        // Twelve levels to a module, counted from 1: module 2 runs from 13 to 24. The numbers
        // given out in getGroupLvList() have to fall in this range.
        module.startLv = 12 * m - 11;
        module.endLv = 12 * m;
        module.Group = getBaseFreeGroup(m);
        list.push_back(std::move(module));
    }
    return list;
}

std::vector<BaseFreeGroupInfo> InitGame::getBaseFreeGroup(int itemIdx) {
    std::vector<BaseFreeGroupInfo> groups;
    groups.reserve(3);
    for (int g = 1; g <= 3; ++g) {
        BaseFreeGroupInfo group;
        group.GroupName = "GROUP" + std::to_string(g);
        group.moduleLv = 0;
        // A new game opens only the first group of the first module.
        group.isLock = !((itemIdx == 1 && g == 1) || openAllLvs);
        group.ItemIdx = itemIdx;
        group.GroupIdx = g;
        group.levelList = getGroupLvList(itemIdx, g);
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<BaseLvInfo> InitGame::getGroupLvList(int itemIdx, int groupIdx) {
    std::vector<BaseLvInfo> levels;
    levels.reserve(4);
    for (int i = 0; i < 4; ++i) {
        BaseLvInfo lv;
        // Numbers run on across groups and modules, while index restarts at 0 in each group.
        // Module 1, group 1, i = 0 gives 12 + 4 + 0 - 15 = 1; module 2, group 3, i = 3 gives 24 +
        // 12 + 3 - 15 = 24, that module's endLv.
        lv.LevelIdx = 12 * itemIdx + 4 * groupIdx + i - 15;
        lv.index = i;
        lv.LvName = std::to_string(lv.LevelIdx);
        lv.words = "";
        lv.bestTime = 0;
        lv.lvStar = 0;
        lv.ItemIdx = itemIdx;
        lv.GroupIdx = groupIdx;
        lv.mode = 1;
        // Narrower than the group's lock: inside the one open group, only level 1 can be played at
        // first.
        lv.isLock = !((groupIdx == 1 && itemIdx == 1 && i == 0) || openAllLvs);
        levels.push_back(std::move(lv));
    }
    return levels;
}

}  // namespace lollan
