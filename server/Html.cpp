/*
 * Turns text and times into strings for HTML pages and links.
 */
#include "server/Html.h"

#include "server/Records.h"

namespace lollan::server {

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // Both kinds of quote are replaced, so the result also fits inside a quoted attribute
            // value.
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string encodeQueryValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Plain char may be signed, and a negative value would index outside kHex. As unsigned,
        // byte 0xE9 splits into 14 and 9 and becomes %E9.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Stored rows hold 0 for a decision or answer not yet made, so it prints as blank and not as a
// time in 1970.
std::string utcTime(long long seconds) { return seconds == 0 ? std::string() : formatUtc(seconds, "%Y-%m-%d %H:%M"); }

}  // namespace lollan::server
