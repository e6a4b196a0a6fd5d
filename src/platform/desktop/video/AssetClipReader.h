#pragma once
// A clip reader over the game's assets (see ClipReader.h).
#include "platform/core/storage/AssetSource.h"
#include "platform/desktop/video/ClipReader.h"

namespace lollan {

ClipReader clipReaderOf(AssetSource assets);

}  // namespace lollan
