// The ground shapes of areas: the circle, sector and rectangle meshes, their placement for each
// area shape, and a shape that fades out and goes against one that is kept.
#include "staging/AoeMeshGenerator.h"
#include "combat/SpellInfo.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Math2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::testing
{
namespace
{

TEST(AoeMeshGeneratorTest, CirclesHaveOneSegmentEveryTenDegrees)
{
    const auto full = AoeMeshGenerator::GenerateCircleAoe(2.0f, 360.0f);
    EXPECT_EQ(full->vertices.size(), 38u);
    EXPECT_EQ(full->triangles.size(), 36u * 3u);
    EXPECT_EQ(full->vertices[0], Vec3());
    EXPECT_NEAR(full->vertices[1].x, 2.0f, 1e-5f);
    EXPECT_EQ((std::vector<std::int32_t>(full->triangles.begin(), full->triangles.begin() + 6)),
              (std::vector<std::int32_t>{0, 2, 1, 0, 3, 2}));

    const auto sector = AoeMeshGenerator::GenerateCircleAoe(1.0f, 45.0f);
    ASSERT_EQ(sector->vertices.size(), 7u); // 5 segments of 9 degrees
    const float nine = 9.0f * 3.14159265f / 180.0f;
    EXPECT_NEAR(sector->vertices[2].x, std::cos(nine), 1e-5f);
    EXPECT_NEAR(sector->vertices[2].y, std::sin(nine), 1e-5f);
    EXPECT_TRUE(sector->IsValid());

    EXPECT_TRUE(AoeMeshGenerator::GenerateCircleAoe(1.0f, 0.0f)->vertices.empty());
    EXPECT_TRUE(AoeMeshGenerator::GenerateCircleAoe(1.0f, -30.0f)->vertices.empty());
}

TEST(AoeMeshGeneratorTest, RectanglesKeepTheirVertexOrder)
{
    const auto rect = AoeMeshGenerator::GenerateRectAoe(2.0f, 4.0f);
    EXPECT_EQ(rect->vertices,
              (std::vector<Vec3>{Vec3(-1, -2, 0), Vec3(-1, 2, 0), Vec3(1, 2, 0), Vec3(1, -2, 0)}));
    EXPECT_EQ(rect->triangles, (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3}));
}

struct PlacementRow
{
    const char* name;
    AreaOfEffectInfo::Zone zone;
    AreaOfEffectInfo::Progression progression;
    AreaOfEffectInfo::Shape shape;
    Vec3 position;
    bool rotated;
    std::size_t vertices;
};

TEST(AoeMeshGeneratorTest, EachAreaShapeIsPlacedByItsRow)
{
    using Zone = AreaOfEffectInfo::Zone;
    using Progression = AreaOfEffectInfo::Progression;
    using Shape = AreaOfEffectInfo::Shape;
    // Hit point (4, 0), origin (0, 0), aiming along +x; parameters (2, 90, 10).
    const Vec3 pos(4, 0, 0), from(0, 0, 0), dir(1, 0, 0);
    const PlacementRow rows[] = {
        {"world circle", Zone::WorldSpaceArea, Progression::Instant, Shape::Line, pos, false, 38},
        {"projectile", Zone::DirectionalArea, Progression::Projectile, Shape::Line, from, true, 38},
        {"line", Zone::DirectionalArea, Progression::Instant, Shape::Line, Vec3(1, 0, 0), true, 4},
        {"angular", Zone::DirectionalArea, Progression::Instant, Shape::Angular, from, true, 11},
        {"orthogonal", Zone::DirectionalArea, Progression::Instant, Shape::Orthogonal, Vec3(2, 0, 0), true,
         4},
        {"orthogonal targeted", Zone::DirectionalArea, Progression::Instant, Shape::OrthogonalTargeted,
         Vec3(4, 0, 0), true, 4},
        {"circle", Zone::DirectionalArea, Progression::Instant, Shape::Circle, Vec3(6, 0, 0), false, 38},
        {"circle targeted", Zone::DirectionalArea, Progression::Instant, Shape::CircleTargeted, pos, false,
         38},
        {"angular forward", Zone::DirectionalArea, Progression::Instant, Shape::AngularForward, from, true,
         11},
    };
    for (const PlacementRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        AreaOfEffectInfo info;
        info.zone = row.zone;
        info.directionalArea = {row.progression, row.shape};
        SpellInfo::AreaOfEffect area;
        area.aoeInfo = &info;
        area.areaParameters = {2.0f, 90.0f, 10.0f};
        const AoeMeshGenerator::Placement placement = AoeMeshGenerator::Place(pos, from, dir, area);
        EXPECT_NEAR(placement.position.x, row.position.x, 1e-5f);
        EXPECT_NEAR(placement.position.y, row.position.y, 1e-5f);
        EXPECT_EQ(placement.rotation.has_value(), row.rotated);
        EXPECT_EQ(placement.mesh->vertices.size(), row.vertices);
    }
    // The sector opens its 90 degrees around the aim turned by 10.
    AreaOfEffectInfo angular;
    angular.zone = Zone::DirectionalArea;
    angular.directionalArea = {Progression::Instant, Shape::Angular};
    SpellInfo::AreaOfEffect area;
    area.aoeInfo = &angular;
    area.areaParameters = {2.0f, 90.0f, 10.0f};
    EXPECT_NEAR(*AoeMeshGenerator::Place(pos, from, dir, area).rotation,
                Math2D::LookAt2DRight(from, from + dir * 2.0f) + 10.0f - 45.0f, 1e-4f);
}

TEST(AoeMeshGeneratorTest, AnInstantAreaFadesOutAndGoesWhileAKeptOneStays)
{
    Engine engine;
    Object* container = engine.CreateObject("fight");
    auto* generator = container->AddComponent<AoeMeshGenerator>();
    generator->m_container = container;
    AreaOfEffectInfo info;
    SpellInfo::AreaOfEffect area;
    area.aoeInfo = &info;
    area.areaParameters = {1.5f, 0.0f, 0.0f};

    Object* kept = generator->GenerateAoeMesh({}, {}, {1, 0, 0}, area, false);
    Ref<Object> faded(generator->GenerateAoeMesh({}, {}, {1, 0, 0}, area, true));
    ASSERT_TRUE(faded);
    EXPECT_EQ(faded->name(), "aoe");
    EXPECT_EQ(faded->parent(), container);
    const Material& fadedMaterial = *faded->GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_FLOAT_EQ(*fadedMaterial.GetFloat("_Opacity"), 0.4f);
    engine.RunFrames(30);
    EXPECT_LT(*fadedMaterial.GetFloat("_Opacity"), 0.4f);
    engine.RunFrames(40);
    EXPECT_FALSE(faded);
    EXPECT_FLOAT_EQ(*kept->GetComponent<MeshRenderer>()->sharedMaterial()->GetFloat("_Opacity"), 0.4f);
}

} // namespace
} // namespace ostrel::testing
