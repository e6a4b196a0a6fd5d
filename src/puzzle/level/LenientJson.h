#pragma once
// Lenient reads of level-file values: a missing key, null or a value of another kind reads
// as the default, and numbers are integers truncated towards zero.
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace lollan::lenient {

inline const nlohmann::json* find(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

inline int toInt(const nlohmann::json& value, int fallback = 0) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto u = value.get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? std::numeric_limits<int>::max()
                       : static_cast<int>(u);
        }
        auto v = value.get<std::int64_t>();
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    if (value.is_number_float()) {
        double d = std::trunc(value.get<double>());
        if (std::isnan(d)) return fallback;
        if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        return static_cast<int>(d);
    }
    return fallback;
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
