#pragma once
// The starts of an audio backend as the automation dump writes them:
// {"sounds": [label, ...], "music": [label, ...]}, each in start order, a
// start that failed to sound included (the game asked for it).
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/audio/AudioBackend.h"

namespace lollan {

nlohmann::json audioStartsJson(const std::vector<AudioStartRecord>& starts);

}  // namespace lollan
