// prefs.json as the game finds it at start: read, or kept aside, and written again.
#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/time/Clock.h"

using namespace lollan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FakeClock clock{LocalDateTime{2026, 12, 23, 10, 30, 0}};
    static Log log;  // no sink: the harness reads no lines
    const auto folder = fuzz::folderWith("prefs", Preferences::kFileName, fuzz::text(data, size));
    Preferences prefs(folder, clock, log);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& key : prefs.keys()) entries.emplace_back(key, prefs.get(key));
    prefs.set("fuzz", "written");
    LOLLAN_FUZZ_CHECK(prefs.flush(), "the file is written again");
    Preferences again(folder, clock, log);
    LOLLAN_FUZZ_CHECK(!again.keptAside(), "what the game writes it reads");
    for (const auto& [key, value] : entries) {
        LOLLAN_FUZZ_CHECK(again.get(key) == value || key == "fuzz", "every entry survives the rewrite");
    }
    return 0;
}
