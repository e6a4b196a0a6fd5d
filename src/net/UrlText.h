#pragma once
// Text handling for request addresses.
#include <string>
#include <string_view>

namespace lollan {

// Percent-encodes every byte but the unreserved ASCII letters, digits and
// "-._~", so the text survives as one query value (UTF-8 stays UTF-8 once decoded).
std::string percentEncode(std::string_view text);

// The reverse: "%XX" back to its byte; "+" and malformed escapes stay as they are.
std::string percentDecode(std::string_view text);

std::string removeBackslashes(std::string_view text);

}  // namespace lollan
