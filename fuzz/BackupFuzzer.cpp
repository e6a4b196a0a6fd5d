// A backup as Import and a restore read it (a file, or the game server's answer).
// Whatever reads as a backup, written again, must read back the same records.
#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/time/Clock.h"
#include "state/BackupForm.h"
#include "state/InitGame.h"
#include "state/Session.h"

using namespace lollan;

namespace {

// The lists of a fresh install, which every backup is written against.
const BackupRecords& fresh() {
    static const BackupRecords records = [] {
        static FakeClock clock{LocalDateTime{2026, 12, 23, 10, 30, 0}};
        static Log log;  // no sink: the harness reads no lines
        static Preferences prefs(fuzz::scratch() / "backup", clock, log);
        static GameServices services;
        static Session session(services);
        session.attach(prefs, clock);
        InitGame boot(&session);
        BackupRecords r;
        r.player = boot.getDefaultInfo();
        for (auto& land : r.story) land = boot.getDefaultStoryLvList();
        r.free = boot.getDefaultFreeModuleInfo();
        return r;
    }();
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const BackupReading read = readBackup(fuzz::text(data, size), fresh());
    LOLLAN_FUZZ_CHECK(read.records.has_value() != !read.error.empty(), "a backup is read whole or refused with why");
    if (!read.records) return 0;
    const BackupReading again = readBackup(writeBackup(*read.records, fresh()), fresh());
    LOLLAN_FUZZ_CHECK(again.records.has_value(), "a backup written reads back");
    LOLLAN_FUZZ_CHECK(again.records && *again.records == *read.records, "a backup written reads back the same");
    return 0;
}
