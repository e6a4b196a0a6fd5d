#pragma once
// What a finished request hands to its callback.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lollan {

// The status reported when a request ends without an HTTP status: no
// connection, time-out, or any error while sending or reading.
inline constexpr int ERR_EXCEPTION = -1;

struct HTTPResponse {
    int statusCode = 0;
    std::optional<std::vector<std::uint8_t>> responseBytes;  // none when there is no body
    std::string error;

    int StatusCode() const { return statusCode; }
    const std::string& Error() const { return error; }

    // The body as UTF-8 text; none when the response has no body.
    std::optional<std::string> GetResponseText() const;
};

}  // namespace lollan
