// A whole frame as a player sees it: world sprites under a UI, drawn by the software renderer
// and written as a PNG.
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "tests/engine/ui/DemoScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace ostrel
{
namespace
{

constexpr Color kBackground = Color::FromRgb(0x102030);

bool Near(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

TEST(SpritesAndUiFrame, ThePngShowsTheSpritesUnderThePanelButtonBarAndClippedList)
{
    Engine engine;
    std::string error;
    auto backend = SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
    if (!backend)
        GTEST_SKIP() << "no software renderer: " << error;
    SdlOffscreenBackend* offscreen = backend.get();
    RenderSystem render(engine, std::move(backend));
    render.clearColor = kBackground;
    testing::DemoScene scene(engine);
    engine.RunFrames(2);

    // Kept beside the test run (the build folder under ctest), for a person to look at.
    const std::string path = (std::filesystem::current_path() / "sprites-and-ui.png").string();
    ASSERT_TRUE(offscreen->SaveScreenshot(path));
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);

    using Scene = testing::DemoScene;
    EXPECT_FALSE(Near(image->GetPixel(120, 230), kBackground)) << "hero";
    EXPECT_FALSE(Near(image->GetPixel(420, 230), kBackground)) << "monster";
    EXPECT_TRUE(Near(image->GetPixel(5, 5), kBackground));
    EXPECT_TRUE(Near(image->GetPixel(40, 390), Scene::kPanel));
    EXPECT_TRUE(Near(image->GetPixel(90, 440), Scene::kButton));
    EXPECT_TRUE(Near(image->GetPixel(100, 545), Scene::kBarFill));
    EXPECT_TRUE(Near(image->GetPixel(400, 545), Scene::kBarBack));
    EXPECT_TRUE(Near(image->GetPixel(80, 610), Scene::kRowEven)) << "first row";
    EXPECT_TRUE(Near(image->GetPixel(80, 680), Scene::kRowOdd)) << "second row";
    EXPECT_TRUE(Near(image->GetPixel(80, 920), Scene::kPanel)) << "rows past the view are clipped";
}

} // namespace
} // namespace ostrel
