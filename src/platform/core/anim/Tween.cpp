/*
 * Steps one value animation: elapsed_ covers the delay and then the duration, and apply_ receives
 * the eased fraction, or exactly 1 at the end whatever the easing.
 */
#include "platform/core/anim/Tween.h"

namespace lollan {

Tween& Tween::setShowFirstFrameAtOnce(bool on) {
    if (on && elapsed_ == 0 && running() && (!hasTarget_ || target_.get())) apply_(easing_.apply(0));
    return *this;
}

bool Tween::advance(float dt) {
    if (!running()) return false;
    // A deleted target counts as cancelled, so onComplete_ does not run.
    if (hasTarget_ && !target_.get()) {
        cancelled_ = true;
        return false;
    }
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    // With delay 1 and duration 2, elapsed_ = 2 gives 0.5.
    const float t = duration_ > 0 ? (elapsed_ - delay_) / duration_ : 1.0f;
    if (t >= 1.0f) {
        apply_(1.0f);
        finished_ = true;
        if (onComplete_) onComplete_();
        return false;
    }
    apply_(easing_.apply(t));
    return true;
}

}  // namespace lollan
