/*
 * Turns members of a parsed JSON document into plain values, adding a line to one shared list of
 * repairs whenever a value is not taken as it stands. The keyed getters look the member up, extend
 * the path with its key and hand the value to the matching element reader, which converts it and
 * writes the note. Lists and objects are returned by reference instead of converted. The list of
 * repairs grows across calls and is not cleared here, so one reader gathers the notes of a whole
 * document.
 */
#include "puzzle/controller/SaveDocReader.h"

#include <algorithm>
#include <cstring>

#include "platform/core/storage/LenientNumber.h"

namespace lollan {

namespace {

// A parent that is not an object, a missing key and a JSON null all give a null pointer, and so
// the default without a note. The pointer refers into the object and is good only while that
// object lives unchanged.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// The top level has an empty path, so "coins" stays "coins", while the same key under "player"
// becomes "player.coins".
std::string join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

}  // namespace

void SaveDocReader::note(const std::string& path, const nlohmann::json& value, const std::string& what) {
    // The replace handler matters: by default dump throws on a string that is not valid UTF-8, and
    // damaged text is just what may be noted here.
    std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A longer dump is cut to 37 bytes plus three dots, 40 in all.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    repairs.push_back(path + " " + shown + ": " + what);
}

// Only adds notes; the object is not changed. A value that is not an object is passed over
// silently.
void SaveDocReader::expectOnly(const nlohmann::json& object, std::initializer_list<const char*> known,
                               const std::string& path) {
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const bool listed = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
        if (!listed) repairs.push_back(join(path, it.key().c_str()) + ": not part of a save; dropped");
    }
}

int SaveDocReader::asInt(const nlohmann::json& value, const std::string& path) {
    int out = 0;
    const NumberRead how = readInt32(value, out);
    // Any result but an exact read leaves a note, and the number that ended up in out is returned
    // either way.
    if (how == NumberRead::NotANumber) note(path, value, "not a number; read as 0");
    else if (how != NumberRead::Exact) note(path, value, describe(how));
    return out;
}

// Numbers are not taken as truth values: 1 is noted and reads as false, whereas the text "true" is
// noted and reads as true.
bool SaveDocReader::asBool(const nlohmann::json& value, const std::string& path) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string() && (value == "true" || value == "false")) {
        note(path, value, "true or false written as text, read as such");
        return value == "true";
    }
    note(path, value, "not true or false; read as false");
    return false;
}

// The number 12 becomes "12"; a boolean, list, object or null becomes the empty string, with a
// note.
std::string SaveDocReader::asString(const nlohmann::json& value, const std::string& path) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) {
        note(path, value, "not text; read as its digits");
        return value.dump();
    }
    note(path, value, "not text; read as empty");
    return {};
}

int SaveDocReader::getInt(const nlohmann::json& object, const char* key, const std::string& path) {
    const auto* v = member(object, key);
    return v ? asInt(*v, join(path, key)) : 0;
}

bool SaveDocReader::getBool(const nlohmann::json& object, const char* key, const std::string& path) {
    const auto* v = member(object, key);
    return v ? asBool(*v, join(path, key)) : false;
}

std::string SaveDocReader::getString(const nlohmann::json& object, const char* key, const std::string& path) {
    const auto* v = member(object, key);
    return v ? asString(*v, join(path, key)) : std::string();
}

// The empty value serves as both the wanted kind and the fallback. A top-level "words" holding 5
// where a list is wanted is noted as "words 5: not a list; read as empty". The result may refer
// into the object, so it must not be kept longer than that.
const nlohmann::json& SaveDocReader::getContainer(const nlohmann::json& object, const char* key,
                                                  const std::string& path, const nlohmann::json& empty,
                                                  const char* what) {
    const auto* v = member(object, key);
    if (!v) return empty;
    if (v->type() == empty.type()) return *v;
    note(join(path, key), *v, std::string("not ") + what + "; read as empty");
    return empty;
}

const nlohmann::json& SaveDocReader::getArray(const nlohmann::json& object, const char* key, const std::string& path) {
    // Static because a reference to it is returned and must outlive the call.
    static const nlohmann::json empty = nlohmann::json::array();
    return getContainer(object, key, path, empty, "a list");
}

const nlohmann::json& SaveDocReader::getObject(const nlohmann::json& object, const char* key, const std::string& path) {
    static const nlohmann::json empty = nlohmann::json::object();
    return getContainer(object, key, path, empty, "an object");
}

}  // namespace lollan
