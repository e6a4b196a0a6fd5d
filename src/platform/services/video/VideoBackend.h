#pragma once
// What the game asks of a video decoder. Game code holds only these interfaces;
// the app picks the FFmpeg backend (a window) or the null one (headless, tests).
//
// A stream belongs to one play of one clip. Its methods are called on the main
// thread, once per frame at most, and never wait: a backend that decodes on a
// thread of its own hands over what it has.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lollan {

class RuntimeTexture;

struct VideoClipInfo {
    int width = 0;  // pixels; 0 for a clip without pictures (the null backend)
    int height = 0;
    double duration = 0.0;   // seconds; 0 when the file does not say
    double frameRate = 0.0;  // pictures per second; 0 unknown
};

class VideoStream {
public:
    enum class State {
        Opening,  // the backend is still reading the file's headers or first picture
        Ready,    // info() holds; pictures come on
        Failed,   // the clip cannot be played; error() says why
    };

    virtual ~VideoStream() = default;

    virtual State state() const = 0;
    // Valid once Ready.
    virtual VideoClipInfo info() const = 0;
    virtual std::string error() const = 0;

    // Puts the picture due at `seconds` into `target` when it differs from the one
    // handed over last; false when there is nothing new. Pictures due earlier that
    // were never handed over are dropped.
    virtual bool takePicture(double seconds, RuntimeTexture& target) = 0;
    // True once every picture up to `seconds` has been handed over and no later one
    // exists: the clip ran out even when its header gave no duration.
    virtual bool exhausted(double seconds) const = 0;
};

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    // Starts reading `clip` (a path below the backend's asset folder). Never null:
    // a clip that cannot be read gives a stream in state Failed.
    virtual std::unique_ptr<VideoStream> open(const std::string& clip) = 0;
    virtual const char* name() const = 0;
};

}  // namespace lollan
