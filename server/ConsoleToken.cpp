/*
 * Holds the operator's secret as a SHA-256 digest and checks candidates against it, next to
 * helpers for random hex text and for comparing texts. loadConsoleToken picks the source, a named
 * file before the environment, and the constructor enforces the length. The constructor wipes its
 * own copy of the token once it is hashed; the digest stays until the destructor wipes it.
 */
#include "server/ConsoleToken.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lollan::server {

ConsoleToken::ConsoleToken(std::string token) {
    if (token.size() < MIN_LENGTH)
        throw std::invalid_argument("the console token must be at least " + std::to_string(MIN_LENGTH) + " characters");
    // Comparing digests keeps the time independent of where, and whether, the texts differ.
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest_);
    OPENSSL_cleanse(token.data(), token.size());
}

ConsoleToken::~ConsoleToken() { OPENSSL_cleanse(digest_, sizeof digest_); }

bool ConsoleToken::matches(std::string_view candidate) const {
    unsigned char d[32];
    // A digest is 32 bytes whatever the candidate's length, so no length check is needed before
    // the comparison.
    SHA256(reinterpret_cast<const unsigned char*>(candidate.data()), candidate.size(), d);
    return CRYPTO_memcmp(d, digest_, sizeof d) == 0;
}

std::unique_ptr<ConsoleToken> loadConsoleToken(const std::optional<std::string>& file) {
    std::string token;
    if (file) {
        std::ifstream in(*file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read the console token file " + *file);
        std::stringstream ss;
        ss << in.rdbuf();
        token = ss.str();
        while (!token.empty() && std::isspace(static_cast<unsigned char>(token.back()))) token.pop_back();
    } else if (const char* env = std::getenv("LOLLAN_CONSOLE_TOKEN"); env && *env) {
        token = env;
    } else {
        // Null means no file was named and the variable is unset or empty. A named but empty file
        // goes on to the constructor and fails there as too short.
        return nullptr;
    }
    try {
        return std::make_unique<ConsoleToken>(std::move(token));
    } catch (const std::invalid_argument& e) {
        // Callers then meet one exception type for an unreadable file and a short token.
        throw std::runtime_error(e.what());
    }
}

std::string randomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char ch : raw) {
        // Where char is signed, a byte above 127 would give a negative index without this cast.
        // 0xAF gives 10 and 15, so "af".
        const auto c = static_cast<unsigned char>(ch);
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace lollan::server
