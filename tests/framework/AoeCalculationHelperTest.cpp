#include "framework/AoeCalculationHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel
{
namespace
{

using Aoe = AoeCalculationHelper;

struct PointCase
{
    Vec3 pos;
    float entitySize;
    bool inside;
};

TEST(AoeCalculationHelper, WorldCircleIsInclusiveAndThreeDimensional)
{
    const Vec3 center(1, 1, 0);
    const std::vector<PointCase> cases = {
        {{3.5f, 1, 0}, 0.5f, true},                               // exactly radius + size
        {{2.5f, 3, 0}, 0.5f, true},                               // 1.5, 2: distance 2.5
        {{3.51f, 1, 0}, 0.5f, false}, {{1, 1, 2.5f}, 0.5f, true}, // height counts
        {{1, 1, 2.6f}, 0.5f, false},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(Aoe::WorldCircleArea(c.pos, center, 2.0f, c.entitySize), c.inside)
            << c.pos.x << ", " << c.pos.y << ", " << c.pos.z;
}

TEST(AoeCalculationHelper, WorldRectMeasuresFromTheBoxEdge)
{
    // A 4 by 2 box around the origin.
    const std::vector<PointCase> cases = {
        {{2, 1, 0}, 0.0f, true}, // the corner itself
        {{0, 0, 0}, 0.0f, true},
        {{0, 0, 100}, 0.0f, true}, // z is ignored
        {{2.5f, 0, 0}, 0.5f, true},
        {{2.5f, 0, 0}, 0.25f, false},
        {{5, 5, 0}, 5.0f, true}, // 3 and 4 beyond the corner: 5 away
        {{5, 5, 0}, 4.99f, false},
        {{-1.9f, -0.9f, 0}, -0.1f, true}, // a negative size shrinks the box
        {{-1.9f, -0.9f, 0}, -0.2f, false},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(Aoe::WorldRectArea(c.pos, Vec3(), 4.0f, 2.0f, c.entitySize), c.inside)
            << c.pos.x << ", " << c.pos.y << " size " << c.entitySize;
}

TEST(AoeCalculationHelper, DirectionalLineIsACapsuleReachingTheDistance)
{
    // Along +x for 5 with width 2: a segment from 0 to 4 with reach 1.
    const Vec3 from(0, 0, 0);
    const Vec3 right(1, 0, 0);
    const std::vector<PointCase> cases = {
        {{5, 0, 0}, 0.0f, true},       {{5.01f, 0, 0}, 0.0f, false}, {{2, 1, 0}, 0.0f, true},
        {{2, 1.01f, 0}, 0.0f, false},  {{2, 1.5f, 0}, 0.5f, true},   {{-1, 0, 0}, 0.0f, true},
        {{-1.01f, 0, 0}, 0.0f, false},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(Aoe::DirectionalLineArea(c.pos, from, right, 5.0f, 2.0f, c.entitySize), c.inside)
            << c.pos.x << ", " << c.pos.y;
}

TEST(AoeCalculationHelper, DirectionalLineShorterThanHalfItsWidthIsACircle)
{
    for (const float distance : {1.0f, 0.5f, 0.0f})
    {
        EXPECT_TRUE(Aoe::DirectionalLineArea({0, 1.5f, 0}, {}, {1, 0, 0}, distance, 2.0f, 0.5f)) << distance;
        EXPECT_TRUE(Aoe::DirectionalLineArea({-1.5f, 0, 0}, {}, {1, 0, 0}, distance, 2.0f, 0.5f)) << distance;
        EXPECT_FALSE(Aoe::DirectionalLineArea({0, 1.6f, 0}, {}, {1, 0, 0}, distance, 2.0f, 0.5f)) << distance;
    }
}

TEST(AoeCalculationHelper, DirectionalOrthogonalLiesAcrossTheDirection)
{
    // Facing +y at distance 3, 6 long and 2 thick: a segment from (-2, 3) to (2, 3) with reach 1.
    const Vec3 up(0, 1, 0);
    const std::vector<PointCase> cases = {
        {{3, 3, 0}, 0.0f, true},  {{3.01f, 3, 0}, 0.0f, false}, {{-3, 3, 0}, 0.0f, true},
        {{0, 4, 0}, 0.0f, true},  {{0, 4.01f, 0}, 0.0f, false}, {{0, 2, 0}, 0.0f, true},
        {{0, 0, 0}, 0.0f, false}, {{0, 0, 0}, 2.0f, true},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(Aoe::DirectionalOrthogonalArea(c.pos, {}, up, 3.0f, 6.0f, 2.0f, c.entitySize), c.inside)
            << c.pos.x << ", " << c.pos.y;
}

TEST(AoeCalculationHelper, DirectionalOrthogonalDegenerateShapes)
{
    const Vec3 up(0, 1, 0);
    // Width equal to depth: a circle of depth / 2 + size around from + direction x distance.
    EXPECT_TRUE(Aoe::DirectionalOrthogonalArea({0, 4.5f, 0}, {}, up, 3.0f, 2.0f, 2.0f, 0.5f));
    EXPECT_TRUE(Aoe::DirectionalOrthogonalArea({1.5f, 3, 0}, {}, up, 3.0f, 2.0f, 2.0f, 0.5f));
    EXPECT_FALSE(Aoe::DirectionalOrthogonalArea({0, 4.6f, 0}, {}, up, 3.0f, 2.0f, 2.0f, 0.5f));
    // Width below depth still spans |width - depth| around the centre.
    EXPECT_TRUE(Aoe::DirectionalOrthogonalArea({3, 3, 0}, {}, up, 3.0f, 2.0f, 4.0f, 0.0f));
    EXPECT_TRUE(Aoe::DirectionalOrthogonalArea({-3, 3, 0}, {}, up, 3.0f, 2.0f, 4.0f, 0.0f));
    EXPECT_FALSE(Aoe::DirectionalOrthogonalArea({3.01f, 3, 0}, {}, up, 3.0f, 2.0f, 4.0f, 0.0f));
}

TEST(AoeCalculationHelper, DirectionalCircleSitsAtTheDistance)
{
    EXPECT_TRUE(Aoe::DirectionalCircleArea({5.5f, 0, 0}, {1, 0, 0}, {1, 0, 0}, 3.0f, 1.0f, 0.5f));
    EXPECT_FALSE(Aoe::DirectionalCircleArea({5.6f, 0, 0}, {1, 0, 0}, {1, 0, 0}, 3.0f, 1.0f, 0.5f));
    EXPECT_FALSE(Aoe::DirectionalCircleArea({1, 0, 0}, {1, 0, 0}, {1, 0, 0}, 3.0f, 1.0f, 0.5f));
}

TEST(AoeCalculationHelper, DirectionalAngularSector)
{
    struct SectorCase
    {
        Vec3 direction;
        Vec3 pos;
        float radius;
        float alpha;
        float entitySize;
        bool inside;
    };
    const Vec3 from(1, 1, 0);
    const std::vector<SectorCase> cases = {
        {{1, 0, 0}, {2.5f, 1, 0}, 2.0f, 90.0f, 0.0f, true},   // ahead
        {{1, 0, 0}, {1, 2.5f, 0}, 2.0f, 90.0f, 0.0f, false},  // to the side
        {{-1, 0, 0}, {-0.5f, 1, 0}, 2.0f, 90.0f, 0.0f, true}, // a direction to the left turns the other way
        {{-1, 0, 0}, {2.5f, 1, 0}, 2.0f, 90.0f, 0.0f, false},
        {{0, 1, 0}, {1, 3, 0}, 2.0f, 90.0f, 0.0f, true}, // on the rim
        {{0, 1, 0}, {1, 3.01f, 0}, 2.0f, 90.0f, 0.0f, false},
        {{0, 1, 0}, {1, 3.4f, 0}, 2.0f, 90.0f, 0.5f, true},  // the entity's size reaches in
        {{0, 1, 0}, {2, 2.1f, 0}, 2.0f, 90.0f, 0.0f, true},  // just inside the 45-degree edge
        {{0, 1, 0}, {2.1f, 2, 0}, 2.0f, 90.0f, 0.0f, false}, // just outside it
        {{0, 1, 0}, {0, 0.5f, 0}, 2.0f, 270.0f, 0.0f, true}, // a wide opening reaches behind
        {{0, 1, 0}, {1, 0, 0}, 2.0f, 270.0f, 0.0f, false},   // but not straight behind
        {{0, 0, 0}, {1, 2.5f, 0}, 2.0f, 90.0f, 0.0f, true},  // no direction faces up
    };
    for (const SectorCase& c : cases)
        EXPECT_EQ(Aoe::DirectionalAngularArea(c.pos, from, c.direction, c.radius, c.alpha, c.entitySize),
                  c.inside)
            << "direction " << c.direction.x << ", " << c.direction.y << " pos " << c.pos.x << ", "
            << c.pos.y;
}

} // namespace
} // namespace ostrel
