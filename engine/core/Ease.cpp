#include "engine/core/Ease.h"

#include <cmath>
#include <numbers>

namespace ostrel
{

namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

float Power(float t, int exponent)
{
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i)
        result *= t;
    return result;
}

float In(float t, int exponent)
{
    return Power(t, exponent);
}

float Out(float t, int exponent)
{
    return 1.0f - Power(1.0f - t, exponent);
}

float InOut(float t, int exponent)
{
    if (t < 0.5f)
        return Power(2.0f, exponent - 1) * Power(t, exponent);
    return 1.0f - Power(2.0f - 2.0f * t, exponent) / 2.0f;
}

} // namespace

float EaseLinear(float t)
{
    return t;
}

float EaseInSine(float t)
{
    return 1.0f - std::cos(t * kPi / 2.0f);
}

float EaseOutSine(float t)
{
    return std::sin(t * kPi / 2.0f);
}

float EaseInOutSine(float t)
{
    return (1.0f - std::cos(kPi * t)) / 2.0f;
}

float EaseInQuad(float t)
{
    return In(t, 2);
}

float EaseOutQuad(float t)
{
    return Out(t, 2);
}

float EaseInOutQuad(float t)
{
    return InOut(t, 2);
}

float EaseInCubic(float t)
{
    return In(t, 3);
}

float EaseOutCubic(float t)
{
    return Out(t, 3);
}

float EaseInOutCubic(float t)
{
    return InOut(t, 3);
}

float EaseInQuart(float t)
{
    return In(t, 4);
}

float EaseOutQuart(float t)
{
    return Out(t, 4);
}

float EaseInOutQuart(float t)
{
    return InOut(t, 4);
}

float EaseInQuint(float t)
{
    return In(t, 5);
}

float EaseOutQuint(float t)
{
    return Out(t, 5);
}

float EaseInOutQuint(float t)
{
    return InOut(t, 5);
}

float EaseInBack(float t, float overshoot)
{
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}

float EaseOutBack(float t, float overshoot)
{
    const float u = t - 1.0f;
    return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
}

float EaseInOutBack(float t, float overshoot)
{
    // The usual widening of the overshoot so each half overshoots about as far as the one-sided curves.
    const float s = overshoot * 1.525f;
    if (t < 0.5f)
    {
        const float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) / 2.0f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
}

float EaseOutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float EaseOutElastic(float t, float amplitude, float period)
{
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    if (!(period > 0.0f))
        period = EaseShape{}.period;
    float shift = period / 4.0f;
    if (amplitude < 1.0f)
        amplitude = 1.0f;
    else
        shift = period / (2.0f * kPi) * std::asin(1.0f / amplitude);
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * (2.0f * kPi) / period) + 1.0f;
}

float EvaluateEase(Ease ease, float t, const EaseShape& shape)
{
    return EvaluateEaseUnclamped(ease, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t), shape);
}

float EvaluateEaseUnclamped(Ease ease, float t, const EaseShape& shape)
{
    switch (ease)
    {
    case Ease::Linear:
        return EaseLinear(t);
    case Ease::InSine:
        return EaseInSine(t);
    case Ease::OutSine:
        return EaseOutSine(t);
    case Ease::InOutSine:
        return EaseInOutSine(t);
    case Ease::InQuad:
        return EaseInQuad(t);
    case Ease::OutQuad:
        return EaseOutQuad(t);
    case Ease::InOutQuad:
        return EaseInOutQuad(t);
    case Ease::InCubic:
        return EaseInCubic(t);
    case Ease::OutCubic:
        return EaseOutCubic(t);
    case Ease::InOutCubic:
        return EaseInOutCubic(t);
    case Ease::InQuart:
        return EaseInQuart(t);
    case Ease::OutQuart:
        return EaseOutQuart(t);
    case Ease::InOutQuart:
        return EaseInOutQuart(t);
    case Ease::InQuint:
        return EaseInQuint(t);
    case Ease::OutQuint:
        return EaseOutQuint(t);
    case Ease::InOutQuint:
        return EaseInOutQuint(t);
    case Ease::InBack:
        return EaseInBack(t, shape.overshoot);
    case Ease::OutBack:
        return EaseOutBack(t, shape.overshoot);
    case Ease::InOutBack:
        return EaseInOutBack(t, shape.overshoot);
    case Ease::OutBounce:
        return EaseOutBounce(t);
    case Ease::OutElastic:
        return EaseOutElastic(t, shape.amplitude, shape.period);
    }
    return t;
}

} // namespace ostrel
