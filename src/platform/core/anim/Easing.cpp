/*
 * Maps progress to an eased value, by a cubic formula or by a curve through sorted keyframes.
 */
#include "platform/core/anim/Easing.h"

#include <algorithm>

namespace lollan {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // With both keys at one time there is no slope to compute, and 0 avoids dividing by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two checks above leave a time strictly between the first and last key, so hi has a key
    // before it.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *hi;
    const Keyframe& k0 = *(hi - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they are scaled by the segment's length. With
    // easeInOut from 0 to 1, s = 0.25 gives 0.15625.
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

Easing Easing::curve(AnimationCurve c) {
    Easing e(EaseType::Curve);
    e.curve_ = std::move(c);
    return e;
}

// At t = 0.5 ease-in gives 0.125 and ease-out 0.875. Only the input is clamped: a curve may return
// values outside 0 to 1.
float Easing::apply(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type_) {
        case EaseType::Linear: return t;
        case EaseType::EaseIn: return t * t * t;
        case EaseType::EaseOut: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case EaseType::Curve: return curve_.empty() ? t : curve_.evaluate(t);
    }
    return t;
}

}  // namespace lollan
