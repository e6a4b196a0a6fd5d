/*
 * Both functions walk the typed bytes with an index that each branch moves by the length of what
 * it matched, so multi-byte characters stay whole.
 */
#include "ui/PlayerName.h"

#include "platform/core/Utf8.h"

namespace lollan {
std::string cleanPlayerName(std::string_view typed) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < typed.size() && count < kMaxNameLength; ++count) {
        const auto* at = reinterpret_cast<const unsigned char*>(typed.data()) + i;
        const std::size_t n = utf8SequenceLength(at, at + (typed.size() - i));
        // A stray byte counts as one character too: 20 of them fill the name and give 60 bytes.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(typed.substr(i, n));
            i += n;
        }
    }
    return out;
}

bool isBlankName(std::string_view typed) {
    for (std::size_t i = 0; i < typed.size();) {
        if (typed[i] == ' ' || typed[i] == '\t') {
            ++i;
        } else if (typed.substr(i, 2) == "\xC2\xA0") {
            i += 2;
        } else if (typed.substr(i, 3) == "\xE3\x80\x80") {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace lollan
