// JSON mapping of the six records. Each record lists its fields once, in stored
// order; the tree writer, the text writer and the reader all walk that list.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/core/storage/JsonText.h"
#include "platform/core/storage/LenientNumber.h"
#include "platform/core/time/Clock.h"
#include "state/BaseFreeModuleInfo.h"
#include "state/BaseInfo.h"
#include "state/BaseStoryModuleInfo.h"
#include "state/RandomItem.h"
#include "state/RecordFields.h"
#include "state/Session.h"

namespace lollan {

namespace {

// Sets one member of the JSON object j for each field; lists of records convert through their own
// to_json. With ordered_json the members keep the order of the calls, while nlohmann::json sorts
// them by key.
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
    // An unset date still writes its key, with null as the value, which Salvager accepts without a
    // note.
    void operator()(const char* name, const std::optional<LocalDateTime>& value) {
        if (value) j[name] = *value;
        else j[name] = nullptr;
    }
};

// Appends a record as text straight to out. The first flag picks the opening brace or a comma, so
// one writer serves exactly one record and must be the same object for all of its fields.
struct TextWriter {
    std::string& out;
    bool first = true;
    template <std::size_t N, class T>
    void operator()(const char (&name)[N], const T& value) {
        // Separator, quoted name and colon in one step: most of a record's text.
        const std::size_t at = out.size();
        // N counts the literal's closing zero, so the name has N - 1 characters and the other four
        // bytes are the separator, two quotes and the colon. For "hp", N is 3 and six bytes are
        // added: {"hp": with the closing quote at d[4] and the colon at d[5].
        out.resize(at + N + 3);
        // Taken after the resize, which may move the buffer; appendJson below may move it again,
        // so d is not used past that call.
        char* d = out.data() + at;
        d[0] = first ? '{' : ',';
        d[1] = '"';
        std::memcpy(d + 2, name, N - 1);  // field names are plain ASCII
        d[N + 1] = '"';
        d[N + 2] = ':';
        first = false;
        // The overload for the value's type writes the rest. A list of records starts a new
        // TextWriter for each element.
        appendJson(out, value);
    }
    // When no field was written the opening brace is missing too, so both are added here.
    void close() { out += first ? "{}" : "}"; }
};

// Reads a record's fields leniently. A field that does not parse as its type
// (null among them, but for a date that may be unset) keeps its default, numbers are clamped to their range and read
// from text, and each repair, like each member the record does not know, adds a line to `issues` (when given) naming
// the field by its path ("BASEINFO.hp").
template <class Json>
struct Salvager {
    const Json& j;
    // Null means repairs are made silently.
    std::vector<std::string>* issues;
    // A reference, so the string has to outlive the walk; readRecord passes its own parameter,
    // which does.
    const std::string& path;

    // Builds one line such as BASEINFO.hp "abc": not a number; the default is kept. The replace
    // handler matters because dump would otherwise throw on invalid UTF-8, and a damaged value
    // would then stop the whole read.
    void note(const std::string& field, const Json& value, const std::string& what) const {
        if (!issues) return;
        std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // Keeps 37 bytes plus three dots, so a large damaged list cannot flood the report.
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        issues->push_back(path + "." + field + " " + shown + ": " + what);
    }

    // Called by recordFields for each field. A missing member returns without a note, and out is
    // not touched on that path or for null, so the "default" is whatever the record held before
    // the read; readList starts from freshly made records.
    template <class T>
    void operator()(const char* name, T& out) const {
        auto it = j.find(name);
        if (it == j.end()) return;
        if (it->is_null()) {
            // Only an unset date is written as null; anywhere else it is damage.
            if constexpr (!std::is_same_v<T, std::optional<LocalDateTime>>) {
                note(name, *it, "null; the default is kept");
            }
            return;
        }
        // The type of out picks the read overload, so the record's declaration decides what is
        // expected, not the JSON.
        read(name, *it, out);
    }

    // Reads into a local and copies it only when a number was found. A result other than Exact is
    // stored as well, but leaves a note.
    void read(const std::string& field, const Json& v, int& out) const {
        int value = out;
        const NumberRead how = readInt32(v, value);
        if (how == NumberRead::NotANumber) return note(field, v, "not a number; the default is kept");
        out = value;
        if (how != NumberRead::Exact) note(field, v, describe(how));
    }
    void read(const std::string& field, const Json& v, double& out) const {
        double value = out;
        const NumberRead how = readDouble(v, value);
        if (how == NumberRead::NotANumber) return note(field, v, "not a number; the default is kept");
        out = value;
        if (how != NumberRead::Exact) note(field, v, describe(how));
    }
    // Only the exact lower-case texts count: "True" or the number 1 keeps the default and is
    // noted.
    void read(const std::string& field, const Json& v, bool& out) const {
        if (v.is_boolean()) {
            out = v.template get<bool>();
        } else if (v.is_string() && (v == "true" || v == "false")) {
            out = v == "true";
            note(field, v, "true or false written as text, read as such");
        } else {
            note(field, v, "not true or false; the default is kept");
        }
    }
    // The number 12 becomes the text "12" and true becomes "true", both noted; a list or an object
    // keeps the default.
    void read(const std::string& field, const Json& v, std::string& out) const {
        if (v.is_string()) {
            out = v.template get<std::string>();
        } else if (v.is_number() || v.is_boolean()) {
            out = v.dump();
            note(field, v, "not text; read as its JSON");
        } else {
            note(field, v, "not text; the default is kept");
        }
    }
    void read(const std::string& field, const Json& v, LocalDateTime& out) const {
        // The type is checked first because get_ref throws on a value that is not a string.
        auto parsed = v.is_string() ? LocalDateTime::parse(v.template get_ref<const std::string&>()) : std::nullopt;
        if (parsed) out = *parsed;
        else note(field, v, "not a date-time; the default is kept");
    }
    // null was taken care of before: it leaves the date unset.
    void read(const std::string& field, const Json& v, std::optional<LocalDateTime>& out) const {
        auto parsed = v.is_string() ? LocalDateTime::parse(v.template get_ref<const std::string&>()) : std::nullopt;
        if (parsed) out = *parsed;
        else note(field, v, "not a date-time; the default is kept");
    }
    // Reads as many entries as both hold; the rest stay false.
    void read(const std::string& field, const Json& v, std::array<bool, 5>& out) const {
        if (!v.is_array()) return note(field, v, "not a list; the default is kept");
        // Starts from all false rather than from the values in out, so an unreadable entry ends up
        // false. [true, 1] gives true and four times false, with a note for entry 1; entries past
        // the fifth are ignored without one.
        std::array<bool, 5> values{};
        for (std::size_t i = 0; i < values.size() && i < v.size(); ++i) {
            read(field + "[" + std::to_string(i) + "]", v[i], values[i]);
        }
        out = values;
    }
    // R must have a recordFields overload, since readList passes each object to readRecord.
    template <class R>
    void read(const std::string& field, const Json& v, std::vector<R>& out) const {
        if (!v.is_array()) return note(field, v, "not a list; the default is kept");
        readList(v, out, issues, path + "." + field);
    }

    template <class R>
    static void readList(const Json& v, std::vector<R>& out, std::vector<std::string>* issues,
                         const std::string& path) {
        // One default record per entry up front, so entry i of the JSON always lands at index i.
        // Levels are found by their place in these lists, so skipping a damaged entry would shift
        // those after it.
        std::vector<R> list(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (v[i].is_object()) {
                readRecord(v[i], list[i], issues, at);
            } else if (issues) {
                // Kept in its place, so the records after it keep theirs.
                issues->push_back(at + ": not a record; a default one is kept in its place");
            }
        }
        // Replaces the old list whole, and an empty array empties it. Pointers into the old
        // elements are invalid from here on.
        out = std::move(list);
    }

    // Reads one object in two passes: the first, run only when issues are wanted, reports unknown
    // members, the second fills the fields. Lists inside the record come back here through read
    // and readList, with a longer path each time.
    template <class R>
    static void readRecord(const Json& j, R& out, std::vector<std::string>* issues, const std::string& path) {
        if (issues) {
            std::vector<std::string_view> names;
            // The visitor ignores the values and keeps only the names. The views point at string
            // literals, so they stay valid.
            recordFields([&](const char* name, const auto&) { names.emplace_back(name); }, out);
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (std::find(names.begin(), names.end(), it.key()) == names.end()) {
                    issues->push_back(path + "." + it.key() + ": not a member of the record; dropped");
                }
            }
        }
        recordFields(Salvager{j, issues, path}, out);
    }
};

// Keeps a number or a list from passing as a record: find on a value that is not an object finds
// nothing, so with no issues list each field would quietly keep its default.
template <class Json>
void readObject(const Json& j) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a record must be an object", &j);
}

// The strict reader behind from_json for a date on its own: it throws where Salvager would note
// the damage and go on. The target v is assigned only after the text has parsed.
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

BaseInfo::BaseInfo() : BaseInfo(LocalDateTime{}) {}

// Gives all three dates the same moment. In a newly made record they are what a missing or
// unreadable date falls back to.
BaseInfo::BaseInfo(const LocalDateTime& now) : lastDailyDay(now), lastWheelDay(now), lastRandomReward(now) {}

void to_json(nlohmann::json& j, const LocalDateTime& v) { j = v.format(); }
void to_json(nlohmann::ordered_json& j, const LocalDateTime& v) { j = v.format(); }
void from_json(const nlohmann::json& j, LocalDateTime& v) { readDate(j, v); }
void from_json(const nlohmann::ordered_json& j, LocalDateTime& v) { readDate(j, v); }

void appendJson(std::string& out, int v) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so to_chars cannot run out of
    // room. It writes no closing zero, hence the length from r.ptr.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void appendJson(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";  // JSON has no such number; reads back as the default
        return;
    }
    // to_chars gives the shortest text that reads back as the same double, at most 24 characters.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // 5.0 comes out as "5" and gets ".0" added below, while 0.5 and 1e+20 already show what they
    // are and stay unchanged.
    std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    out += text;
    // Keep it a floating-point number on the way back in.
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

// Text must be passed as std::string: a bare string literal would land here, because pointer to
// bool is a better match than building a string.
void appendJson(std::string& out, bool v) {
    if (v) out.append("true", 4);
    else out.append("false", 5);
}

void appendJson(std::string& out, const std::string& v) { appendJsonString(out, v); }

// The stored date form holds only digits, slashes, colons and a space, so it needs no escaping.
void appendJson(std::string& out, const LocalDateTime& v) {
    out.push_back('"');
    out += v.format();
    out.push_back('"');
}

void appendJson(std::string& out, const std::optional<LocalDateTime>& v) {
    if (v) appendJson(out, *v);
    else out += "null";
}

// Defines the five JSON functions of one record type. Both to_json functions first replace
// whatever j held with an empty object. Both from_json functions pass no issues list, so repairs
// go unreported and the empty path is never shown. In appendJson the lambda takes the name as
// const auto&, which keeps the literal's array type that TextWriter deduces N from, and captures
// the writer by reference so its first flag carries over between fields.
#define LOLLAN_RECORD_JSON(Type)                                                                  \
    void to_json(nlohmann::json& j, const Type& v) {                                              \
        j = nlohmann::json::object();                                                             \
        recordFields(TreeWriter<nlohmann::json>{j}, v);                                           \
    }                                                                                             \
    void to_json(nlohmann::ordered_json& j, const Type& v) {                                      \
        j = nlohmann::ordered_json::object();                                                     \
        recordFields(TreeWriter<nlohmann::ordered_json>{j}, v);                                   \
    }                                                                                             \
    void from_json(const nlohmann::json& j, Type& v) {                                            \
        readObject(j);                                                                            \
        Salvager<nlohmann::json>::readRecord(j, v, nullptr, "");                                  \
    }                                                                                             \
    void from_json(const nlohmann::ordered_json& j, Type& v) {                                    \
        readObject(j);                                                                            \
        Salvager<nlohmann::ordered_json>::readRecord(j, v, nullptr, "");                          \
    }                                                                                             \
    void appendJson(std::string& out, const Type& v) {                                            \
        TextWriter writer{out};                                                                   \
        recordFields([&writer](const auto& name, const auto& value) { writer(name, value); }, v); \
        writer.close();                                                                           \
    }

// A new record type needs a recordFields overload as well as a line here.
LOLLAN_RECORD_JSON(BaseLvInfo)
LOLLAN_RECORD_JSON(BaseStoryModuleInfo)
LOLLAN_RECORD_JSON(BaseFreeGroupInfo)
LOLLAN_RECORD_JSON(BaseFreeModuleInfo)
LOLLAN_RECORD_JSON(RandomItem)
LOLLAN_RECORD_JSON(BaseInfo)

#undef LOLLAN_RECORD_JSON

namespace {

// Throws before v is touched when the value is not an array. A bad entry inside the array does not
// throw; it becomes a default record with a note.
template <class R>
void readStoredList(const nlohmann::json& j, std::vector<R>& v, std::vector<std::string>& issues,
                    const std::string& path) {
    if (!j.is_array()) throw nlohmann::json::type_error::create(302, "a list must be an array", &j);
    Salvager<nlohmann::json>::readList(j, v, &issues, path);
}

}  // namespace

// Fields missing from j keep what v already holds, and notes are added after those already in
// issues.
void readStoredValue(const nlohmann::json& j, BaseInfo& v, std::vector<std::string>& issues, const std::string& path) {
    readObject(j);
    Salvager<nlohmann::json>::readRecord(j, v, &issues, path);
}

// Being a plain function, this is chosen over the header's template, which would read the list
// through get_to and report nothing.
void readStoredValue(const nlohmann::json& j, std::vector<BaseStoryModuleInfo>& v, std::vector<std::string>& issues,
                     const std::string& path) {
    readStoredList(j, v, issues, path);
}

// With path "P", a repair at the deepest level is named like P[0].Group[1].levelList[2].bestTime.
void readStoredValue(const nlohmann::json& j, std::vector<BaseFreeModuleInfo>& v, std::vector<std::string>& issues,
                     const std::string& path) {
    readStoredList(j, v, issues, path);
}

}  // namespace lollan
