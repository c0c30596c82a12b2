#include "framework/AnimationEvent.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using testing::Logged;

TEST(AnimationEvent, RelaysTheEventAtTheIndexAndRefusesOthers)
{
    LogCapture log;
    Engine engine;
    auto* relay = engine.CreateObject("Hero")->AddComponent<AnimationEvent>();
    relay->relayedEvents.resize(2);
    int hits = 0;
    int casts = 0;
    relay->relayedEvents[0].Add([&] { ++hits; });
    relay->relayedEvents[1].Add([&] { ++casts; });
    relay->TriggerRelayedEvent(1);
    relay->TriggerRelayedEvent(1);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(casts, 2);
    relay->TriggerRelayedEvent(2);
    relay->TriggerRelayedEvent(-1);
    EXPECT_TRUE(Logged(log, LogLevel::Error, {"Hero", "2"}));
    EXPECT_TRUE(Logged(log, LogLevel::Error, {"Hero", "-1"}));
}

} // namespace
} // namespace ostrel
