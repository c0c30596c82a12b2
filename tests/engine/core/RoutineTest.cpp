#include "engine/core/Engine.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ostrel;

namespace
{

class Runner : public Component
{
public:
    std::vector<std::string> steps;

    Routine Waits(RoutineWait kind, float seconds)
    {
        steps.push_back("start");
        switch (kind)
        {
        case RoutineWait::NextFrame:
            co_await NextFrame();
            break;
        case RoutineWait::ScaledSeconds:
            co_await WaitSeconds(seconds);
            break;
        case RoutineWait::RealSeconds:
            co_await WaitRealSeconds(seconds);
            break;
        case RoutineWait::Condition:
            co_await WaitUntil([this] { return ready; });
            break;
        }
        steps.push_back("resumed at frame " + std::to_string(GetEngine().time().frameCount));
    }

    Routine Forever()
    {
        while (true)
        {
            ++ticks;
            co_await NextFrame();
        }
    }

    Routine StopsItself()
    {
        co_await NextFrame();
        StopRoutine(self);
        steps.push_back("ran to its wait");
        co_await NextFrame();
        steps.push_back("never");
    }

    Routine HidesItsObject()
    {
        GetObject().SetActive(false);
        steps.push_back("ran to its wait");
        co_await NextFrame();
        steps.push_back("never");
    }

    bool ready = false;
    int ticks = 0;
    RoutineHandle self;
};

struct RoutineFixture : ::testing::Test
{
    Engine engine{{.manualClock = true, .frameStep = 0.125}}; // exact in binary: no rounding drift
    Runner* runner = engine.CreateObject("Runner")->AddComponent<Runner>();
};

} // namespace

TEST_F(RoutineFixture, FirstPartRunsInsideTheStartCall)
{
    runner->StartRoutine(runner->Waits(RoutineWait::NextFrame, 0));
    EXPECT_EQ(runner->steps, std::vector<std::string>{"start"});
    engine.Step();
    EXPECT_EQ(runner->steps.back(), "resumed at frame 1");
}

TEST_F(RoutineFixture, WaitsResumeAtTheRightFrame)
{
    struct Case
    {
        RoutineWait kind;
        float seconds;
        float timeScale;
        std::string expected;
    };
    const Case cases[] = {
        {RoutineWait::ScaledSeconds, 0.0f, 1.0f, "resumed at frame 1"},  // zero waits one frame
        {RoutineWait::ScaledSeconds, -3.0f, 1.0f, "resumed at frame 1"}, // so does a negative wait
        {RoutineWait::ScaledSeconds, 0.5f, 1.0f, "resumed at frame 4"},
        {RoutineWait::ScaledSeconds, 0.5f, 2.0f, "resumed at frame 2"},
        {RoutineWait::RealSeconds, 0.5f, 0.0f, "resumed at frame 4"}, // real time ignores the scale
    };
    for (const auto& c : cases)
    {
        Engine::Current().time().timeScale = c.timeScale;
        const auto startFrame = engine.time().frameCount;
        runner->steps.clear();
        runner->StartRoutine(runner->Waits(c.kind, c.seconds));
        for (int i = 0; i < 100 && runner->steps.size() < 2; ++i)
            engine.Step();
        ASSERT_EQ(runner->steps.size(), 2u);
        const auto frames =
            std::stoull(runner->steps[1].substr(std::string("resumed at frame ").size())) - startFrame;
        EXPECT_EQ("resumed at frame " + std::to_string(frames), c.expected)
            << c.seconds << " s at scale " << c.timeScale;
    }
}

TEST_F(RoutineFixture, ScaledWaitHoldsWhileTimeStands)
{
    engine.time().timeScale = 0.0f;
    runner->StartRoutine(runner->Waits(RoutineWait::ScaledSeconds, 0.1f));
    engine.RunFrames(100);
    EXPECT_EQ(runner->steps.size(), 1u);
    engine.time().timeScale = 1.0f;
    engine.Step();
    EXPECT_EQ(runner->steps.size(), 2u);
}

TEST_F(RoutineFixture, ConditionIsCheckedEachFrame)
{
    runner->StartRoutine(runner->Waits(RoutineWait::Condition, 0));
    engine.RunFrames(5);
    EXPECT_EQ(runner->steps.size(), 1u);
    runner->ready = true;
    engine.Step();
    EXPECT_EQ(runner->steps.size(), 2u);
}

TEST_F(RoutineFixture, StopByHandleAndStopAll)
{
    const auto first = runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->Forever());
    engine.RunFrames(2);
    EXPECT_EQ(runner->ticks, 6);
    runner->StopRoutine(first);
    EXPECT_FALSE(runner->IsRoutineRunning(first));
    engine.Step();
    EXPECT_EQ(runner->ticks, 7);
    runner->StopAllRoutines();
    engine.RunFrames(3);
    EXPECT_EQ(runner->ticks, 7);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
    runner->StopRoutine(first); // an ended handle is ignored
}

TEST_F(RoutineFixture, StoppingFromInsideEndsAtTheNextWait)
{
    runner->self = runner->StartRoutine(runner->StopsItself());
    engine.RunFrames(2);
    EXPECT_EQ(runner->steps, std::vector<std::string>{"ran to its wait"});
}

TEST_F(RoutineFixture, RoutinesStopWithTheirOwner)
{
    runner->StartRoutine(runner->HidesItsObject());
    runner->GetObject().SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(runner->steps, std::vector<std::string>{"ran to its wait"});

    runner->StartRoutine(runner->Forever());
    engine.Destroy(&runner->GetObject());
    engine.RunFrames(2);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefusedWithALogLine)
{
    LogCapture log;
    runner->GetObject().SetActive(false);
    const auto handle = runner->StartRoutine(runner->Forever());
    EXPECT_FALSE(handle);
    EXPECT_EQ(runner->ticks, 0);
    EXPECT_TRUE(log.Contains("Runner"));
}
