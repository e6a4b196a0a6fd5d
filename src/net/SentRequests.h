#pragma once
// The requests of one game-server endpoint among the last ones the network service
// sent (NetworkManager::sentAddresses), for script dumps: each as
// {"address": ..., <member>: the decoded JSON payload, or its text when it does not parse}.
#include <string_view>

#include <nlohmann/json.hpp>

namespace lollan {

nlohmann::ordered_json sentRequests(std::string_view path, const char* member);

}  // namespace lollan
