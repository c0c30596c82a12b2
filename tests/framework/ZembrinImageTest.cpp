#include "framework/ZembrinImage.h"
#include "framework/ZembrinCanvasGroup.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRegistry.h"
#include "framework/RecolorCache.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using Bytes = std::array<std::uint8_t, 4>;

class ZembrinImageTest : public ::testing::Test
{
protected:
    ZembrinImage& MakeImage(const std::string& name = "image", Object* parent = nullptr)
    {
        return *engine.CreateObject(name, parent)->AddComponent<ZembrinImage>();
    }

    static UiSprite Sprite(Vec2 size, UiEdges padding = {})
    {
        UiSprite sprite;
        sprite.texture = "ui/white";
        sprite.size = size;
        sprite.padding = padding;
        sprite.uv = {0.25f, 0.5f, 0.5f, 0.25f};
        return sprite;
    }

    Engine engine;
};

TEST_F(ZembrinImageTest, PlainSlicedTiledAndFilledImagesCarryTheAdjustmentsInTheNormal)
{
    ZembrinImage& image = MakeImage();
    image.color = Color{1.0f, 0.5f, 0.0f, 1.0f};
    image.hueShift = 0.25f;
    image.saturation = 0.5f;
    image.value = 0.75f;
    image.grayscale = 0.2f;
    const UiRect rect{10.0f, 20.0f, 100.0f, 50.0f};

    for (const bool withSprite : {false, true})
        for (const UiImage::Type type :
             {UiImage::Type::Simple, UiImage::Type::Sliced, UiImage::Type::Tiled, UiImage::Type::Filled})
        {
            if (withSprite && type == UiImage::Type::Simple)
                continue;
            image.sprite = withSprite ? Sprite({64.0f, 64.0f}, {8.0f, 8.0f, 8.0f, 8.0f}) : UiSprite{};
            image.type = type;
            const auto mesh = image.BuildMesh(rect, {0.5f, 0.5f});
            EXPECT_EQ(mesh.triangles, (std::array<int, 6>{0, 1, 2, 2, 3, 0}));
            const std::array<Vec3, 4> positions{Vec3{10.0f, 20.0f}, Vec3{10.0f, 70.0f}, Vec3{110.0f, 70.0f},
                                                Vec3{110.0f, 20.0f}};
            const std::array<Vec2, 4> uvs{Vec2{0.0f, 0.0f}, Vec2{0.0f, 1.0f}, Vec2{1.0f, 1.0f},
                                          Vec2{1.0f, 0.0f}};
            for (std::size_t i = 0; i < 4; ++i)
            {
                const auto& vertex = mesh.vertices[i];
                EXPECT_EQ(vertex.position, positions[i]);
                EXPECT_EQ(vertex.uv0, uvs[i]);
                EXPECT_EQ(vertex.color, (Bytes{255, 128, 0, 255}));
                EXPECT_EQ(vertex.uv1, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f}));
                EXPECT_EQ(vertex.normal, (Vec3{0.25f, 0.5f, 0.75f}));
                EXPECT_EQ(vertex.tangent, (std::array<float, 4>{0.2f, 0.0f, 0.0f, 0.0f}));
            }
        }
}

TEST_F(ZembrinImageTest, SimpleSpritedImagesCarryOutlineGradientAndAdjustmentsInTheTangent)
{
    ZembrinImage& image = MakeImage();
    image.sprite = Sprite({64.0f, 64.0f});
    image.color = Color{1.0f, 1.0f, 1.0f, 0.5f};
    image.outlineColor = Color{0.1f, 0.2f, 0.3f, 0.4f};
    image.gradientColor = Color{1.0f, 0.0f, 0.0f, 1.0f};
    image.hueShift = 0.25f;
    image.grayscale = 0.6f;
    const UiRect rect{0.0f, 0.0f, 64.0f, 64.0f};

    const Bytes white{255, 255, 255, 128};
    const Bytes red{255, 0, 0, 128};
    struct Case
    {
        ZembrinImage::GradientType gradient;
        std::array<Bytes, 4> colors; // bottom-left, top-left, top-right, bottom-right
    };
    for (const Case& c : {Case{ZembrinImage::GradientType::None, {white, white, white, white}},
                          Case{ZembrinImage::GradientType::Vertical, {red, white, white, red}},
                          Case{ZembrinImage::GradientType::Horizontal, {white, white, red, red}}})
    {
        image.gradientType = c.gradient;
        const auto mesh = image.BuildMesh(rect, {0.5f, 0.5f});
        const std::array<Vec2, 4> uvs{Vec2{0.25f, 0.5f}, Vec2{0.25f, 0.75f}, Vec2{0.75f, 0.75f},
                                      Vec2{0.75f, 0.5f}};
        for (std::size_t i = 0; i < 4; ++i)
        {
            const auto& vertex = mesh.vertices[i];
            EXPECT_EQ(vertex.color, c.colors[i]) << static_cast<int>(c.gradient) << " vertex " << i;
            EXPECT_EQ(vertex.uv0, uvs[i]);
            EXPECT_EQ(vertex.uv1, (std::array<float, 4>{0.4f, 0.0f, 0.0f, 0.0f}));
            EXPECT_EQ(vertex.normal, (Vec3{0.1f, 0.2f, 0.3f}));
            EXPECT_EQ(vertex.tangent, (std::array<float, 4>{0.6f, 0.25f, 1.0f, 1.0f}));
        }
    }
}

TEST_F(ZembrinImageTest, ColourBytesClampAndRoundHalvesToEven)
{
    // 0.5 x 255 = 127.5 rounds to 128; 2.5 / 255 x 255 = 2.5 rounds to 2.
    EXPECT_EQ(ZembrinImage::ToColor32({0.5f, 2.5f / 255.0f, -0.3f, 1.7f}), (Bytes{128, 2, 0, 255}));
    EXPECT_EQ(ZembrinImage::ToColor32({1.5f / 255.0f, 0.0f, 1.0f, 0.25f}), (Bytes{2, 0, 255, 64}));
}

TEST_F(ZembrinImageTest, DrawingDimensionsKeepTheAspectAtThePivotThenInsetThePadding)
{
    ZembrinImage& image = MakeImage();
    const UiRect box{0.0f, 0.0f, 200.0f, 100.0f};
    auto span = [&image, &box](Vec2 pivot)
    {
        const auto mesh = image.BuildMesh(box, pivot);
        return UiRect::FromMinMax(mesh.vertices[0].position.xy(), mesh.vertices[2].position.xy());
    };

    // A square sprite in a wide box: the width shrinks to 100, placed by the pivot.
    image.sprite = Sprite({50.0f, 50.0f});
    image.preserveAspect = true;
    EXPECT_EQ(span({0.0f, 0.0f}), (UiRect{0.0f, 0.0f, 100.0f, 100.0f}));
    EXPECT_EQ(span({0.5f, 0.5f}), (UiRect{50.0f, 0.0f, 100.0f, 100.0f}));
    // A sprite wider than the box: the height shrinks instead.
    image.sprite = Sprite({400.0f, 100.0f});
    EXPECT_EQ(span({0.5f, 0.5f}), (UiRect{0.0f, 25.0f, 200.0f, 50.0f}));

    // Padding (left 10, bottom 5, right 30, top 15 of a 100 x 50 sprite) insets the stretched quad.
    image.preserveAspect = false;
    image.sprite = Sprite({100.0f, 50.0f}, {10.0f, 5.0f, 30.0f, 15.0f});
    EXPECT_EQ(span({0.5f, 0.5f}), (UiRect{20.0f, 10.0f, 120.0f, 60.0f}));

    // A sprite of no size keeps the box whole (no division by zero).
    image.sprite = Sprite({0.0f, 0.0f}, {10.0f, 5.0f, 30.0f, 15.0f});
    image.preserveAspect = true;
    EXPECT_EQ(span({0.5f, 0.5f}), box);
}

TEST_F(ZembrinImageTest, DrawingPaintsTheAdjustmentOnTheCpu)
{
    ZembrinImage& plain = MakeImage();
    plain.color = Color{1.0f, 0.0f, 0.0f, 0.8f};
    plain.hueShift = 1.0f / 3.0f;
    UiDrawList out;
    plain.Draw({out, {0.0f, 0.0f, 10.0f, 10.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, 0.5f});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].texture, "");
    EXPECT_NEAR(out[0].quad.colors[0].g, 1.0f, 1e-5f);
    EXPECT_NEAR(out[0].quad.colors[0].r, 0.0f, 1e-5f);
    EXPECT_NEAR(out[0].quad.colors[0].a, 0.4f, 1e-5f);

    // A sprited image draws a painted copy of its texture, the colour baked in, alpha kept.
    ZembrinImage& sprited = MakeImage();
    sprited.sprite = Sprite({16.0f, 16.0f});
    sprited.color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    sprited.grayscale = 1.0f;
    out.clear();
    sprited.Draw({out, {0.0f, 0.0f, 16.0f, 16.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, 1.0f});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].texture, "ui/white");
    EXPECT_EQ(out[0].quad.colors[0], Color::White());
    const Image* painted = SpriteRegistry::Get().Find(out[0].texture);
    ASSERT_NE(painted, nullptr);
    const Color texel = painted->GetPixel(painted->width / 2, painted->height / 2);
    EXPECT_NEAR(texel.r, 76.0f / 255.0f, 1.0f / 255.0f); // the grey of red
    EXPECT_EQ(texel.r, texel.g);

    // Neutral settings draw the texture itself.
    sprited.grayscale = 0.0f;
    sprited.color = Color::White();
    out.clear();
    sprited.Draw({out, {0.0f, 0.0f, 16.0f, 16.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, 1.0f});
    EXPECT_EQ(out[0].texture, "ui/white");
}

TEST_F(ZembrinImageTest, CanvasGroupPassesOnlyGrayscale)
{
    Object* panel = engine.CreateObject("panel");
    auto* group = panel->AddComponent<ZembrinCanvasGroup>();
    ZembrinImage& a = MakeImage("a", panel);
    Object* hidden = engine.CreateObject("hidden", panel);
    hidden->SetActive(false);
    ZembrinImage& b = MakeImage("b", hidden);
    ZembrinImage& outside = MakeImage("outside");
    group->FindAllSprites();
    ASSERT_EQ(group->m_zembrinImages.size(), 2u);

    group->SetGrayscale(1.0f);
    group->SetHueShift(0.5f);
    group->SetSaturation(0.0f);
    group->SetValue(0.2f);
    for (const ZembrinImage* image : {&a, &b})
    {
        EXPECT_EQ(image->grayscale, 1.0f);
        EXPECT_EQ(image->hueShift, 0.0f);
        EXPECT_EQ(image->saturation, 1.0f);
        EXPECT_EQ(image->value, 1.0f);
    }
    EXPECT_EQ(outside.grayscale, 0.0f);
    EXPECT_EQ(group->hueShift(), 0.5f);

    // A destroyed member is skipped.
    engine.Destroy(&a.GetObject());
    group->SetGrayscale(0.3f);
    EXPECT_EQ(b.grayscale, 0.3f);
}

TEST(RecolorCache, ReusesCopiesAndPaintsOverTheLeastRecentlyUsed)
{
    RecolorCache& cache = RecolorCache::Get();
    cache.Clear();
    SpriteRegistry::Get().Register("test/pixel", Image(1, 1, Color{1.0f, 0.0f, 0.0f, 1.0f}));

    EXPECT_EQ(cache.Resolve("test/pixel", {}), "test/pixel");
    EXPECT_EQ(cache.Resolve("test/pixel", {}, Color::White(), Color::White()), "test/pixel");
    const std::string first = cache.Resolve("test/pixel", {0.5f});
    EXPECT_NE(first, "test/pixel");
    // Differences below the rounding step share one copy.
    EXPECT_EQ(cache.Resolve("test/pixel", {0.5001f}), first);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NEAR(SpriteRegistry::Get().Find(first)->GetPixel(0, 0).g, 1.0f, 1e-6f);

    // Fill the cache; `first` stays in use, so the oldest other copy is painted over.
    const std::string second = cache.Resolve("test/pixel", {0.0f, 0.5f});
    for (std::size_t i = 2; i < RecolorCache::kCapacity; ++i)
    {
        cache.Resolve("test/pixel", {0.0f, 1.0f, 1.0f + static_cast<float>(i) / 100.0f});
        if (i == 100)
            cache.Resolve("test/pixel", {0.5f});
    }
    EXPECT_EQ(cache.size(), RecolorCache::kCapacity);
    const std::string newcomer = cache.Resolve("test/pixel", {0.25f});
    EXPECT_EQ(newcomer, second);
    EXPECT_EQ(cache.Resolve("test/pixel", {0.5f}), first);
    EXPECT_EQ(cache.size(), RecolorCache::kCapacity);

    // An unknown sprite is passed through for the renderer to report.
    EXPECT_EQ(cache.Resolve("test/none", {0.5f}), "test/none");
    cache.Clear();
}

TEST(RecolorCache, AReplacedSourceIsPaintedAgain)
{
    RecolorCache& cache = RecolorCache::Get();
    cache.Clear();
    SpriteRegistry& registry = SpriteRegistry::Get();
    registry.Register("test/swapped", Image(1, 1, Color{1.0f, 0.0f, 0.0f, 1.0f}));
    const ColorAdjustment grey{0.0f, 1.0f, 0.5f};
    EXPECT_NEAR(registry.Find(cache.Resolve("test/swapped", grey))->GetPixel(0, 0).r, 0.5f, 0.01f);
    registry.Register("test/swapped", Image(1, 1, Color{0.0f, 0.0f, 1.0f, 1.0f}));
    const Color repainted = registry.Find(cache.Resolve("test/swapped", grey))->GetPixel(0, 0);
    EXPECT_NEAR(repainted.r, 0.0f, 0.01f);
    EXPECT_NEAR(repainted.b, 0.5f, 0.01f);
    cache.Clear();
}

} // namespace
} // namespace ostrel
