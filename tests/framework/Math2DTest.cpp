#include "framework/Math2D.h"
#include "framework/GeometryHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel
{
namespace
{

TEST(Math2D, UpAndRightAxesPointAtTheTarget)
{
    struct Case
    {
        Vec3 target;
        float right;
    };
    const Vec3 source(1, 1, 5);
    const std::vector<Case> cases = {
        {{2, 1, 0}, 0.0f}, {{1, 2, 0}, 90.0f}, {{0, 1, 0}, 180.0f}, {{1, 0, 0}, -90.0f}, {{2, 2, 9}, 45.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(Math2D::LookAt2DRight(source, c.target), c.right) << c.target.x << ", " << c.target.y;
        EXPECT_FLOAT_EQ(Math2D::LookAt2D(source, c.target), c.right - 90.0f)
            << c.target.x << ", " << c.target.y;
    }
}

TEST(GeometryHelper, RotatesCounterClockwiseInDegrees)
{
    const Vec2 quarter = GeometryHelper::Rotate({1, 0}, 90.0f);
    EXPECT_NEAR(quarter.x, 0.0f, 1e-6f);
    EXPECT_NEAR(quarter.y, 1.0f, 1e-6f);
    const Vec2 back = GeometryHelper::Rotate({0, 2}, -90.0f);
    EXPECT_NEAR(back.x, 2.0f, 1e-6f);
    EXPECT_NEAR(back.y, 0.0f, 1e-6f);
    const Vec2 eighth = GeometryHelper::Rotate({2, 0}, 45.0f);
    EXPECT_NEAR(eighth.x, 1.41421356f, 1e-6f);
    EXPECT_NEAR(eighth.y, 1.41421356f, 1e-6f);
}

} // namespace
} // namespace ostrel
