#include "engine/core/TransformTweens.h"

#include "engine/core/Engine.h"
#include "engine/core/TweenManager.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

constexpr float kTolerance = 1e-4f;

TEST(TransformTweens, MoveRotateAndScaleThroughTheEngineFrame)
{
    Engine engine({.manualClock = true, .frameStep = 0.1});
    Object* parent = engine.CreateObject("Parent");
    parent->transform().localPosition = {10.0f, 0.0f, 0.0f};
    Object* child = engine.CreateObject("Child", parent);
    Transform& t = child->transform();

    TweenPosition(t, {14.0f, 2.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    TweenRotation(t, 180.0f, 1.0f).SetEase(Ease::Linear);
    TweenScale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    engine.RunFrames(5);
    EXPECT_NEAR(t.GetPosition().x, 12.0f, kTolerance);
    EXPECT_NEAR(t.localPosition.x, 2.0f, kTolerance) << "the move is in world space";
    EXPECT_NEAR(t.localRotation, 90.0f, kTolerance);
    EXPECT_NEAR(t.localScale.y, 2.0f, kTolerance);

    // Time scale 0 holds game-clock tweens.
    engine.time().timeScale = 0.0f;
    engine.RunFrames(3);
    EXPECT_NEAR(t.localRotation, 90.0f, kTolerance);
    engine.time().timeScale = 1.0f;

    engine.tweens().KillAll(&t);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST(TransformTweens, JumpLandsAndPunchReturnsToTheScale)
{
    Engine engine({.manualClock = true, .frameStep = 0.05});
    Transform& t = engine.CreateObject("Hero")->transform();
    t.localScale = {2.0f, 2.0f, 1.0f};
    JumpPosition(t, {4.5f, 0.0f, 0.0f}, 1.0f, 1, 0.5f);
    PunchScale(t, {0.1f, 0.1f, 0.1f}, 0.5f, 10, 0.6f);
    engine.RunFrames(5);
    EXPECT_GT(t.GetPosition().y, 0.5f);
    engine.RunFrames(6);
    EXPECT_EQ(t.GetPosition(), (Vec3{4.5f, 0.0f, 0.0f}));
    EXPECT_EQ(t.localScale, (Vec3{2.0f, 2.0f, 1.0f}));
}

TEST(TransformTweens, ATweenEndsWithItsObject)
{
    Engine engine({.manualClock = true, .frameStep = 0.1});
    Object* object = engine.CreateObject("Doomed");
    Tween move = TweenPositionX(object->transform(), 5.0f, 1.0f);
    engine.RunFrames(2);
    engine.Destroy(object);
    engine.RunFrames(2);
    EXPECT_FALSE(move.IsActive());
}

} // namespace
} // namespace ostrel
