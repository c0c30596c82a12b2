#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel
{
namespace
{

std::vector<std::string> SpriteOrder(const DrawList& list)
{
    std::vector<std::string> sprites;
    for (const DrawCommand& command : list.commands())
        sprites.push_back(command.quad.sprite);
    return sprites;
}

TEST(DrawList, SortsByCameraLayerOrderThenAddingOrder)
{
    DrawList list;
    const auto add = [&](const char* name, int camera, int layer, int order)
    {
        QuadCommand quad;
        quad.sprite = name;
        list.AddQuad({camera, layer, order, 0}, quad);
    };
    add("ui", 1, 0, -50);
    add("top-layer", 0, 1, -9);
    add("late", 0, 0, 5);
    add("first", 0, 0, -3);
    add("tie-a", 0, 0, 5);
    add("tie-b", 0, 0, 5);
    list.Sort();
    EXPECT_EQ(SpriteOrder(list),
              (std::vector<std::string>{"first", "late", "tie-a", "tie-b", "top-layer", "ui"}));
}

TEST(DrawList, ClipsIntersectToTheOverlapOrNothing)
{
    EXPECT_EQ(DrawRect::Intersect({0, 0, 100, 100}, {50, 60, 100, 100}), (DrawRect{50, 60, 50, 40}));
    const DrawRect apart = DrawRect::Intersect({0, 0, 10, 10}, {20, 20, 5, 5});
    EXPECT_EQ(apart.width, 0.0f);
    EXPECT_EQ(apart.height, 0.0f);
}

class RenderSystemTest : public ::testing::Test
{
protected:
    Engine engine;
    RenderSystem render{engine, std::make_unique<NullRenderBackend>()};

    Camera* AddCamera(int depth)
    {
        auto* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    }
    SpriteRenderer* AddSprite(const char* sprite, const char* layer, int order)
    {
        auto* renderer = engine.CreateObject(sprite)->AddComponent<SpriteRenderer>(sprite);
        renderer->sortingLayerName = layer;
        renderer->sortingOrder = order;
        return renderer;
    }
};

TEST_F(RenderSystemTest, DrawsEachCameraInDepthOrderWithLayersRankedByName)
{
    Camera* front = AddCamera(5);
    front->cullingLayers = {"Front"};
    Camera* world = AddCamera(0);
    world->cullingLayers = {"", "World"};
    SortingLayers::Register("Effects");
    AddSprite("effect", "Effects", -100);
    AddSprite("ui", "UI", 0);
    AddSprite("low", "Default", 10);
    AddSprite("lower", "Default", 2);
    engine.CreateObject("overlay-owner");
    SpriteRenderer* hud = AddSprite("hud", "Default", 0);
    hud->GetObject().SetLayer("Front");
    SpriteRenderer* hidden = AddSprite("hidden", "Default", 0);
    hidden->GetObject().SetActive(false);

    render.collectOverlay.Add(
        [](DrawList& list)
        {
            QuadCommand quad;
            quad.sprite = "overlay";
            list.AddQuad({DrawList::kOverlayCamera, 0, 0, 0}, quad);
        });
    engine.Step();

    EXPECT_EQ(SpriteOrder(render.lastDrawList()),
              (std::vector<std::string>{"lower", "low", "ui", "effect", "hud", "overlay"}));
}

TEST_F(RenderSystemTest, SpritesFollowTheirObjectScaleAndFlip)
{
    Camera* camera = AddCamera(0);
    camera->SetOrthographicSize(9.6f); // 50 pixels a unit on 540 x 960
    SpriteRenderer* sprite = AddSprite("hero/a", "Default", 0);
    sprite->GetTransform().localPosition = {1.0f, 2.0f};
    sprite->GetTransform().localScale = {-2.0f, 1.0f, 1.0f};
    engine.Step();

    ASSERT_EQ(render.lastDrawList().size(), 1u);
    const QuadCommand& quad = render.lastDrawList().commands()[0].quad;
    // Centre (320, 380): one unit right of and two up from the canvas centre; 2 x 1 units.
    EXPECT_NEAR(quad.rect.x, 270.0f, 1e-3f);
    EXPECT_NEAR(quad.rect.y, 355.0f, 1e-3f);
    EXPECT_NEAR(quad.rect.width, 100.0f, 1e-3f);
    EXPECT_NEAR(quad.rect.height, 50.0f, 1e-3f);
    EXPECT_TRUE(quad.flipX);
    EXPECT_FALSE(quad.flipY);
}

TEST_F(RenderSystemTest, ATextureCameraFilmsIntoItsPictureAndNotOntoTheCanvas)
{
    Camera* world = AddCamera(0);
    world->cullingLayers = {""};
    Camera* focus = AddCamera(1);
    focus->targetTexture = "rt/focus";
    focus->viewportSize = {128.0f, 128.0f};
    focus->cullingLayers = {"Focus"};
    SpriteRenderer* filmed = AddSprite("hero/a", "Default", 0);
    filmed->GetObject().SetLayer("Focus");
    AddSprite("rt/focus", "Default", 0);
    engine.Step();

    EXPECT_EQ(Camera::main(), world);
    const auto& backend = static_cast<const NullRenderBackend&>(render.backend());
    ASSERT_EQ(backend.textureFrames().size(), 1u);
    EXPECT_EQ(backend.textureFrames()[0], std::make_pair(std::string("rt/focus"), std::size_t{1}));
    EXPECT_EQ(SpriteOrder(render.lastDrawList()), (std::vector<std::string>{"rt/focus"}));
}

TEST_F(RenderSystemTest, OnlyEnlistedRenderersAreWalkedAndTiesKeepCreationOrder)
{
    AddCamera(0);
    SpriteRenderer* first = AddSprite("first", "Default", 0);
    SpriteRenderer* second = AddSprite("second", "Default", 0);
    AddSprite("third", "Default", 0);
    EXPECT_EQ(render.enlistedRendererCount(), 3u);

    // Switched off and on again, a renderer keeps its place among equal keys.
    first->GetObject().SetActive(false);
    second->SetEnabled(false);
    EXPECT_EQ(render.enlistedRendererCount(), 1u);
    engine.Step();
    EXPECT_EQ(SpriteOrder(render.lastDrawList()), (std::vector<std::string>{"third"}));
    second->SetEnabled(true);
    first->GetObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(SpriteOrder(render.lastDrawList()), (std::vector<std::string>{"first", "second", "third"}));

    engine.Destroy(&second->GetObject());
    engine.Step();
    EXPECT_EQ(render.enlistedRendererCount(), 2u);
    EXPECT_EQ(SpriteOrder(render.lastDrawList()), (std::vector<std::string>{"first", "third"}));
}

TEST(RenderSystemEnlisting, WhatWasActiveBeforeTheSystemExistedIsDrawn)
{
    Engine engine;
    engine.CreateObject("Camera")->AddComponent<Camera>();
    engine.CreateObject("Early")->AddComponent<SpriteRenderer>("early");
    RenderSystem render(engine, std::make_unique<NullRenderBackend>());
    engine.Step();
    EXPECT_EQ(SpriteOrder(render.lastDrawList()), (std::vector<std::string>{"early"}));
    EXPECT_NE(Camera::main(), nullptr);
}

} // namespace
} // namespace ostrel
