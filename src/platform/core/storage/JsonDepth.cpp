/*
 * Measures the nesting of JSON text in one pass, without recursion or a parser, so the check
 * itself cannot overflow the stack. The two other functions run it before using the text and
 * differ in how they report excess depth: one throws, the other returns a discarded value.
 */
#include "platform/core/storage/JsonDepth.h"

#include <string>

namespace lollan {

std::size_t jsonTooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        switch (text[i]) {
            case '"':
                for (++i; i < n && text[i] != '"'; ++i) {
                    // Skips the escaped character, so \" does not end the string.
                    if (text[i] == '\\') ++i;
                }
                break;
            case '/':
                // Comments, for the readers that allow them.
                if (i + 1 < n && text[i + 1] == '/') {
                    while (i < n && text[i] != '\n') ++i;
                } else if (i + 1 < n && text[i + 1] == '*') {
                    const std::size_t end = text.find("*/", i + 2);
                    // Lands on the closing slash, which the loop's own step then passes.
                    i = end == std::string_view::npos ? n : end + 1;
                }
                break;
            case '[':
            case '{':
                // With limit 2, "[[[" returns 2, the offset of the third bracket.
                if (++depth > limit) return i;
                break;
            case ']':
            case '}':
                // Stray closers stop at zero; a negative depth would let later openers exceed the
                // limit unnoticed.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return std::string_view::npos;
}

void checkJsonDepth(std::string_view text, int limit) {
    const std::size_t at = jsonTooDeepAt(text, limit);
    if (at == std::string_view::npos) return;
    throw nlohmann::json::parse_error::create(101, at + 1, "nested deeper than " + std::to_string(limit) + " levels",
                                              nullptr);
}

nlohmann::json parseBoundedJson(std::string_view text) {
    if (jsonTooDeepAt(text) != std::string_view::npos) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace lollan
