#pragma once
// Easings of the value animations: linear, ease-in t^3, ease-out 1 - (1 - t)^3, or a curve.
#include <vector>

namespace lollan {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// Cubic Hermite curve through keyframes; flat beyond its ends. Keys are kept sorted.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static AnimationCurve easeInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

enum class EaseType { Linear, EaseIn, EaseOut, Curve };

class Easing {
public:
    Easing() = default;
    static Easing linear() { return Easing(EaseType::Linear); }
    static Easing easeIn() { return Easing(EaseType::EaseIn); }
    static Easing easeOut() { return Easing(EaseType::EaseOut); }
    static Easing curve(AnimationCurve c);

    EaseType type() const { return type_; }
    const AnimationCurve& animationCurve() const { return curve_; }
    // t in [0, 1] (clamped) to the eased fraction.
    float apply(float t) const;

private:
    explicit Easing(EaseType t) : type_(t) {}
    EaseType type_ = EaseType::Linear;
    AnimationCurve curve_;
};

}  // namespace lollan
