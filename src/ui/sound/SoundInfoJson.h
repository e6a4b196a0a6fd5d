#pragma once
// The soundInfos table in JSON: {"soundInfos": [entry, ...]} or a bare list,
// entry = {"id", "audioClip", "type" ("SoundEffect"/"Music" or 0/1),
// "playAndLoopOnStart" (optional, false), "clipVolume" (optional, 1)}.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/SoundManager.h"

namespace lollan {

// The entries of `table`, or nullopt with `error` set at the first bad one:
// a broken table is a content fault, so none of it is used.
std::optional<std::vector<SoundManager::SoundInfo>> parseSoundInfos(const nlohmann::json& table, std::string& error);

}  // namespace lollan
