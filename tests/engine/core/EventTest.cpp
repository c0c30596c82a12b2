#include "engine/core/Event.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ostrel;

TEST(Event, AddRemoveClearInvoke)
{
    Event<int> event;
    std::vector<int> seen;
    const auto token = event.Add([&seen](int v) { seen.push_back(v); });
    event.Add([&seen](int v) { seen.push_back(v * 10); });
    event.Invoke(1);
    EXPECT_TRUE(event.Remove(token));
    EXPECT_FALSE(event.Remove(token));
    event.Invoke(2);
    event.Clear();
    event.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(Event, SubscribingAndUnsubscribingDuringARaiseIsSafe)
{
    Event<> event;
    std::vector<char> seen;
    EventToken second = 0;
    event.Add(
        [&]
        {
            seen.push_back('a');
            event.Remove(second); // not yet called: must not be called now
            event.Add([&] { seen.push_back('n'); });
        });
    second = event.Add([&] { seen.push_back('b'); });
    event.Invoke();
    EXPECT_EQ(seen, (std::vector<char>{'a'}));
    seen.clear();
    event.Invoke();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'n'}));
}

TEST(Event, HandlerMayClearTheEventItRuns)
{
    Event<> event;
    int calls = 0;
    event.Add(
        [&]
        {
            ++calls;
            event.Clear();
        });
    event.Add([&] { ++calls; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Event, InvokeOnceDropsTheSubscriptionsFirst)
{
    Event<> done;
    int calls = 0;
    done.Add(
        [&]
        {
            ++calls;
            done.Add([&] { calls += 100; }); // a new wish for the next time
        });
    done.InvokeOnce();
    done.InvokeOnce();
    EXPECT_EQ(calls, 101);
}

TEST(Event, SubscriptionEndsWithItsOwner)
{
    Engine engine;
    Event<> event;
    Object* listener = engine.CreateObject("Listener");
    int calls = 0;
    event.Add(*listener, [&] { ++calls; });
    event.Invoke();
    engine.Destroy(listener);
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Empty());
}

// Raising an event does not sweep its subscriptions each time, but what can no longer be called
// is let go: a removed handler once the raise that removed it ends, a dead owner's on the next
// raise that meets it.
TEST(Event, HandlersThatCanNoLongerBeCalledAreReleased)
{
    Engine engine;
    Event<> event;
    const auto held = std::make_shared<int>(0);
    Object* listener = engine.CreateObject("Listener");
    event.Add(*listener, [held] {});
    EventToken self = 0;
    self = event.Add([held, &event, &self] { event.Remove(self); });
    EXPECT_EQ(held.use_count(), 3);

    event.Invoke();
    EXPECT_EQ(held.use_count(), 2) << "the handler that removed itself is released after the raise";
    engine.Destroy(listener);
    event.Invoke();
    EXPECT_EQ(held.use_count(), 1) << "the dead owner's handler is released by the next raise";
}
