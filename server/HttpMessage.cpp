/*
 * Looks up request values and decodes the text forms HTTP carries them in. parseQueryText serves
 * both query strings and form bodies and relies on decodePercent for each key and value. Bad input
 * raises no error here: broken escapes stay as text and an invalid address gives "".
 */
#include "server/HttpMessage.h"

#include <arpa/inet.h>
#include <strings.h>

namespace lollan::server {

std::string HttpRequest::header(std::string_view name) const {
    // Sizes are compared first because strncasecmp looks at name.size() characters only, and a
    // longer header with the same beginning would match.
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
    return {};
}

std::string HttpRequest::param(const std::string& name) const {
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string decodePercent(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            // "%20" gives 2 * 16 + 0 = 32, a space. Decoded bytes skip the '+' rule below, so
            // "%2B" stays a plus sign, and they are not decoded again: "%2520" becomes "%20".
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

std::string canonicalIpAddress(std::string_view text) {
    const std::string in(text);
    unsigned char raw[16];
    char out[INET6_ADDRSTRLEN];
    // Writing the parsed bytes back out gives different spellings of one IPv6 address the same
    // text, so they can be compared as strings.
    for (const int family : {AF_INET, AF_INET6})
        if (inet_pton(family, in.c_str(), raw) == 1 && inet_ntop(family, raw, out, sizeof out)) return out;
    return {};
}

void parseQueryText(std::string_view text, HttpParams& out) {
    std::size_t pos = 0;
    // For "a=1&b" pos goes 0, 4, 6 and the loop ends, as 6 is past the size of 5.
    while (pos <= text.size()) {
        std::size_t end = text.find('&', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view pair = text.substr(pos, end - pos);
        if (!pair.empty()) {
            // Split before decoding, at the first '=', so an escaped '&' or '=' stays part of its
            // value and "a=b=c" gives "b=c".
            const std::size_t eq = pair.find('=');
            const std::string_view key = pair.substr(0, eq);
            const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
            out.emplace(decodePercent(key, true), decodePercent(value, true));
        }
        pos = end + 1;
    }
}

}  // namespace lollan::server
