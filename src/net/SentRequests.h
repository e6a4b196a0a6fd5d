#pragma once
// The requests of one game-server endpoint among the last ones the network service
// sent (NetworkManager::sentAddresses), for script dumps: each as
// {"address": ..., <member>: the decoded JSON payload, or its text when it does not parse};
// an empty list without a network service.
#include <string_view>

#include <nlohmann/json.hpp>

namespace lollan {

class NetworkManager;

nlohmann::ordered_json sentRequests(const NetworkManager* network, std::string_view path, std::string_view member);

}  // namespace lollan
