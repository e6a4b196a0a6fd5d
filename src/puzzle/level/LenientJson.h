#pragma once
// Lenient reads of level-file values: a missing key, null or a value of another kind reads
// as the default, and numbers are integers truncated towards zero.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/storage/LenientNumber.h"

namespace lollan::lenient {

inline const nlohmann::json* find(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

inline int toInt(const nlohmann::json& value, int fallback = 0) {
    int out = fallback;
    readInt32(value, out, /*acceptText=*/false);
    return out;
}

inline int getInt(const nlohmann::json& object, const char* key) {
    const auto* v = find(object, key);
    return v ? toInt(*v) : 0;
}

inline bool getBool(const nlohmann::json& object, const char* key) {
    const auto* v = find(object, key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0.0;
    return false;
}

inline std::string getString(const nlohmann::json& object, const char* key) {
    const auto* v = find(object, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

inline const nlohmann::json& getArray(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    const auto* v = find(object, key);
    return v && v->is_array() ? *v : empty;
}

}  // namespace lollan::lenient
