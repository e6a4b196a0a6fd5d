#pragma once
// Reads the puzzle's save document leniently (a missing key is its default), and
// notes every value it had to coerce, clamp or drop on the way: a number written
// as text, one out of range, a value of another kind, a member nobody writes. The
// controller keeps the file as it was and logs those notes, so a bit flipped on
// disk never costs progress unseen.
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lollan {

class SaveDocReader {
public:
    std::vector<std::string> repairs;

    // Members of `object` not named in `known` are noted as dropped.
    void expectOnly(const nlohmann::json& object, std::initializer_list<const char*> known, const std::string& path);

    // The value under `key`, or the default when it is missing or null.
    int getInt(const nlohmann::json& object, const char* key, const std::string& path);
    bool getBool(const nlohmann::json& object, const char* key, const std::string& path);
    std::string getString(const nlohmann::json& object, const char* key, const std::string& path);
    const nlohmann::json& getArray(const nlohmann::json& object, const char* key, const std::string& path);
    const nlohmann::json& getObject(const nlohmann::json& object, const char* key, const std::string& path);

    // One element, found at `path`.
    int asInt(const nlohmann::json& value, const std::string& path);
    bool asBool(const nlohmann::json& value, const std::string& path);
    std::string asString(const nlohmann::json& value, const std::string& path);

    void note(const std::string& path, const nlohmann::json& value, const std::string& what);

private:
    // The member under `key` when it is of `empty`'s kind; else `empty`, noted unless missing.
    const nlohmann::json& getContainer(const nlohmann::json& object, const char* key, const std::string& path,
                                       const nlohmann::json& empty, const char* what);
};

}  // namespace lollan
