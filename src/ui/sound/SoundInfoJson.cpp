/*
 * Turns the JSON sound table into SoundInfo entries, all or nothing: the first entry that breaks a
 * rule ends the parse with a message in `error` and no list. Both required and optional keys are
 * type-checked before they are read.
 */
#include "ui/sound/SoundInfoJson.h"

namespace lollan {

namespace {

// Takes the type as a name or as the number 0 or 1, and leaves `out` untouched when it returns
// false. The numbers are cast directly, so reordering the enum would change what such tables mean.
// A fractional form like 1.0 is not an integer to the JSON library and is refused.
bool readType(const nlohmann::json& v, SoundManager::SoundType& out) {
    if (v.is_string()) {
        if (v == "SoundEffect") out = SoundManager::SoundType::SoundEffect;
        else if (v == "Music") out = SoundManager::SoundType::Music;
        else return false;
        return true;
    }
    if (v.is_number_integer()) {
        int n = v.get<int>();
        if (n != 0 && n != 1) return false;
        out = static_cast<SoundManager::SoundType>(n);
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<SoundManager::SoundInfo>> parseSoundInfos(const nlohmann::json& table, std::string& error) {
    // Accepts a bare list as well as an object holding "soundInfos"; other keys beside that one
    // are ignored.
    const nlohmann::json* list = &table;
    if (table.is_object()) {
        auto it = table.find("soundInfos");
        if (it == table.end()) {
            error = "no \"soundInfos\" list";
            return std::nullopt;
        }
        list = &*it;
    }
    if (!list->is_array()) {
        error = "\"soundInfos\" is not a list";
        return std::nullopt;
    }
    std::vector<SoundManager::SoundInfo> out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        // Names the entry by its position from 0, so "entry 2" is the third, and returns nullopt
        // so a check can fail in one statement.
        auto bad = [&](const std::string& what) {
            error = "entry " + std::to_string(i) + ": " + what;
            return std::nullopt;
        };
        if (!e.is_object()) return bad("not an object");
        for (const auto& [key, value] : e.items()) {
            // A misspelt key such as "clipVolum" is reported here instead of quietly leaving the
            // default in place.
            if (key != "id" && key != "audioClip" && key != "type" && key != "playAndLoopOnStart" &&
                key != "clipVolume")
                return bad("unknown key \"" + key + "\"");
        }
        SoundManager::SoundInfo info;
        // contains() must come first: on a const object, operator[] with an absent key is
        // undefined behaviour.
        if (!e.contains("id") || !e["id"].is_string() || e["id"].get<std::string>().empty())
            return bad("\"id\" must be a non-empty text");
        info.id = e["id"].get<std::string>();
        if (!e.contains("audioClip") || !e["audioClip"].is_string() || e["audioClip"].get<std::string>().empty())
            return bad("\"audioClip\" of \"" + info.id + "\" must be a non-empty text");
        info.audioClip = e["audioClip"].get<std::string>();
        if (!e.contains("type") || !readType(e["type"], info.type))
            return bad("\"type\" of \"" + info.id + "\" must be \"SoundEffect\" or \"Music\"");
        // Optional: when absent, the value SoundInfo starts with stays.
        if (e.contains("playAndLoopOnStart")) {
            if (!e["playAndLoopOnStart"].is_boolean())
                return bad("\"playAndLoopOnStart\" of \"" + info.id + "\" must be true or false");
            info.playAndLoopOnStart = e["playAndLoopOnStart"].get<bool>();
        }
        if (e.contains("clipVolume")) {
            if (!e["clipVolume"].is_number()) return bad("\"clipVolume\" of \"" + info.id + "\" must be a number");
            double v = e["clipVolume"].get<double>();
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too; 0 and 1 themselves pass.
            if (!(v >= 0.0 && v <= 1.0)) return bad("\"clipVolume\" of \"" + info.id + "\" must be within 0 to 1");
            info.clipVolume = static_cast<float>(v);
        }
        out.push_back(std::move(info));
    }
    // An empty list gives an empty vector, which is a success and differs from nullopt.
    return out;
}

}  // namespace lollan
