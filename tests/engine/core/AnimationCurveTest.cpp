#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(AnimationCurve, HermiteSegmentsFollowValuesAndTangents)
{
    // Flat tangents give the smoothstep shape; a linear curve stays a line.
    const AnimationCurve smooth({{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 4.0f * 0.15625f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(2.0f), 4.0f);

    const AnimationCurve line = AnimationCurve::Linear();
    for (float t : {0.1f, 0.5f, 0.9f})
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);

    // Tangents are slopes per unit of time: a segment twice as long keeps the same slope at its keys.
    const AnimationCurve sloped({{0.0f, 0.0f, 0.0f, 3.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
    const float h = 1e-3f;
    EXPECT_NEAR(sloped.Evaluate(h) / h, 3.0f, 1e-2f);
}

TEST(AnimationCurve, ShakeShapedCurveReturnsToRest)
{
    // The kind of curve a shake is authored with: out, back past the start, and home.
    const AnimationCurve shake({{0.0f, 0.0f, 0.0f, 0.0f},
                                {0.75f, 0.0f, 0.0f, 0.0f},
                                {0.25f, 1.0f, 0.0f, 0.0f},
                                {0.5f, -1.0f, 0.0f, 0.0f},
                                {1.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(shake.Evaluate(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(shake.Evaluate(0.5f), -1.0f);
    EXPECT_FLOAT_EQ(shake.Evaluate(1.0f), 0.0f);
    EXPECT_GT(shake.Evaluate(0.1f), 0.0f);
    EXPECT_LT(shake.Evaluate(0.4f), 0.0f);
}

TEST(AnimationCurve, OutsideTheKeysAndDegenerateCurves)
{
    const AnimationCurve curve({{0.2f, 5.0f, 1.0f, 1.0f}, {0.8f, 7.0f, 1.0f, 1.0f}});
    EXPECT_EQ(curve.Evaluate(-1.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(0.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(0.9f), 7.0f);

    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve::Constant(3.0f).Evaluate(0.5f), 3.0f);

    // Two keys at one time make a step: no division by a zero-length segment.
    const AnimationCurve step({{0.0f, 0.0f, 0.0f, 0.0f},
                               {0.5f, 0.0f, 0.0f, 0.0f},
                               {0.5f, 1.0f, 0.0f, 0.0f},
                               {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_EQ(step.Evaluate(0.25f), 0.0f);
    EXPECT_EQ(step.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(step.Evaluate(0.75f), 1.0f);
}

} // namespace
} // namespace ostrel
