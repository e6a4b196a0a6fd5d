/*
 * Compares two JSON texts of a record to list the members that differ, and looks a name up in such
 * a list.
 */
#include "state/SaveChange.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace lollan {

bool SaveChange::recordFieldChanged(const std::string& name) const {
    return std::find(recordFields.begin(), recordFields.end(), name) != recordFields.end();
}

std::vector<std::string> changedMembers(const std::string& before, const std::string& after) {
    const auto old = nlohmann::ordered_json::parse(before, nullptr, false);
    // Parsing without exceptions turns bad text into a value that is no object: a bad `after`
    // gives an empty list. Members that only `before` has are not reported.
    const auto now = nlohmann::ordered_json::parse(after, nullptr, false);
    std::vector<std::string> out;
    if (!now.is_object()) return out;
    for (const auto& [key, value] : now.items()) {
        if (!old.is_object() || !old.contains(key) || old.at(key) != value) out.push_back(key);
    }
    return out;
}

}  // namespace lollan
