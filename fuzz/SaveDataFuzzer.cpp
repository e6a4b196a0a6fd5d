// The "SaveData" entry as the save store loads it, and each of its seven values.
// Whatever a value reads as, written again it must read back the same, clean.
#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/time/Clock.h"
#include "state/Session.h"

using namespace lollan;

namespace {

template <class T>
void readAndRoundTrip(SaveDataManager& store, const char* key) {
    T value;
    const auto read = store.TryGet(key, value);
    if (read != SaveDataManager::ReadResult::Read && read != SaveDataManager::ReadResult::Salvaged) return;
    SaveDataManager again;
    again.SetText(key, toJsonText(value));
    T back;
    LOLLAN_FUZZ_CHECK(again.TryGet(key, back) == SaveDataManager::ReadResult::Read, "a written value reads back clean");
    LOLLAN_FUZZ_CHECK(back == value, "a written value reads back equal");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never flushed: the entry lives in memory only.
    static FakeClock clock{LocalDateTime{2026, 12, 23, 10, 30, 0}};
    static Log log;  // no sink: the harness reads no lines
    static Preferences prefs(fuzz::scratch() / "savedata", clock, log);
    SaveDataManager store;
    store.attach(&prefs);
    prefs.set(SaveDataManager::kPreferenceKey, fuzz::text(data, size));
    store.Load();
    readAndRoundTrip<BaseInfo>(store, "BASEINFO");
    for (const char* key : {"LVLIST", "LVLIST1", "LVLIST2", "LVLIST3", "LVLIST4"}) {
        readAndRoundTrip<StoryLvList>(store, key);
    }
    readAndRoundTrip<FreeLvList>(store, "FREELVLIST");
    return 0;
}
