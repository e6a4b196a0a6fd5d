#pragma once
// The backend of tests and --headless runs: no pictures, only time. A clip "plays"
// for its length on game time: set per clip, else read from the file's header,
// else `defaultClipSeconds` when the header does not say. A WebM header is read here;
// any other file goes to FFmpeg (the video module, opened at the first such clip),
// which is why this backend lives with the desktop ones. A clip that is missing or
// not a video fails as it would with real decoding.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/storage/AssetSource.h"
#include "platform/desktop/video/VideoModule.h"
#include "platform/services/video/VideoBackend.h"

namespace lollan {

class NullVideoBackend : public VideoBackend {
public:
    // Without an asset folder every clip lasts defaultClipSeconds unless set.
    explicit NullVideoBackend(AssetSource assets = {}, double defaultClipSeconds = 5.0)
        : assets_(std::move(assets)),
          defaultClipSeconds_(defaultClipSeconds),
          module_(std::make_shared<VideoModule>()) {}

    // Plays `clip` for `seconds` whatever the file says, even when there is no file.
    void setClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }

    std::unique_ptr<VideoStream> open(const std::string& clip) override;
    const char* name() const override { return "null"; }

private:
    AssetSource assets_;
    double defaultClipSeconds_;
    std::unordered_map<std::string, double> lengths_;
    std::shared_ptr<VideoModule> module_;
};

}  // namespace lollan
