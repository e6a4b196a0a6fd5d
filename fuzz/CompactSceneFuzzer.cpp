// A compact scene twin whose header matches its text, so the CBOR body is what runs:
// it must decode or be passed over, never nest deeper than JSON text may.
#include "FuzzSupport.h"
#include "platform/core/loader/CompactScene.h"
#include "platform/core/storage/JsonDepth.h"

using namespace lollan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string text = "{}";
    static const std::string header = packCompactScene(text).substr(0, kCompactSceneHeaderBytes);
    std::string why;
    const auto doc = readCompactScene(header + fuzz::text(data, size), text, why);
    if (doc) {
        const std::string dumped = doc->dump();
        LOLLAN_FUZZ_CHECK(jsonTooDeepAt(dumped) == std::string_view::npos, "a twin nested deeper than JSON may");
    } else {
        LOLLAN_FUZZ_CHECK(!why.empty(), "a twin passed over without a reason");
    }
    return 0;
}
