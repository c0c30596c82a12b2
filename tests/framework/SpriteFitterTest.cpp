#include "framework/SpriteFitter.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

class SpriteFitterTest : public ::testing::Test
{
protected:
    ~SpriteFitterTest() override { SpriteFitter::screenSizeSource = {}; }

    SpriteFitter& Make(SpriteFitter::ResizeMode largest, SpriteFitter::ResizeMode narrow)
    {
        Engine::BuildScope build(engine);
        auto* fitter = engine.CreateObject("Background")->AddComponent<SpriteFitter>();
        fitter->targetScale = 2.0f;
        fitter->largestResizeMode = largest;
        fitter->narrowResizeMode = narrow;
        return *fitter;
    }

    Engine engine;
    Vec2 screen{540.0f, 960.0f};
};

TEST_F(SpriteFitterTest, ZoomsOnlyWhenTheScreensAspectCallsForIt)
{
    using Mode = SpriteFitter::ResizeMode;
    struct Case
    {
        Vec2 screen;
        Mode largest;
        Mode narrow;
        float scale;
    };
    const Case cases[] = {
        {{540.0f, 960.0f}, Mode::Zoom, Mode::Zoom, 2.0f},
        {{540.0f, 1170.0f}, Mode::None, Mode::Zoom, 2.0f * (9.0f / 16.0f) / (540.0f / 1170.0f)},
        {{540.0f, 1170.0f}, Mode::Zoom, Mode::None, 2.0f},
        {{1080.0f, 960.0f}, Mode::None, Mode::Zoom, 2.0f},
        {{1080.0f, 960.0f}, Mode::Zoom, Mode::None, 1.0f},
    };
    SpriteFitter::screenSizeSource = [this] { return screen; };
    for (const Case& c : cases)
    {
        screen = c.screen;
        SpriteFitter& fitter = Make(c.largest, c.narrow);
        EXPECT_FLOAT_EQ(fitter.GetTransform().localScale.x, c.scale) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(fitter.GetTransform().localScale.y, c.scale);
        EXPECT_EQ(fitter.GetTransform().localScale.z, 1.0f);
    }
}

TEST_F(SpriteFitterTest, RefitsWhenTheScreenChangesAndIgnoresAZeroHeight)
{
    SpriteFitter::screenSizeSource = [this] { return screen; };
    SpriteFitter& fitter = Make(SpriteFitter::ResizeMode::Zoom, SpriteFitter::ResizeMode::Zoom);
    screen = {1080.0f, 960.0f};
    engine.Step();
    EXPECT_FLOAT_EQ(fitter.GetTransform().localScale.x, 1.0f);

    screen = {1080.0f, 0.0f};
    engine.Step();
    EXPECT_FLOAT_EQ(fitter.GetTransform().localScale.x, 1.0f);

    screen = {540.0f, 960.0f};
    fitter.SetScale(3.0f);
    engine.Step();
    EXPECT_FLOAT_EQ(fitter.GetTransform().localScale.x, 3.0f);
}

} // namespace
} // namespace ostrel
