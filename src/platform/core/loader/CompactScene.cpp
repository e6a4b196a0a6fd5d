/*
 * Stores a parsed scene as CBOR behind a header that ties it to the exact JSON text it came from.
 * packCompactScene() writes such a twin; readCompactTwin() finds it beside the JSON file and
 * passes it to readCompactScene(), which checks the header before decoding. The hash covers the
 * text, not the document, so even a whitespace edit makes the twin stale. Any refusal yields an
 * empty result, and the caller is left to read the JSON.
 */
#include "platform/core/loader/CompactScene.h"

#include <cstdint>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/storage/AssetFile.h"
#include "platform/core/storage/JsonDepth.h"

namespace lollan {
namespace {

constexpr char kMagic[4] = {'L', 'W', 'S', 'C'};
// The reader accepts this number alone, so raising it makes twins of an earlier layout fall back
// to their JSON.
constexpr std::uint32_t kFormat = 1;
// Magic, format, the text's length and hash, each little-endian.
constexpr std::size_t kHeaderBytes = 4 + 4 + 8 + 8;
static_assert(kHeaderBytes == kCompactSceneHeaderBytes);

// A quick 64-bit hash of the text, eight bytes a step: it tells a twin from one made of
// another text, and costs a fraction of the parse it saves.
std::uint64_t textHash(std::string_view text) {
    // Seeding with the length separates texts that differ only in trailing zero bytes, which the
    // zero-padded tail could not tell apart.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
    auto mix = [&h](std::uint64_t word) {
        h ^= word * 0xBF58476D1CE4E5B9ull;
        h = (h << 31 | h >> 33) * 0x94D049BB133111EBull;
    };
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // memcpy because the text may start at any address, where reading through a 64-bit pointer
        // would be undefined.
        std::memcpy(&word, text.data() + i, 8);
        mix(word);
    }
    std::uint64_t tail = 0;
    // Packs the last 0 to 7 bytes, lowest first. The cast to unsigned keeps a byte of 0x80 or more
    // from sign-extending over the higher ones.
    for (std::size_t k = 0; i + k < text.size(); ++k) tail |= std::uint64_t(std::uint8_t(text[i + k])) << (8 * k);
    mix(tail);
    return h ^ (h >> 29);
}

void putLittle(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// Inverse of putLittle(). It does no bounds check: the caller must know that `at + bytes` lies
// within `in`.
std::uint64_t getLittle(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(std::uint8_t(in[at + i])) << (8 * i);
    return v;
}

// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), as the JSON reader demands of every string.
bool wellFormedUtf8(const std::string& s) {
    // Each round takes one character: the lead byte gives the count of continuation bytes and the
    // top bits, and each continuation adds six. E2 82 AC goes 0x2, 0x82, 0x20AC.
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + more >= s.size()) return false;  // cut short
        for (int k = 1; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += more + 1;
    }
    return true;
}

// Builds the document like nlohmann's own reader, but stops at the depth JSON text is
// held to and refuses strings that are not UTF-8, so a doctored twin cannot hold what
// its text could not.
class BoundedBuilder {
public:
    explicit BoundedBuilder(nlohmann::json& out) : dom_(out, false) {}
    using Number = nlohmann::json::number_integer_t;
    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Number v) { return dom_.number_integer(v); }
    bool number_unsigned(nlohmann::json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(nlohmann::json::number_float_t v, const std::string& s) { return dom_.number_float(v, s); }
    bool string(std::string& v) { return wellFormedUtf8(v) && dom_.string(v); }
    bool binary(nlohmann::json::binary_t& v) { return dom_.binary(v); }
    bool key(std::string& v) { return wellFormedUtf8(v) && dom_.key(v); }
    // The depth is raised before the test, so a container at exactly kMaxJsonDepth passes and the
    // next one inside it is refused. Returning false ends the parse before the document builder
    // sees that container.
    bool start_object(std::size_t n) { return ++depth_ <= kMaxJsonDepth && dom_.start_object(n); }
    bool start_array(std::size_t n) { return ++depth_ <= kMaxJsonDepth && dom_.start_array(n); }
    bool end_object() { return --depth_, dom_.end_object(); }
    bool end_array() { return --depth_, dom_.end_array(); }
    template <class E>
    bool parse_error(std::size_t, const std::string&, const E&) {
        return false;
    }

private:
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> dom_;
    int depth_ = 0;
};

}  // namespace

std::string packCompactScene(std::string_view jsonText) {
    // Runs before the parse so that text nested too deeply is stopped first, and so a twin is not
    // written that BoundedBuilder would refuse for depth. Malformed JSON makes parse() throw to
    // the caller.
    checkJsonDepth(jsonText);
    const auto doc = nlohmann::json::parse(jsonText);
    std::string out(kMagic, sizeof kMagic);
    putLittle(out, kFormat, 4);
    putLittle(out, jsonText.size(), 8);
    putLittle(out, textHash(jsonText), 8);
    nlohmann::json::to_cbor(doc, out);
    return out;
}

std::optional<nlohmann::json> readCompactScene(std::string_view twin, std::string_view jsonText, std::string& why) {
    // The size test must stay first, since it keeps the reads at offsets 4, 8 and 16 inside the
    // twin. A header with no body is refused too.
    if (twin.size() <= kHeaderBytes || std::memcmp(twin.data(), kMagic, sizeof kMagic) != 0 ||
        getLittle(twin, 4, 4) != kFormat) {
        why = "not a compact scene file of this game";
        return std::nullopt;
    }
    // The length is compared first, so a twin of a different size is rejected without hashing the
    // whole text.
    if (getLittle(twin, 8, 8) != jsonText.size() || getLittle(twin, 16, 8) != textHash(jsonText)) {
        why = "made from another text (the JSON changed since)";
        return std::nullopt;
    }
    nlohmann::json doc;
    BoundedBuilder builder(doc);
    const auto body = twin.substr(kHeaderBytes);
    bool decoded = false;
    // Failure comes in two ways, a false return from the builder or an exception; both end as the
    // same refusal.
    try {
        // The document builder throws on a length no container can have.
        decoded = nlohmann::json::sax_parse(body.begin(), body.end(), &builder, nlohmann::json::input_format_t::cbor);
    } catch (const nlohmann::json::exception&) {
        decoded = false;
    }
    if (!decoded || doc.is_discarded()) {
        why = "does not decode";
        return std::nullopt;
    }
    return doc;
}

std::optional<nlohmann::json> readCompactTwin(const AssetSource& assets, const std::filesystem::path& jsonFile,
                                              std::string_view jsonText) {
    auto twinFile = jsonFile;
    // Appends to the whole file name, keeping its extension, where replace_extension() would drop
    // it.
    twinFile += std::string(kCompactSceneSuffix);
    // A missing or unreadable twin returns quietly; only one that was read and then refused is
    // logged.
    if (!assets.contains(twinFile)) return std::nullopt;
    const auto twin = assets.read(twinFile, kMaxSceneFileBytes);
    if (!twin) return std::nullopt;
    std::string why;
    auto doc = readCompactScene(*twin, jsonText, why);
    if (!doc) sharedLog().warning("scene: " + twinFile.string() + " " + why + "; reading the JSON");
    return doc;
}

}  // namespace lollan
