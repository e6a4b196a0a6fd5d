#pragma once
// Game time: seconds since the game started, advanced only by the frame loop.
#include <cstdint>

namespace lollan {

class GameClock {
public:
    double now() const { return now_; }
    std::uint64_t frame() const { return frame_; }
    double lastDelta() const { return lastDelta_; }

    // Negative deltas are ignored: game time never runs backwards.
    void advance(double dt) {
        if (dt < 0.0) dt = 0.0;
        now_ += dt;
        lastDelta_ = dt;
        ++frame_;
    }

private:
    double now_ = 0.0;
    double lastDelta_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace lollan
