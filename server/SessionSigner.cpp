/*
 * Signs and checks console session cookies without storing the sessions. issue() builds the cookie
 * body and appends its HMAC; check() recomputes that HMAC first and reads the fields only when it
 * matches. The form token is not in the cookie: check() derives it again from the session's id, so
 * it stays the same for as long as the cookie does. loadSessionSigner() decides whether the key
 * comes from a file or is random for this process.
 */
#include "server/SessionSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "server/ConsoleToken.h"

namespace lollan::server {
namespace {

constexpr std::size_t kMinKeyText = 32;

std::string hex(const unsigned char* bytes, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Takes two digits at a time. The end pointer is tested as well as the error code, since for "4g"
// from_chars succeeds on the 4 alone.
std::optional<std::string> unhex(std::string_view text) {
    if (text.size() % 2) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned v = 0;
        const auto r = std::from_chars(text.data() + i, text.data() + i + 2, v, 16);
        if (r.ec != std::errc{} || r.ptr != text.data() + i + 2) return std::nullopt;
        out += static_cast<char>(v);
    }
    return out;
}

// Empty parts are kept: "a..b" gives three, and an empty text gives one. check() relies on this to
// count the fields exactly.
std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(by, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

SessionSigner::SessionSigner(std::string_view key) {
    // Measured on the text as given, before hashing, because the digest has 32 bytes whatever the
    // length of the input.
    if (key.size() < kMinKeyText)
        throw std::invalid_argument("the session key needs " + std::to_string(kMinKeyText) + " characters or more");
    // Any text of enough length is a key; hashing it gives the HMAC key a fixed size.
    SHA256(reinterpret_cast<const unsigned char*>(key.data()), key.size(), key_);
}

std::unique_ptr<SessionSigner> SessionSigner::withRandomKey() {
    return std::make_unique<SessionSigner>(randomHex(KEY_BYTES));
}

SessionSigner::~SessionSigner() { OPENSSL_cleanse(key_, sizeof key_); }

std::string SessionSigner::mac(std::string_view purpose, std::string_view text) const {
    // The purpose is part of the signed message, so a "session" signature does not pass as a
    // "csrf" one over the same text.
    const std::string message = std::string(purpose) + '\n' + std::string(text);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key_, sizeof key_, reinterpret_cast<const unsigned char*>(message.data()), message.size(), out,
         &length);
    return hex(out, length);
}

// v1.<expires>.<id>.<name in hex>.<signature>: only hex digits and dots, so any
// name fits in a cookie.
std::string SessionSigner::issue(const std::string& who, long long expires) const {
    const std::string body = "v1." + std::to_string(expires) + "." + randomHex(16) + "." +
                             hex(reinterpret_cast<const unsigned char*>(who.data()), who.size());
    return body + "." + mac("session", body);
}

std::optional<SessionSigner::Session> SessionSigner::check(std::string_view cookie, long long now) const {
    const auto lastDot = cookie.rfind('.');
    // Neither the fields nor the signature contain a dot, so the last one marks where the
    // signature starts.
    if (lastDot == std::string_view::npos) return std::nullopt;
    const std::string_view body = cookie.substr(0, lastDot);
    if (!sameText(mac("session", body), cookie.substr(lastDot + 1))) return std::nullopt;
    const auto parts = split(body, '.');
    if (parts.size() != 4 || parts[0] != "v1") return std::nullopt;
    long long expires = 0;
    const auto r = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), expires);
    // The whole field must be a number, and a session whose expiry equals `now` is already over.
    if (r.ec != std::errc{} || r.ptr != parts[1].data() + parts[1].size() || expires <= now) return std::nullopt;
    auto who = unhex(parts[3]);
    // A session needs a name: a cookie issued for an empty one is refused here.
    if (!who || who->empty()) return std::nullopt;
    return Session{std::move(*who), mac("csrf", parts[2]), expires};
}

std::unique_ptr<SessionSigner> loadSessionSigner(const std::optional<std::string>& file) {
    if (!file) return SessionSigner::withRandomKey();
    std::ifstream in(*file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the session key file " + *file);
    std::ostringstream text;
    text << in.rdbuf();
    // Trailing white space goes before the key is used, so a final newline in one instance's file
    // does not give it a different key from the others.
    std::string key = text.str();
    while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
    try {
        auto signer = std::make_unique<SessionSigner>(key);
        OPENSSL_cleanse(key.data(), key.size());
        return signer;
    } catch (const std::invalid_argument& e) {
        OPENSSL_cleanse(key.data(), key.size());
        throw std::runtime_error(*file + ": " + e.what());
    }
}

}  // namespace lollan::server
