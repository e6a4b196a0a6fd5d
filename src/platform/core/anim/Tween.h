#pragma once
// A value animation of one property of a screen object, run by TweenRunner on the game
// clock. Lasts `duration` seconds after a start `delay`; at the end the exact target
// value is applied and onComplete runs. With showFirstFrameAtOnce the start value is
// applied the moment the animation is started, even while the delay runs; without it
// the object keeps its value until the delay is over.
#include <functional>
#include <memory>

#include "platform/core/anim/Easing.h"
#include "platform/core/scene/NodeRef.h"

namespace lollan {

class Tween {
public:
    // Applies the eased fraction (0..1) to the target.
    using Apply = std::function<void(float)>;

    Tween(NodeRef target, float duration, Apply apply)
        : target_(std::move(target)), duration_(duration), apply_(std::move(apply)) {}

    Tween& setDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& setEase(Easing easing) {
        easing_ = std::move(easing);
        return *this;
    }
    Tween& setShowFirstFrameAtOnce(bool on);
    Tween& setOnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }

    float duration() const { return duration_; }
    float delay() const { return delay_; }
    const Easing& easing() const { return easing_; }
    Node* target() const { return target_.get(); }
    bool finished() const { return finished_; }
    bool cancelled() const { return cancelled_; }
    bool running() const { return !finished_ && !cancelled_; }
    // Stops where it is; no onComplete.
    void cancel() { cancelled_ = true; }

private:
    friend class TweenRunner;
    // Returns false once done (finished, cancelled or target gone).
    bool advance(float dt);

    NodeRef target_;
    bool hasTarget_ = true;
    float duration_;
    Apply apply_;
    float delay_ = 0;
    Easing easing_;
    std::function<void()> onComplete_;
    float elapsed_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
};

using TweenHandle = std::shared_ptr<Tween>;

}  // namespace lollan
