#pragma once
// A scene file's compact twin: the same document as CBOR, made at build time by
// tools/scenepack beside the JSON (X.json -> X.json.cbor) and read instead of parsing
// the text, which was the largest cost of the start. The JSON stays the source: the twin
// names the length and hash of the text it was made from, and a twin that does not
// match the JSON beside it (edited since, or copied apart) is passed over. The document
// it gives is the one the text parses to, so the loader checks it the same way.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/storage/AssetSource.h"

namespace lollan {

inline constexpr std::string_view kCompactSceneSuffix = ".cbor";
// Magic, format, and the length and hash of the text, before the CBOR.
inline constexpr std::size_t kCompactSceneHeaderBytes = 24;

// The twin of `jsonText`; throws nlohmann::json::parse_error when the text does not
// parse or nests deeper than JSON read from files may.
std::string packCompactScene(std::string_view jsonText);

// The document of `twin` when it was made from exactly `jsonText`; nothing, and `why`,
// when it was made from another text, is not a twin or does not decode.
std::optional<nlohmann::json> readCompactScene(std::string_view twin, std::string_view jsonText, std::string& why);

// The twin beside `jsonFile` in `assets`, read when it matches `jsonText`; one that is
// there but does not is logged, and the caller parses the text.
std::optional<nlohmann::json> readCompactTwin(const AssetSource& assets, const std::filesystem::path& jsonFile,
                                              std::string_view jsonText);

}  // namespace lollan
