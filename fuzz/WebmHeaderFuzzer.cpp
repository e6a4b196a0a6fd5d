// Any bytes as a clip's header: a length comes out only when it is a real number of
// seconds above zero.
#include <cmath>

#include "FuzzSupport.h"
#include "platform/desktop/video/WebmHeader.h"

using namespace lollan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto info = readWebmHeader(fuzz::text(data, size))) {
        LOLLAN_FUZZ_CHECK(info->duration > 0 && std::isfinite(info->duration), "a length that is no length");
        LOLLAN_FUZZ_CHECK(info->frameRate >= 0, "a negative frame rate");
    }
    return 0;
}
