#pragma once
// SDL's loaders (images, sounds, fonts) read assets through an SDL_RWops, as SDL reads
// a phone package's assets; this one serves an asset's bytes from any AssetSource.
#include <cstddef>
#include <filesystem>

#include "platform/core/storage/AssetSource.h"

struct SDL_RWops;

namespace lollan {

// A read-only stream over the asset at `path`, owning its bytes until SDL_RWclose (or a
// loader given freesrc = 1) closes it; null, logged by the source, when it cannot be read.
SDL_RWops* openAssetRWops(const AssetSource& assets, const std::filesystem::path& path,
                          std::size_t maxBytes = kMaxMediaFileBytes);

}  // namespace lollan
