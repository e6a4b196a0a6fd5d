#pragma once
// The naughty strings of tests/data/blns, for tests of text the player types.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lollan::testing {

inline std::vector<std::string> naughtyStrings() {
    std::ifstream in(std::string(LOLLAN_TEST_DIR) + "/data/blns/blns.json", std::ios::binary);
    return nlohmann::json::parse(in).get<std::vector<std::string>>();
}

// Whether `s` is valid UTF-8 (what the save and the user sync may carry).
inline bool validUtf8(const std::string& s) {
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

}  // namespace lollan::testing
