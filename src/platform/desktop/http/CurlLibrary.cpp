/*
 * Ties curl_global_init and curl_global_cleanup to an object's lifetime; a throwing constructor
 * leaves nothing to clean up.
 */
#include "platform/desktop/http/CurlLibrary.h"

#include <curl/curl.h>

#include <stdexcept>

namespace lollan {

CurlLibrary::CurlLibrary() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("curl_global_init failed");
}

CurlLibrary::~CurlLibrary() { curl_global_cleanup(); }

}  // namespace lollan
