#pragma once
// Fast writing of JSON string literals, for files whose values are long texts, and
// finding them again in a text that no longer parses.
#include <string>
#include <string_view>
#include <vector>

namespace lollan {

// Appends `text` as a quoted JSON string. Invalid UTF-8 bytes become U+FFFD so
// the result always parses.
void appendJsonString(std::string& out, std::string_view text);
// The same without the quotes: escaping is per character, so the escaped
// pieces of a text joined are the escaped text.
void appendJsonEscaped(std::string& out, std::string_view text);
// appendJsonEscaped of (appendJsonEscaped of text) in one pass: for a JSON text
// stored as a string inside another JSON string.
void appendJsonEscapedTwice(std::string& out, std::string_view text);

// Every string literal still whole in a text that need not parse, decoded, in
// order: what a damaged list of texts still says.
std::vector<std::string> jsonStringsIn(std::string_view text);

}  // namespace lollan
