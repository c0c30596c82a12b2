#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

std::shared_ptr<Material> AreaMaterial()
{
    return std::make_shared<Material>("Area", std::vector<std::pair<std::string, MaterialValue>>{
                                                  {"_Opacity", 1.0f}, {"_Tint", Color::White()}});
}

TEST(Material, OnlyDeclaredPropertiesOfTheirTypeCanBeSet)
{
    Material material = *AreaMaterial();
    LogCapture log;
    EXPECT_TRUE(material.SetFloat("_Opacity", 0.5f));
    EXPECT_FALSE(material.SetColor("_Opacity", Color::Black()));
    EXPECT_FALSE(material.SetFloat("_HueShift", 0.1f));
    EXPECT_EQ(material.GetFloat("_Opacity"), 0.5f);
    EXPECT_FALSE(material.GetFloat("_Tint"));
    EXPECT_FALSE(material.HasProperty("_HueShift"));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Material, ARenderersOwnCopyLeavesTheSharedMaterialAloneAndBlocksWin)
{
    Engine engine;
    const auto shared = AreaMaterial();
    auto* a = engine.CreateObject("A")->AddComponent<SpriteRenderer>("ui/white");
    auto* b = engine.CreateObject("B")->AddComponent<SpriteRenderer>("ui/white");
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    a->material().SetFloat("_Opacity", 0.25f);
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_EQ(a->Opacity(), 0.25f);
    EXPECT_EQ(b->Opacity(), 1.0f);
    shared->SetFloat("_Opacity", 0.5f);
    EXPECT_EQ(b->Opacity(), 0.5f);
    EXPECT_EQ(a->Opacity(), 0.25f);

    MaterialPropertyBlock block;
    block.SetFloat("_Opacity", 0.1f);
    b->SetPropertyBlock(block);
    EXPECT_EQ(b->Opacity(), 0.1f);
    EXPECT_EQ(shared->GetFloat("_Opacity"), 0.5f);
}

TEST(SpriteRegistry, PaintsPlaceholderArtByNameAndRefusesUnknownNames)
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    for (const char* name : {"hero/fire_mage", "monster/slime", "tile/atk", "icon/gold", "backdrop/norn",
                             "fx/dot", "ui/white", "ui/circle", "ui/rounded"})
    {
        const Image* image = registry.Find(name);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_GT(image->GetPixel(image->width / 2, image->height / 2).a, 0.5f) << name;
    }
    const Image* hero = registry.Find("hero/fire_mage");
    EXPECT_EQ(hero->GetPixel(0, 0).a, 0.0f); // a disc: the corners are clear
    EXPECT_EQ(registry.Find("hero/fire_mage"), hero);
    EXPECT_EQ(registry.Border("ui/rounded"), (SpriteBorder{16, 16, 16, 16}));
    EXPECT_EQ(registry.Border("hero/fire_mage"), SpriteBorder{});

    const std::uint64_t heroRevision = registry.Revision("hero/fire_mage");
    registry.Register("frame/test", Image(8, 8, Color::White()), {2, 3, 2, 3});
    const std::uint64_t first = registry.Revision("frame/test");
    EXPECT_NE(first, 0u);
    EXPECT_EQ(registry.Border("frame/test"), (SpriteBorder{2, 3, 2, 3}));
    registry.Register("frame/test", Image(4, 4, Color::Black()));
    EXPECT_NE(registry.Revision("frame/test"), first);
    EXPECT_EQ(registry.Revision("hero/fire_mage"), heroRevision); // only the replaced name reloads
    EXPECT_EQ(registry.Find("frame/test")->width, 4);

    LogCapture log;
    EXPECT_EQ(registry.Find("portrait/x"), nullptr);
    EXPECT_EQ(registry.Find("hero/"), nullptr);
    EXPECT_EQ(registry.Find("portrait/x"), nullptr);
    EXPECT_EQ(log.lines().size(), 2u); // once per name
}

TEST(SpriteRegistry, ColoredPlaceholdersTakeTheRegisteredColourAndRepaintWhenItChanges)
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    const Color red = Color::FromRgb(0xD9503F);
    const Color blue = Color::FromRgb(0x3F7BD9);
    const auto centre = [&](const char* name)
    {
        const Image* image = registry.Find(name);
        return image->GetPixel(image->width / 2, image->height / 2);
    };

    const Color unregistered = centre("tile/colour_test");
    registry.RegisterColor(SpriteRegistry::ColoredKind::Tile, "Colour_Test", red);
    EXPECT_NE(registry.Revision("tile/colour_test"), 0u); // the backends copy it again
    EXPECT_NE(centre("tile/colour_test"), unregistered);
    EXPECT_NEAR(centre("tile/colour_test").r, red.r, 1e-6f);
    const std::uint64_t painted = registry.Revision("tile/colour_test");
    registry.RegisterColor(SpriteRegistry::ColoredKind::Tile, "colour_test", red);
    EXPECT_EQ(registry.Revision("tile/colour_test"), painted); // the same colour changes nothing

    // A colour is per kind, and never repaints a picture registered under the name.
    registry.RegisterColor(SpriteRegistry::ColoredKind::Backdrop, "colour_test", blue);
    EXPECT_NEAR(centre("backdrop/colour_test").b, blue.b * 0.625f, 0.05f); // mid-gradient
    EXPECT_NEAR(centre("tile/colour_test").r, red.r, 1e-6f);
    registry.Register("tile/colour_test", Image(2, 2, Color::White()));
    registry.RegisterColor(SpriteRegistry::ColoredKind::Tile, "colour_test", blue);
    EXPECT_EQ(centre("tile/colour_test"), Color::White());
}

TEST(SpriteRegistry, InitialsAndHuesComeFromTheId)
{
    struct Case
    {
        const char* id;
        const char* initials;
    };
    const Case cases[] = {{"fire_mage", "FM"}, {"IceKnight", "IK"}, {"storm-archer of", "SA"}, {"ren", "RE"},
                          {"x", "X"},          {"__", ""},          {"hero 7", "H7"}};
    for (const Case& c : cases)
        EXPECT_EQ(SpriteRegistry::InitialsOf(c.id), c.initials) << c.id;
    EXPECT_EQ(SpriteRegistry::HueOf("fire_mage"), SpriteRegistry::HueOf("fire_mage"));
    EXPECT_NE(SpriteRegistry::HueOf("fire_mage"), SpriteRegistry::HueOf("ice_knight"));
}

TEST(MeshRenderer, AMeshWithIndicesOutsideItsVerticesIsNotDrawn)
{
    Engine engine;
    auto* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
    auto* renderer = engine.CreateObject("Area")->AddComponent<MeshRenderer>();
    renderer->mesh = std::make_shared<Mesh>();
    renderer->mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    renderer->mesh->triangles = {0, 1, 2};
    DrawList list;
    renderer->Collect(list, *camera);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.commands()[0].mesh.vertices.size(), 3u);

    LogCapture log;
    for (const auto& triangles : {std::vector<std::int32_t>{0, 1, 3}, {0, 1, -1}, {0, 1}})
    {
        renderer->mesh->triangles = triangles;
        EXPECT_FALSE(renderer->mesh->IsValid());
        renderer->Collect(list, *camera);
    }
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(TrailRenderer, KeepsThePositionsOfTheLastSeconds)
{
    Engine engine;
    auto* trail = engine.CreateObject("Arrow")->AddComponent<TrailRenderer>();
    trail->time = 0.55f;
    for (int i = 0; i < 10; ++i)
    {
        trail->GetTransform().localPosition = {static_cast<float>(i), 0.0f};
        trail->Advance(0.1f);
    }
    EXPECT_EQ(trail->positionCount(), 6u); // ages 0 to 0.5, each 0.1 apart
    trail->emitting = false;
    trail->Advance(1.0f);
    EXPECT_EQ(trail->positionCount(), 0u);
}

} // namespace
} // namespace ostrel
