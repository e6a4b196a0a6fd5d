#pragma once
// SHA-256 and HMAC-SHA-256, enough to derive identifiers without shipping a crypto library.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lollan {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view data);
Sha256Digest hmacSha256(std::string_view key, std::string_view message);
std::string toHex(const std::uint8_t* bytes, std::size_t count);

}  // namespace lollan
