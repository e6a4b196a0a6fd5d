#pragma once
// A nesting limit for every JSON text that comes from outside the game (player
// files, level and scene files, settings). Parsing itself copes with any depth,
// but copying, dumping and comparing a tree recurse, so a text nested thousands
// deep would overflow the stack long after it was read.
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lollan {

inline constexpr int kMaxJsonDepth = 256;

// The byte offset of the first "[" or "{" nested deeper than `limit`, or npos.
// Strings and comments are skipped; the text need not be valid JSON.
std::size_t jsonTooDeepAt(std::string_view text, int limit = kMaxJsonDepth);

// Throws nlohmann::json::parse_error (like any unreadable text) when the text
// is nested deeper than `limit`.
void checkJsonDepth(std::string_view text, int limit = kMaxJsonDepth);

// The non-throwing parse with the limit: a discarded value when the text is
// too deep or not JSON.
nlohmann::json parseBoundedJson(std::string_view text);

}  // namespace lollan
