#pragma once
// JSON mapping of the records: written with members in declaration order, read
// by member name in any order. A member that is missing keeps the record's
// default, and so does one that does not parse as its type (null too, but for
// a date that may be unset); numbers
// outside their range are clamped and numbers written as text are read. Only a
// value that is not an object at all fails (nlohmann::json::exception).
//
// Two writers share each record's field list: the nlohmann to_json functions
// (for code that builds JSON trees) and appendJson, the direct text writer the
// save store uses, since it rewrites large lists at every save.
#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/time/LocalDateTime.h"

namespace lollan {

// The stored form of a date-time: "MM/dd/yyyy HH:mm:ss" local time.
void to_json(nlohmann::json& j, const LocalDateTime& v);
void to_json(nlohmann::ordered_json& j, const LocalDateTime& v);
void from_json(const nlohmann::json& j, LocalDateTime& v);
void from_json(const nlohmann::ordered_json& j, LocalDateTime& v);

// Compact JSON text of plain values.
void appendJson(std::string& out, int v);
void appendJson(std::string& out, double v);
void appendJson(std::string& out, bool v);
void appendJson(std::string& out, const std::string& v);
void appendJson(std::string& out, const LocalDateTime& v);
// A date-time that may be unset: null when it is.
void appendJson(std::string& out, const std::optional<LocalDateTime>& v);

template <class T>
void appendJson(std::string& out, const std::vector<T>& list) {
    out.push_back('[');
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out.push_back(',');
        appendJson(out, list[i]);
    }
    out.push_back(']');
}

template <class T, std::size_t N>
void appendJson(std::string& out, const std::array<T, N>& list) {
    out.push_back('[');
    for (std::size_t i = 0; i < N; ++i) {
        if (i) out.push_back(',');
        appendJson(out, list[i]);
    }
    out.push_back(']');
}

// A stored value (the player record or a list of chapters or modules) read as
// above, adding one line to `issues` for each field it had to repair or drop,
// named by its path from `path` ("BASEINFO.hp", "LVLIST[2].Group[0].lvStar").
// Throws when the value itself is not the record or list.
struct BaseInfo;
struct BaseStoryModuleInfo;
struct BaseFreeModuleInfo;
void readStoredValue(const nlohmann::json& j, BaseInfo& v, std::vector<std::string>& issues, const std::string& path);
void readStoredValue(const nlohmann::json& j, std::vector<BaseStoryModuleInfo>& v, std::vector<std::string>& issues,
                     const std::string& path);
void readStoredValue(const nlohmann::json& j, std::vector<BaseFreeModuleInfo>& v, std::vector<std::string>& issues,
                     const std::string& path);
// Any other value is read as it is.
template <class T>
void readStoredValue(const nlohmann::json& j, T& v, std::vector<std::string>&, const std::string&) {
    j.get_to(v);
}

namespace detail {

template <class T>
concept DirectJson = requires(std::string& s, const T& v) {
    appendJson(s, v);
};

}  // namespace detail

// The compact JSON text of a record, list or plain value as the save store keeps it.
template <class T>
std::string toJsonText(const T& value) {
    if constexpr (detail::DirectJson<T>) {
        std::string out;
        appendJson(out, value);
        return out;
    } else {
        nlohmann::ordered_json j = value;
        return j.dump();
    }
}

}  // namespace lollan
