/*
 * Picks the recorded addresses that contain one path and decodes what follows it into JSON. The
 * list keeps the order of sending, oldest first, and reaches back only as far as the network
 * service remembers.
 */
#include "net/SentRequests.h"

#include <string>

#include "net/NetworkManager.h"
#include "net/UrlText.h"

namespace lollan {

nlohmann::ordered_json sentRequests(const NetworkManager* network, std::string_view path, std::string_view member) {
    nlohmann::ordered_json requests = nlohmann::ordered_json::array();
    if (!network) return requests;
    for (const auto& address : network->sentAddresses()) {
        const auto at = address.find(path);
        if (at == std::string::npos) continue;
        // The payload is taken to start right behind the path, so path must include the query name
        // and its "=".
        const std::string json = percentDecode(std::string_view(address).substr(at + path.size()));
        nlohmann::ordered_json entry{{"address", address}};
        try {
            entry[std::string(member)] = nlohmann::ordered_json::parse(json);
        } catch (const nlohmann::json::exception&) {
            entry[std::string(member)] = json;  // kept as text: the server would see it so
        }
        requests.push_back(std::move(entry));
    }
    return requests;
}

}  // namespace lollan
