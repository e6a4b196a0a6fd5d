#pragma once
// JSON mapping of the records: written with members in declaration order
// (nlohmann::ordered_json), read by member name in any order. A member that is
// missing or null keeps the record's default; a member of the wrong type makes
// the whole read fail (nlohmann::json::exception), which callers treat as absent.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/time/LocalDateTime.h"

namespace lollan {

// The stored form of a date-time: "MM/dd/yyyy HH:mm:ss" local time.
void to_json(nlohmann::json& j, const LocalDateTime& v);
void to_json(nlohmann::ordered_json& j, const LocalDateTime& v);
void from_json(const nlohmann::json& j, LocalDateTime& v);
void from_json(const nlohmann::ordered_json& j, LocalDateTime& v);

namespace detail {

template <class Json, class T>
void readMember(const Json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    it->get_to(out);
}

}  // namespace detail

// The compact JSON text of a record or list as the save store keeps it.
template <class T>
std::string toJsonText(const T& value) {
    nlohmann::ordered_json j = value;
    return j.dump();
}

}  // namespace lollan
