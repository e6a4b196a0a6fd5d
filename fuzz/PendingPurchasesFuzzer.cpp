// test-purchases.json, the desktop store's purchases not yet acknowledged, as read at start.
#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/time/Clock.h"
#include "platform/services/purchases/PendingPurchases.h"

using namespace lollan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FakeClock clock{LocalDateTime{2026, 12, 23, 10, 30, 0}};
    static Log log;  // no sink: the harness reads no lines
    // The folder is emptied for each input, so files left by an earlier one cannot enter the
    // counts.
    const auto folder = fuzz::folderWith("purchases", PendingPurchases::kFileName, fuzz::text(data, size));
    const PendingPurchases first(folder, clock, log);
    // Counted after the first reading, so whatever that reading added to the folder is part of the
    // baseline; the second reading may not change the number.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++files;
    const PendingPurchases again(folder, clock, log);
    std::size_t after = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++after;
    LOLLAN_FUZZ_CHECK(after == files, "what it left behind reads without a repair");
    // Compares whole lists, so a purchase lost, added or moved between the two readings stops the
    // run.
    LOLLAN_FUZZ_CHECK(again.list() == first.list(), "every purchase still reads, in order");
    return 0;
}
