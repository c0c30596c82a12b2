// Easing curves for tweens: each maps normalised time t in [0, 1] to progress (0 at t = 0,
// 1 at t = 1; back and elastic curves overshoot in between). Every curve is also a plain function.
#pragma once

namespace ostrel
{

enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// The tunable shape of the back curves (overshoot) and of the elastic curve (amplitude, and
// period as a share of the duration). An amplitude below 1 behaves as 1.
struct EaseShape
{
    float overshoot = 1.70158f;
    float amplitude = 1.0f;
    float period = 0.3f;
};

float EaseLinear(float t);
float EaseInSine(float t);
float EaseOutSine(float t);
float EaseInOutSine(float t);
float EaseInQuad(float t);
float EaseOutQuad(float t);
float EaseInOutQuad(float t);
float EaseInCubic(float t);
float EaseOutCubic(float t);
float EaseInOutCubic(float t);
float EaseInQuart(float t);
float EaseOutQuart(float t);
float EaseInOutQuart(float t);
float EaseInQuint(float t);
float EaseOutQuint(float t);
float EaseInOutQuint(float t);
float EaseInBack(float t, float overshoot = EaseShape{}.overshoot);
float EaseOutBack(float t, float overshoot = EaseShape{}.overshoot);
float EaseInOutBack(float t, float overshoot = EaseShape{}.overshoot);
float EaseOutBounce(float t);
float EaseOutElastic(float t, float amplitude = EaseShape{}.amplitude, float period = EaseShape{}.period);

// The named curve at t; t is clamped to [0, 1] first, so callers may sample just outside it.
float EvaluateEase(Ease ease, float t, const EaseShape& shape = {});
// The named curve's own equation at t, also outside [0, 1] (for slopes read across an end).
float EvaluateEaseUnclamped(Ease ease, float t, const EaseShape& shape = {});

} // namespace ostrel
