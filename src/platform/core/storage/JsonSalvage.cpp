/*
 * Copies JSON text token by token and swaps out only what a parser would refuse as a value.
 * Strings are handled first, so words and digits inside them are never taken for values; outside
 * them, each number or word is cut out whole and tested. Other characters pass through untouched,
 * which leaves structural errors for the later parse to report.
 */
#include "platform/core/storage/JsonSalvage.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace lollan {

namespace {

// Deliberately loose: it finds where a number token ends, not whether it is well formed.
bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }
bool isWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int hexValue(std::string_view text, std::size_t at) {
    // Too few characters left gives -1, as a non-hex digit does, and -1 falls in neither surrogate
    // range.
    if (at + 4 > text.size()) return -1;
    int v = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= c - '0';
        else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
        else return -1;
    }
    return v;
}

std::string shown(std::string_view token) {
    return token.size() > 40 ? std::string(token.substr(0, 37)) + "..." : std::string(token);
}

}  // namespace

std::optional<std::string> replaceUnreadableValues(std::string_view text, std::vector<std::string>& notes) {
    std::string out;
    out.reserve(text.size());
    bool changed = false;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '"') {
            out.push_back(c);
            for (++i; i < n && text[i] != '"'; ++i) {
                if (text[i] != '\\' || i + 1 >= n) {
                    out.push_back(text[i]);
                    continue;
                }
                if (text[i + 1] != 'u') {
                    out.append(text.substr(i, 2));
                    ++i;
                    continue;
                }
                const int unit = hexValue(text, i + 2);
                const bool high = unit >= 0xD800 && unit <= 0xDBFF;
                const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
                if (high && i + 7 < n && text[i + 6] == '\\' && text[i + 7] == 'u') {
                    const int next = hexValue(text, i + 8);
                    if (next >= 0xDC00 && next <= 0xDFFF) {
                        out.append(text.substr(i, 12));
                        i += 11;
                        continue;
                    }
                }
                // Only this half is replaced. After a high half with no low one behind it, the
                // next escape is examined on its own.
                if (high || low) {
                    notes.push_back("byte " + std::to_string(i) + ": " + std::string(text.substr(i, 6)) +
                                    " is half a character; read as U+FFFD");
                    out += "\\ufffd";
                    changed = true;
                    i += 5;
                    continue;
                }
                // Copies just the backslash and u; the digits follow as ordinary characters, so a
                // malformed escape is also left as it was.
                out.append(text.substr(i, 2));
                ++i;
            }
            if (i < n) out.push_back(text[i++]);
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9') || isWordChar(c)) {
            const std::size_t start = i;
            if (c == '-') ++i;
            // Decided after the sign, so -Infinity is taken as one word and replaced whole.
            const bool word = i < n && isWordChar(text[i]);
            while (i < n && (word ? isWordChar(text[i]) : isNumberChar(text[i]))) ++i;
            const std::string token(text.substr(start, i - start));
            bool unreadable = false;
            if (word) {
                unreadable = token != "true" && token != "false" && token != "null";
            } else {
                // strtod sets errno on a range error but does not clear it on success.
                errno = 0;
                const double v = std::strtod(token.c_str(), nullptr);
                // 1e400 overflows to infinity and is replaced. 1e-400 may also set ERANGE, but its
                // result is not infinite, so it is kept.
                unreadable = errno == ERANGE && std::isinf(v);
            }
            if (unreadable) {
                notes.push_back("byte " + std::to_string(start) + ": " + shown(token) +
                                " is not a readable value; read as null");
                out += "null";
                changed = true;
            } else {
                out += token;
            }
            continue;
        }
        out.push_back(c);
        ++i;
    }
    if (!changed) return std::nullopt;
    return out;
}

}  // namespace lollan
