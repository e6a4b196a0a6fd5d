// The player's settings file.
#include "FuzzSupport.h"
#include "app/Settings.h"

using namespace lollan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratch() / "settings.json";
    fuzz::writeFile(file, fuzz::text(data, size));
    // A new object for each input starts from its defaults, so what mergeFile took from an earlier
    // input cannot decide the checks on this one.
    Settings settings;
    settings.mergeFile(file);
    LOLLAN_FUZZ_CHECK(settings.scale >= 0 && settings.scale <= 8, "the scale stays in its range");
    LOLLAN_FUZZ_CHECK(settings.maxDownloadBytes >= 0, "the download limit is never negative");
    return 0;
}
