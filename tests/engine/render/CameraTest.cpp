#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"

#include <memory>

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(Camera, MapsTheCanvasCornersToTheFilmedRectangleAndBack)
{
    Engine engine;
    auto* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(4.8f); // 100 pixels a unit on 540 x 960
    camera->GetTransform().localPosition = {1.0f, -4.0f, -10.0f};

    struct Case
    {
        Vec2 screen;
        Vec3 world;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {1.0f - 2.7f, -4.0f + 4.8f, 0.0f}},
        {{540.0f, 0.0f}, {1.0f + 2.7f, -4.0f + 4.8f, 0.0f}},
        {{0.0f, 960.0f}, {1.0f - 2.7f, -4.0f - 4.8f, 0.0f}},
        {{540.0f, 960.0f}, {1.0f + 2.7f, -4.0f - 4.8f, 0.0f}},
        {{270.0f, 480.0f}, {1.0f, -4.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        const Vec3 world = camera->ScreenToWorld(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(world.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(world.z, 0.0f);
        const Vec2 back = camera->WorldToScreen(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
}

TEST(Camera, AViewportOffsetsItsPicture)
{
    Engine engine;
    auto* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
    camera->viewportOrigin = {100.0f, 200.0f};
    camera->viewportSize = {200.0f, 100.0f};
    camera->SetOrthographicSize(1.0f);
    EXPECT_EQ(camera->WorldToScreen({0.0f, 0.0f}), (Vec2{200.0f, 250.0f}));
    EXPECT_EQ(camera->WorldToScreen({1.0f, 1.0f}), (Vec2{250.0f, 200.0f}));
}

TEST(Camera, TheMainCameraIsTheMarkedOneElseTheLowestDepth)
{
    Engine engine;
    auto* high = engine.CreateObject("High")->AddComponent<Camera>();
    high->isMain = false;
    high->depth = 3;
    auto* low = engine.CreateObject("Low")->AddComponent<Camera>();
    low->isMain = false;
    low->depth = -1;
    EXPECT_EQ(Camera::main(), low);
    high->isMain = true;
    EXPECT_EQ(Camera::main(), high);
    high->GetObject().SetActive(false);
    EXPECT_EQ(Camera::main(), low);
}

TEST(Camera, EachFilmingCameraIsToldOnceAFrameThatItsPictureIsCollected)
{
    Engine engine;
    RenderSystem render(engine, std::make_unique<NullRenderBackend>());
    auto* canvasCamera = engine.CreateObject("Main")->AddComponent<Camera>();
    auto* textureCamera = engine.CreateObject("Texture")->AddComponent<Camera>();
    textureCamera->targetTexture = "picture";
    auto* idle = engine.CreateObject("Idle")->AddComponent<Camera>();
    idle->GetObject().SetActive(false);
    int canvasImages = 0;
    int textureImages = 0;
    int idleImages = 0;
    canvasCamera->onRenderImage.Add([&](Camera& camera) { canvasImages += &camera == canvasCamera; });
    textureCamera->onRenderImage.Add([&](Camera&) { ++textureImages; });
    idle->onRenderImage.Add([&](Camera&) { ++idleImages; });
    render.RenderFrame();
    render.RenderFrame();
    EXPECT_EQ(canvasImages, 2);
    EXPECT_EQ(textureImages, 2);
    EXPECT_EQ(idleImages, 0) << "an inactive camera films nothing";
}

} // namespace
} // namespace ostrel
