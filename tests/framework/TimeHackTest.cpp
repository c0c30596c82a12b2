#include "framework/TimeHack.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "framework/Cheat.h"
#include "framework/DisableOnStart.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using testing::Logged;

class TimeHackTest : public ::testing::Test
{
protected:
    TimeHackTest() : input(engine)
    {
        hack = engine.CreateObject("Developer")->AddComponent<TimeHack>();
        engine.Step();
    }

    // Presses a key for one frame and gives the time scale after it.
    float Press(KeyCode key)
    {
        input.InjectKeyDown(key);
        engine.Step();
        input.InjectKeyUp(key);
        engine.Step();
        return engine.time().timeScale;
    }

    LogCapture log;
    Engine engine;
    Input input;
    TimeHack* hack = nullptr;
};

TEST_F(TimeHackTest, KeypadStepsTheTimeScaleWithinItsBounds)
{
    EXPECT_TRUE(Logged(log, LogLevel::Info, {"[A]", "time is 1 "}));
    struct Case
    {
        float from;
        KeyCode key;
        float to;
    };
    for (const Case& c : {Case{0.5f, KeyCode::KeypadPlus, 0.75f}, Case{1.0f, KeyCode::KeypadPlus, 2.0f},
                          Case{10.0f, KeyCode::KeypadPlus, 10.0f}, Case{9.5f, KeyCode::KeypadPlus, 10.0f},
                          Case{1.0f, KeyCode::KeypadMinus, 0.75f}, Case{2.0f, KeyCode::KeypadMinus, 1.0f},
                          Case{0.0f, KeyCode::KeypadMinus, 0.0f}, Case{0.1f, KeyCode::KeypadMinus, 0.0f},
                          Case{4.0f, KeyCode::KeypadMultiply, 1.0f}})
    {
        engine.time().timeScale = c.from;
        EXPECT_FLOAT_EQ(Press(c.key), c.to) << c.from << " key " << KeyName(c.key);
    }
    EXPECT_TRUE(Logged(log, LogLevel::Info, {"[A]", "normal time scale"}));
    EXPECT_TRUE(Logged(log, LogLevel::Info, {"[A]", "time is 0.75 "}));
}

TEST_F(TimeHackTest, KeypadDividePausesAndResumesAtTheRememberedScale)
{
    hack->SetTime(3.0f);
    EXPECT_FLOAT_EQ(Press(KeyCode::KeypadDivide), 0.0f);
    EXPECT_FLOAT_EQ(hack->oldValue, 3.0f);
    EXPECT_TRUE(Logged(log, LogLevel::Info, {"[A]", "***P4US3D***"}));
    EXPECT_FLOAT_EQ(Press(KeyCode::KeypadDivide), 3.0f);
    EXPECT_TRUE(Logged(log, LogLevel::Info, {"[A]", "UNP4US3D", "at3<"}));

    hack->SetTime(25.0f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 10.0f);
}

TEST_F(TimeHackTest, StartSetsTheStartTime)
{
    auto* other = engine.CreateObject("Fast")->AddComponent<TimeHack>();
    other->startTime = 4.0f;
    engine.Step();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 4.0f);
}

TEST(Cheat, PlayTimeRoundsHalvesToEvenAndTicksOncePerSecond)
{
    EXPECT_DOUBLE_EQ(Cheat::RoundedPlayTime(12.345678), 12.35);
    EXPECT_DOUBLE_EQ(Cheat::RoundedPlayTime(0.125), 0.12);
    EXPECT_DOUBLE_EQ(Cheat::RoundedPlayTime(0.375), 0.38);

    LogCapture log;
    Engine engine(EngineSettings{true, 0.25});
    auto* cheat = engine.CreateObject("Developer")->AddComponent<Cheat>();
    engine.RunFrames(4);
    cheat->LogTime();
    cheat->LogTime();
    engine.RunFrames(16);
    cheat->LogTime();
    EXPECT_TRUE(Logged(log, LogLevel::Info, {"[A]", " 1 s "}));
    EXPECT_TRUE(Logged(log, LogLevel::Info, {"[A]", " 5 s "}));
    EXPECT_EQ(log.lines().size(), 2u);
    engine.RunFrames(1);
    engine.Quit();
    EXPECT_TRUE(Logged(log, LogLevel::Info, {"[A]", "5.25"}));
}

TEST(DisableOnStart, SwitchesItsObjectsOffAtStartAndSkipsDestroyedOnes)
{
    Engine engine;
    Object* panel = engine.CreateObject("Panel");
    Object* gone = engine.CreateObject("Gone");
    auto* disabler = engine.CreateObject("Disabler")->AddComponent<DisableOnStart>();
    disabler->goToDisable = {Ref<Object>(panel), Ref<Object>(gone)};
    engine.Destroy(gone);
    EXPECT_TRUE(panel->activeSelf());
    engine.Step();
    EXPECT_FALSE(panel->activeSelf());
}

} // namespace
} // namespace ostrel
