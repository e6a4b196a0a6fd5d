#pragma once
// How long a clip sounds, read from its file header without decoding it, so
// the silent backend can end effects when real ones would. Ogg Vorbis and
// PCM WAV; nullopt for anything else or a file that cannot be read.
#include <filesystem>
#include <optional>

#include "platform/core/storage/AssetSource.h"

namespace lollan {

std::optional<double> clipLengthSeconds(const std::filesystem::path& file, const AssetSource& assets = {});

}  // namespace lollan
