/*
 * Copies the body bytes into a string unchanged; an empty body gives empty text, not none.
 */
#include "net/HTTPResponse.h"

namespace lollan {

std::optional<std::string> HTTPResponse::GetResponseText() const {
    if (!responseBytes) return std::nullopt;
    return std::string(responseBytes->begin(), responseBytes->end());
}

}  // namespace lollan
