#include "platform/desktop/video/AssetClipReader.h"

namespace lollan {

ClipReader clipReaderOf(AssetSource assets) {
    return [assets = std::move(assets)](const std::filesystem::path& file) -> std::optional<std::string> {
        // A missing clip is an answer of its own, not a failed read worth a log line.
        if (!assets.contains(file)) return std::nullopt;
        return assets.read(file, kMaxMediaFileBytes);
    };
}

}  // namespace lollan
