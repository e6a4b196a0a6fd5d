// The lenient readers: level-file values and the forgiving number reads, over
// every value of any document.
#include <climits>
#include <cmath>

#include "FuzzSupport.h"
#include "platform/core/storage/JsonDepth.h"
#include "platform/core/storage/LenientNumber.h"
#include "puzzle/controller/SaveDocReader.h"
#include "puzzle/level/LenientJson.h"

using namespace lollan;

namespace {

// Reads the value itself with each reader first and only then goes down, so scalars, arrays and
// objects all meet the same calls. Iterating an object gives its values, not its keys.
void visit(const nlohmann::json& value, SaveDocReader& reader, int depth) {
    // 7 is a marker: a read that answers NotANumber but still wrote its output would show as a
    // different number.
    int i = 7;
    const NumberRead how = readInt32(value, i);
    if (how == NumberRead::NotANumber) LOLLAN_FUZZ_CHECK(i == 7, "a failed read leaves the value");
    double d = 0;
    if (readDouble(value, d) != NumberRead::NotANumber) LOLLAN_FUZZ_CHECK(std::isfinite(d), "numbers read are finite");
    (void)lenient::toInt(value, -1);
    reader.asInt(value, "v");
    reader.asBool(value, "v");
    reader.asString(value, "v");
    // Asked of scalars and arrays too, where there is no key to find.
    for (const char* key : {"id", "type", "letters", "words", "rowCount", "word", "coinIndices"}) {
        (void)lenient::getInt(value, key);
        (void)lenient::getBool(value, key);
        (void)lenient::getString(value, key);
        (void)lenient::getArray(value, key);
        (void)reader.getArray(value, key, "v");
        (void)reader.getObject(value, key, "v");
    }
    // The root is depth 0, so a value at depth 65 is still read but its children are not.
    if (depth > 64 || !value.is_structured()) return;
    for (const auto& child : value) visit(child, reader, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json doc = parseBoundedJson(fuzz::text(data, size));
    if (doc.is_discarded()) return 0;
    SaveDocReader reader;
    visit(doc, reader, 0);
    return 0;
}
