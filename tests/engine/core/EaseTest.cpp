#include "engine/core/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ostrel
{
namespace
{

struct EaseCase
{
    Ease ease;
    float (*plain)(float);
    float atQuarter;
    float atHalf;
};

float InBackDefault(float t)
{
    return EaseInBack(t);
}
float OutBackDefault(float t)
{
    return EaseOutBack(t);
}
float InOutBackDefault(float t)
{
    return EaseInOutBack(t);
}
float OutElasticDefault(float t)
{
    return EaseOutElastic(t);
}

const std::vector<EaseCase>& Cases()
{
    static const std::vector<EaseCase> cases{
        {Ease::Linear, EaseLinear, 0.25f, 0.5f},
        {Ease::InSine, EaseInSine, 0.0761205f, 0.2928932f},
        {Ease::OutSine, EaseOutSine, 0.3826834f, 0.7071068f},
        {Ease::InOutSine, EaseInOutSine, 0.1464466f, 0.5f},
        {Ease::InQuad, EaseInQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, EaseOutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, EaseInOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, EaseInCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, EaseOutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, EaseInOutCubic, 0.0625f, 0.5f},
        {Ease::InQuart, EaseInQuart, 0.00390625f, 0.0625f},
        {Ease::OutQuart, EaseOutQuart, 0.68359375f, 0.9375f},
        {Ease::InOutQuart, EaseInOutQuart, 0.03125f, 0.5f},
        {Ease::InQuint, EaseInQuint, 0.0009765625f, 0.03125f},
        {Ease::OutQuint, EaseOutQuint, 0.7626953f, 0.96875f},
        {Ease::InOutQuint, EaseInOutQuint, 0.015625f, 0.5f},
        {Ease::InBack, InBackDefault, -0.0641365f, -0.0876975f},
        {Ease::OutBack, OutBackDefault, 0.8174083f, 1.0876975f},
        {Ease::InOutBack, InOutBackDefault, -0.0996818f, 0.5f},
        {Ease::OutBounce, EaseOutBounce, 0.4726563f, 0.765625f},
        {Ease::OutElastic, OutElasticDefault, 0.9116117f, 1.015625f},
    };
    return cases;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndMatchesItsPlainFunction)
{
    for (const EaseCase& c : Cases())
    {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
        for (float t : {0.1f, 0.37f, 0.8f})
            EXPECT_EQ(EvaluateEase(c.ease, t), c.plain(t));
    }
}

TEST(Ease, TimeOutsideTheUnitRangeIsClamped)
{
    // Slopes are sampled as (E(t) - E(t - delta)) / delta, so callers do read just before 0.
    for (const EaseCase& c : Cases())
    {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(EvaluateEase(c.ease, -0.01f), EvaluateEase(c.ease, 0.0f));
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), EvaluateEase(c.ease, 1.0f));
    }
}

TEST(Ease, TheUnclampedCurveFollowsItsEquationPastBothEnds)
{
    for (const EaseCase& c : Cases())
    {
        SCOPED_TRACE(static_cast<int>(c.ease));
        for (const float t : {0.0f, 0.3f, 1.0f})
            EXPECT_EQ(EvaluateEaseUnclamped(c.ease, t), EvaluateEase(c.ease, t));
    }
    EXPECT_FLOAT_EQ(EvaluateEaseUnclamped(Ease::Linear, -0.25f), -0.25f);
    EXPECT_FLOAT_EQ(EvaluateEaseUnclamped(Ease::OutQuad, -0.1f), -0.21f); // 1 - (1.1)^2
    EXPECT_FLOAT_EQ(EvaluateEaseUnclamped(Ease::InQuad, 1.5f), 2.25f);
}

TEST(Ease, ShapeParametersChangeBackAndElasticCurves)
{
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, {.overshoot = 0.0f}), EaseOutCubic(0.5f), 1e-6f);

    // A wider amplitude throws the first swing further past the end value.
    const auto peak = [](float amplitude)
    {
        float highest = 0.0f;
        for (int i = 0; i <= 1000; ++i)
            highest = std::max(highest, EaseOutElastic(static_cast<float>(i) / 1000.0f, amplitude));
        return highest;
    };
    EXPECT_GT(peak(1.3f), peak(1.0f) + 0.05f);
    EXPECT_EQ(peak(0.5f), peak(1.0f)) << "amplitudes below 1 act as 1";
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, {.amplitude = 1.3f}), 0.9931445f, 1e-5f);
    EXPECT_EQ(EaseOutElastic(1.0f, 1.3f), 1.0f);
    EXPECT_TRUE(std::isfinite(EaseOutElastic(0.5f, 1.0f, 0.0f))) << "a zero period falls back to the default";
}

} // namespace
} // namespace ostrel
