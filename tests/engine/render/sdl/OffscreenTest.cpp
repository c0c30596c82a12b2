#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/render/sdl/SdlWindow.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel
{
namespace
{

bool Near(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

class OffscreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        auto backend = SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
        if (!backend)
            GTEST_SKIP() << "no software renderer: " << error;
        offscreen = backend.get();
        render = std::make_unique<RenderSystem>(engine, std::move(backend));
        render->clearColor = kBackground;
        auto* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(9.6f); // 50 pixels a unit
    }

    static constexpr Color kBackground = Color::FromRgb(0x203040);
    testing::TempDataDir folder;
    Engine engine;
    std::unique_ptr<RenderSystem> render;
    SdlOffscreenBackend* offscreen = nullptr;
};

TEST_F(OffscreenTest, AFrameOfASmallSceneIsWrittenAsAPngWithTheSpriteWhereItStands)
{
    auto* red = engine.CreateObject("Red")->AddComponent<SpriteRenderer>("ui/white");
    red->color = Color::FromRgb(0xE02020);
    red->size = {2.0f, 2.0f};
    red->GetTransform().localPosition = {2.0f, 3.0f}; // centre (370, 330), 100 pixels a side
    auto* hero = engine.CreateObject("Hero")->AddComponent<SpriteRenderer>("hero/fire_mage");
    hero->size = {2.0f, 2.0f};
    hero->GetTransform().localPosition = {-2.0f, -3.0f}; // centre (170, 630)
    engine.Step();

    const std::string path = (folder.path() / "frame.png").string();
    ASSERT_TRUE(offscreen->SaveScreenshot(path));
    std::string error;
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    EXPECT_TRUE(Near(image->GetPixel(370, 330), Color::FromRgb(0xE02020)));
    EXPECT_TRUE(Near(image->GetPixel(330, 300), Color::FromRgb(0xE02020)));
    EXPECT_TRUE(Near(image->GetPixel(430, 330), kBackground));
    EXPECT_FALSE(Near(image->GetPixel(170, 600), kBackground));
    EXPECT_TRUE(Near(image->GetPixel(5, 955), kBackground));
}

TEST_F(OffscreenTest, TextIsMeasuredAndDrawnWithTheFonts)
{
    TextCommand text;
    text.text = "Victory";
    text.fontSize = 40.0f;
    text.rect = {20.0f, 20.0f, 500.0f, 60.0f};
    const Vec2 plain = offscreen->MeasureText(text);
    EXPECT_GT(plain.x, 80.0f);
    EXPECT_GT(plain.y, 30.0f);
    text.richText = true;
    text.text = "<b>Victory</b>";
    EXPECT_GT(offscreen->MeasureText(text).x, plain.x);

    text.color = Color::White();
    text.outlineWidth = 2.0f;
    render->collectOverlay.Add(
        [&](DrawList& list) {
            list.AddText({DrawList::kOverlayCamera, 0, 0, 0}, text);
        });
    engine.Step();
    const Image image = offscreen->ReadPixels();
    int inked = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 20 + static_cast<int>(plain.x); ++x)
            inked += Near(image.GetPixel(x, y), kBackground) ? 0 : 1;
    EXPECT_GT(inked, 200);
}

// A picture far larger than the canvas is cut to what shows before it is scaled; it still stands
// where the whole picture would, also when the cut falls inside a texel.
TEST_F(OffscreenTest, APictureLargerThanTheCanvasShowsItsPartsWhereTheWholePicturePutsThem)
{
    // Four red texels, then four blue ones.
    Image halves(8, 1);
    for (int x = 0; x < 8; ++x)
        halves.SetPixel(x, 0, Color::FromRgb(x < 4 ? 0xE02020 : 0x2020E0));
    SpriteRegistry::Get().Register("test/halves", halves);
    // 1080 x 1000 pixels, 15 pixels right of the canvas's centre: texels 135 pixels wide, the
    // colours meeting at x = 285, the canvas's edge cutting texel 1.
    auto* sprite = engine.CreateObject("Halves")->AddComponent<SpriteRenderer>("test/halves");
    sprite->size = {21.6f, 20.0f};
    sprite->GetTransform().localPosition = {0.3f, 0.0f};
    engine.Step();
    const Image image = offscreen->ReadPixels();
    for (const int x : {5, 150})
        EXPECT_TRUE(Near(image.GetPixel(x, 480), Color::FromRgb(0xE02020))) << x;
    for (const int x : {420, 535})
        EXPECT_TRUE(Near(image.GetPixel(x, 480), Color::FromRgb(0x2020E0))) << x;
}

// Opaque pictures at full alpha are copied without blending, which must look the same as the
// blended copy; at lower alpha they still blend, and a quad at zero alpha is not drawn at all.
TEST_F(OffscreenTest, OpaquePicturesCopyAsTheBlendedCopyWouldAndTransparentQuadsLeaveThePixels)
{
    Image opaque(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            opaque.SetPixel(x, y, Color(x / 8.0f, y / 8.0f, 0.5f));
    Image almost = opaque; // one barely see-through texel makes it a blended picture
    almost.SetPixel(7, 7, Color(1.0f, 1.0f, 0.5f, 0.99f));
    SpriteRegistry::Get().Register("test/opaque", opaque);
    SpriteRegistry::Get().Register("test/almost", almost);
    const auto place = [this](const char* sprite, Vec3 at, float alpha)
    {
        auto* renderer = engine.CreateObject(sprite)->AddComponent<SpriteRenderer>(sprite);
        renderer->size = {4.0f, 4.0f}; // 200 pixels, 25 a texel
        renderer->color = Color(1.0f, 1.0f, 1.0f, alpha);
        renderer->GetTransform().localPosition = at;
        return renderer;
    };
    place("test/opaque", {-2.5f, 4.0f}, 1.0f); // centre (145, 280)
    place("test/almost", {2.5f, 4.0f}, 1.0f);  // centre (395, 280)
    place("test/opaque", {-2.5f, -4.0f}, 0.5f);
    place("test/white", {2.5f, -4.0f}, 0.0f)->sortingOrder = 10;
    SpriteRegistry::Get().Register("test/white", Image(4, 4, Color::White()));
    engine.Step();

    const Image image = offscreen->ReadPixels();
    for (int y = 185; y < 330; y += 7)
        for (int x = 50; x < 190; x += 7)
            ASSERT_EQ(image.GetPixel(x, y), image.GetPixel(x + 250, y)) << x << ", " << y;
    const Color half = image.GetPixel(145, 680);
    const Color full = image.GetPixel(145, 280);
    EXPECT_TRUE(Near(half, Color::Lerp(kBackground, full, 0.5f))) << half.r << " " << full.r;
    EXPECT_EQ(image.GetPixel(395, 680), kBackground);
}

TEST_F(OffscreenTest, AReplacedSpriteIsUploadedAgainAloneAndShowsItsNewPicture)
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    registry.Register("test/swapped", Image(4, 4, Color::FromRgb(0xE02020)));
    auto* swapped = engine.CreateObject("Swapped")->AddComponent<SpriteRenderer>("test/swapped");
    swapped->size = {2.0f, 2.0f}; // centred on the canvas
    engine.CreateObject("Hero")
        ->AddComponent<SpriteRenderer>("hero/fire_mage")
        ->GetTransform()
        .localPosition = {-3.0f, -5.0f};
    auto* late = engine.CreateObject("Late")->AddComponent<SpriteRenderer>("test/late");
    late->GetTransform().localPosition = {3.0f, 5.0f}; // centre (420, 230)
    {
        LogCapture log; // the late sprite is missing at first
        engine.Step();
        engine.Step();
    }
    const std::uint64_t uploads = offscreen->spriteUploadCount();
    EXPECT_EQ(uploads, 2u);
    EXPECT_TRUE(Near(offscreen->ReadPixels().GetPixel(270, 480), Color::FromRgb(0xE02020)));

    registry.Register("test/swapped", Image(4, 4, Color::FromRgb(0x2020E0)));
    registry.Register("test/late", Image(4, 4, Color::FromRgb(0x20E020)));
    engine.Step();
    EXPECT_EQ(offscreen->spriteUploadCount(), uploads + 2);
    const Image image = offscreen->ReadPixels();
    EXPECT_TRUE(Near(image.GetPixel(270, 480), Color::FromRgb(0x2020E0)));
    EXPECT_TRUE(Near(image.GetPixel(420, 230), Color::FromRgb(0x20E020)));
}

TEST_F(OffscreenTest, APictureFilmedByATextureCameraShowsAsASprite)
{
    auto* focus = engine.CreateObject("Focus")->AddComponent<Camera>();
    focus->targetTexture = "rt/focus";
    focus->viewportSize = {100.0f, 100.0f};
    focus->SetOrthographicSize(1.0f);
    focus->cullingLayers = {"Focus"};
    focus->GetTransform().localPosition = {100.0f, 100.0f};
    auto* filmed = engine.CreateObject("Filmed")->AddComponent<SpriteRenderer>("ui/white");
    filmed->GetObject().SetLayer("Focus");
    filmed->color = Color::FromRgb(0x20E020);
    filmed->GetTransform().localPosition = {100.0f, 100.0f};
    Object* shown = engine.CreateObject("Shown");
    shown->SetLayer("Shown");
    shown->AddComponent<SpriteRenderer>("rt/focus")->size = {4.0f, 4.0f}; // 200 pixels, centred
    engine.Step();

    const Image image = offscreen->ReadPixels();
    EXPECT_TRUE(Near(image.GetPixel(270, 480), Color::FromRgb(0x20E020)));
    EXPECT_TRUE(Near(image.GetPixel(270 + 80, 480), kBackground)); // clear around the filmed sprite
    EXPECT_TRUE(Near(image.GetPixel(10, 10), kBackground));
}

TEST(SdlKeys, EscapeIsBackAndTheGameKeysMap)
{
    EXPECT_EQ(KeyFromSdlKeycode(27), KeyCode::Back);
    EXPECT_EQ(KeyFromSdlKeycode('p'), KeyCode::P);
    EXPECT_EQ(KeyFromSdlKeycode('s'), KeyCode::S);
    EXPECT_EQ(KeyFromSdlKeycode('7'), KeyCode::Digit7);
    EXPECT_EQ(KeyFromSdlKeycode('\r'), KeyCode::Enter);
    EXPECT_EQ(KeyFromSdlKeycode(0), std::nullopt);
}

} // namespace
} // namespace ostrel
