// JSON mapping of the six records. Each record lists its fields once, in stored
// order; the tree writer, the text writer and the reader all walk that list.
#include <charconv>
#include <cstring>
#include <cmath>

#include "platform/core/storage/JsonText.h"
#include "platform/core/time/Clock.h"
#include "state/BaseFreeMoudleInfo.h"
#include "state/BaseInfo.h"
#include "state/BaseStoryMoudleInfo.h"
#include "state/PublicLollan.h"
#include "state/RandomItem.h"
#include "state/RecordFields.h"

namespace lollan {

namespace {

template <class Json>
struct TreeWriter {
    Json& j;
    template <class T>
    void operator()(const char* name, const T& value) {
        j[name] = value;
    }
    void operator()(const char* name, const std::array<bool, 5>& value) {
        Json list = Json::array();
        for (bool b : value) list.push_back(b);
        j[name] = std::move(list);
    }
};

struct TextWriter {
    std::string& out;
    bool first = true;
    template <std::size_t N, class T>
    void operator()(const char (&name)[N], const T& value) {
        // Separator, quoted name and colon in one step: most of a record's text.
        const std::size_t at = out.size();
        out.resize(at + N + 3);
        char* d = out.data() + at;
        d[0] = first ? '{' : ',';
        d[1] = '"';
        std::memcpy(d + 2, name, N - 1);  // field names are plain ASCII
        d[N + 1] = '"';
        d[N + 2] = ':';
        first = false;
        appendJson(out, value);
    }
    void close() { out += first ? "{}" : "}"; }
};

template <class Json>
struct Reader {
    const Json& j;
    template <class T>
    void operator()(const char* name, T& out) {
        detail::readMember(j, name, out);
    }
    // Reads as many entries as both hold; the rest stay false.
    void operator()(const char* name, std::array<bool, 5>& out) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        if (!it->is_array()) {
            throw nlohmann::json::type_error::create(302, std::string(name) + " must be an array", &*it);
        }
        std::array<bool, 5> read{};
        for (std::size_t i = 0; i < read.size() && i < it->size(); ++i) {
            read[i] = (*it)[i].template get<bool>();
        }
        out = read;
    }
};

template <class Json>
void readObject(const Json& j) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a record must be an object", &j);
}

template <class Json>
void readDate(const Json& j, LocalDateTime& v) {
    if (!j.is_string()) {
        throw nlohmann::json::type_error::create(302, "date-time must be a string", &j);
    }
    auto parsed = LocalDateTime::parse(j.template get_ref<const std::string&>());
    if (!parsed) throw nlohmann::json::other_error::create(501, "unreadable date-time", &j);
    v = *parsed;
}

}  // namespace

BaseInfo::BaseInfo() : BaseInfo(PublicLollan::clock().now()) {}

BaseInfo::BaseInfo(const LocalDateTime& now)
    : lastDiarlyDay(now), lastWheelDay(now), lastRandomReward(now) {}

void to_json(nlohmann::json& j, const LocalDateTime& v) { j = v.format(); }
void to_json(nlohmann::ordered_json& j, const LocalDateTime& v) { j = v.format(); }
void from_json(const nlohmann::json& j, LocalDateTime& v) { readDate(j, v); }
void from_json(const nlohmann::ordered_json& j, LocalDateTime& v) { readDate(j, v); }

void appendJson(std::string& out, int v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void appendJson(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";  // JSON has no such number; reads back as the default
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    out += text;
    // Keep it a floating-point number on the way back in.
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

void appendJson(std::string& out, bool v) {
    if (v) out.append("true", 4);
    else out.append("false", 5);
}

void appendJson(std::string& out, const std::string& v) { appendJsonString(out, v); }

void appendJson(std::string& out, const LocalDateTime& v) {
    out.push_back('"');
    out += v.format();
    out.push_back('"');
}

#define LOLLAN_RECORD_JSON(Type)                                                         \
    void to_json(nlohmann::json& j, const Type& v) {                                     \
        j = nlohmann::json::object();                                                    \
        recordFields(TreeWriter<nlohmann::json>{j}, v);                                  \
    }                                                                                    \
    void to_json(nlohmann::ordered_json& j, const Type& v) {                             \
        j = nlohmann::ordered_json::object();                                            \
        recordFields(TreeWriter<nlohmann::ordered_json>{j}, v);                          \
    }                                                                                    \
    void from_json(const nlohmann::json& j, Type& v) {                                   \
        readObject(j);                                                                   \
        recordFields(Reader<nlohmann::json>{j}, v);                                      \
    }                                                                                    \
    void from_json(const nlohmann::ordered_json& j, Type& v) {                           \
        readObject(j);                                                                   \
        recordFields(Reader<nlohmann::ordered_json>{j}, v);                              \
    }                                                                                    \
    void appendJson(std::string& out, const Type& v) {                                   \
        TextWriter writer{out};                                                          \
        recordFields([&writer](const auto& name, const auto& value) { writer(name, value); }, v); \
        writer.close();                                                                  \
    }

LOLLAN_RECORD_JSON(BaseLvInfo)
LOLLAN_RECORD_JSON(BaseStoryMoudleInfo)
LOLLAN_RECORD_JSON(BaseFreeGroupInfo)
LOLLAN_RECORD_JSON(BaseFreeMoudleInfo)
LOLLAN_RECORD_JSON(RandomItem)
LOLLAN_RECORD_JSON(BaseInfo)

#undef LOLLAN_RECORD_JSON

}  // namespace lollan
