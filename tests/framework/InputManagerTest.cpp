#include "framework/InputManager.h"
#include "framework/TouchFXUI.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using testing::Logged;

class InputManagerTest : public ::testing::Test
{
protected:
    InputManagerTest() : input(engine)
    {
        manager = engine.CreateObject("Input")->AddComponent<InputManager>();
    }

    struct Reading
    {
        bool down;
        bool touching;
        bool up;
        int id;
    };
    static Reading Read()
    {
        return {InputManager::touchDown(), InputManager::isTouching(), InputManager::touchUp(),
                InputManager::touchId()};
    }

    Engine engine;
    Input input;
    InputManager* manager = nullptr;
};

TEST_F(InputManagerTest, FirstTouchPhasesGiveTheThreeAnswers)
{
    // No touch at all.
    engine.Step();
    EXPECT_FALSE(Read().down || Read().touching || Read().up);
    EXPECT_EQ(InputManager::touchId(), -1);
    EXPECT_EQ(InputManager::touchPosition(), Vec3{});

    input.InjectTouchDown(0, {100.0f, 200.0f});
    engine.Step();
    EXPECT_TRUE(Read().down);
    EXPECT_FALSE(Read().touching || Read().up);
    EXPECT_EQ(InputManager::touchPosition(), (Vec3{100.0f, 200.0f, 0.0f}));
    EXPECT_EQ(InputManager::touchId(), 0);

    engine.Step(); // held still
    EXPECT_TRUE(Read().touching);
    EXPECT_FALSE(Read().down || Read().up);
    input.InjectTouchMove(0, {120.0f, 200.0f});
    engine.Step();
    EXPECT_TRUE(Read().touching);
    EXPECT_EQ(InputManager::touchPosition(), (Vec3{120.0f, 200.0f, 0.0f}));

    input.InjectTouchUp(0, {120.0f, 200.0f});
    engine.Step();
    EXPECT_TRUE(Read().up);
    EXPECT_FALSE(Read().down || Read().touching);

    // A cancelled touch is none of the three.
    input.InjectTouchDown(0, {1.0f, 1.0f});
    engine.Step();
    input.InjectTouchCancel(0);
    engine.Step();
    EXPECT_FALSE(Read().down || Read().touching || Read().up);
}

TEST_F(InputManagerTest, SecondFingerChangesNothingUntilTheFirstLifts)
{
    input.InjectTouchDown(0, {10.0f, 10.0f});
    engine.Step();
    input.InjectTouchDown(1, {50.0f, 50.0f});
    engine.Step();
    EXPECT_TRUE(Read().touching);
    EXPECT_FALSE(Read().down);
    EXPECT_EQ(InputManager::touchId(), 0);
    EXPECT_EQ(InputManager::touchPosition(), (Vec3{10.0f, 10.0f, 0.0f}));

    input.InjectTouchUp(0, {10.0f, 10.0f});
    engine.Step();
    EXPECT_TRUE(Read().up);
    engine.Step();
    EXPECT_EQ(InputManager::touchId(), 1);
    EXPECT_TRUE(Read().touching);
    EXPECT_EQ(InputManager::touchPosition(), (Vec3{50.0f, 50.0f, 0.0f}));
}

TEST_F(InputManagerTest, FirstInstanceWinsAndKeepsTheSensitivity)
{
    Object* second = engine.CreateObject("Second");
    Ref<Object> secondRef(second);
    second->AddComponent<InputManager>();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(InputManager::Instance(), manager);

    InputManager::SetSensitivity(2.5f);
    EXPECT_EQ(InputManager::sensitivity(), 2.5f);
    EXPECT_EQ(manager->m_sensitivity, 2.5f);
}

TEST_F(InputManagerTest, TouchEffectSpawnsOncePerNewFirstTouch)
{
    int spawned = 0;
    engine.templates().Register("TouchSparkle",
                                [&spawned](Engine& e, const nlohmann::json&, Object* parent)
                                {
                                    ++spawned;
                                    return e.CreateObject("Sparkle", parent);
                                });
    Object* overlay = engine.CreateObject("Overlay");
    overlay->AddComponent<TouchFXUI>()->m_onTouchPS = "TouchSparkle";

    input.InjectTouchDown(0, {30.0f, 40.0f});
    engine.RunFrames(3);
    input.InjectTouchDown(1, {60.0f, 60.0f});
    engine.RunFrames(2);
    EXPECT_EQ(spawned, 1);
    ASSERT_EQ(overlay->childCount(), 1u);
    EXPECT_EQ(overlay->GetChild(0).transform().GetPosition(), (Vec3{30.0f, 40.0f, 0.0f}));

    input.InjectTouchUp(0, {30.0f, 40.0f});
    input.InjectTouchUp(1, {60.0f, 60.0f});
    engine.RunFrames(2);
    input.InjectTouchDown(0, {5.0f, 5.0f});
    engine.RunFrames(2);
    EXPECT_EQ(spawned, 2);

    // A missing template is reported once and spawns nothing.
    overlay->GetComponent<TouchFXUI>()->m_onTouchPS = "Nothing";
    LogCapture log;
    for (int i = 0; i < 2; ++i)
    {
        input.InjectTouchUp(0, {5.0f, 5.0f});
        engine.Step();
        input.InjectTouchDown(0, {5.0f, 5.0f});
        engine.Step();
    }
    EXPECT_EQ(spawned, 2);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(Logged(log, LogLevel::Error, {"\"Nothing\""}));
}

} // namespace
} // namespace ostrel
