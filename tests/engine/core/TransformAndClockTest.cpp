#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace
{

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST(Transform, WorldValuesFollowTheParentChain)
{
    Engine engine;
    Object* parent = engine.CreateObject("Parent");
    parent->transform().localPosition = {10.0f, 0.0f, 0.0f};
    parent->transform().localRotation = 90.0f;
    parent->transform().localScale = {2.0f, 2.0f, 1.0f};
    Object* child = engine.CreateObject("Child", parent);
    child->transform().localPosition = {1.0f, 0.0f, 0.0f};

    ExpectNear(child->transform().GetPosition(), {10.0f, 2.0f, 0.0f});
    child->transform().SetPosition({10.0f, -4.0f, 0.0f});
    ExpectNear(child->transform().localPosition, {-2.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(child->transform().GetRotation(), 90.0f);
    ExpectNear(child->transform().GetLossyScale(), {2.0f, 2.0f, 1.0f});

    child->SetParent(nullptr, true);
    ExpectNear(child->transform().localPosition, {10.0f, -4.0f, 0.0f});
}

TEST(Transform, ZeroScaleInverseDoesNotDivideByZero)
{
    Engine engine;
    Object* flat = engine.CreateObject("Flat");
    flat->transform().localScale = {0.0f, 1.0f, 1.0f};
    ExpectNear(flat->transform().InverseTransformPoint({5.0f, 5.0f, 0.0f}), {0.0f, 5.0f, 0.0f});
}

TEST(Time, ManualClockStepsAndScales)
{
    Engine engine({.manualClock = true, .frameStep = 0.1});
    engine.RunFrames(3);
    EXPECT_EQ(engine.time().frameCount, 3u);
    EXPECT_NEAR(engine.time().time, 0.3, 1e-6);
    engine.time().timeScale = 0.0f;
    engine.Step();
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.0f);
    EXPECT_NEAR(engine.time().unscaledDeltaTime, 0.1f, 1e-6);
    EXPECT_NEAR(engine.time().time, 0.3, 1e-6);
    EXPECT_NEAR(engine.time().unscaledTime, 0.4, 1e-6);
    engine.time().SetTargetFrameRate(30);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 1.0f / 30.0f);
}

TEST(UtcClock, CalendarFields)
{
    struct Case
    {
        std::uint32_t seconds;
        int year, month, day, dayOfYear, weekday, hour;
    };
    const Case cases[] = {
        {0u, 1970, 1, 1, 1, 4, 0},
        {951782400u, 2000, 2, 29, 60, 2, 0},     // leap day
        {1798761599u, 2026, 12, 31, 365, 4, 23}, // last second of a year
        {4294967295u, 2106, 2, 7, 38, 0, 6},     // end of the 32-bit range
    };
    for (const auto& c : cases)
    {
        const auto date = UtcDate::FromSeconds(c.seconds);
        EXPECT_EQ(date.year, c.year) << c.seconds;
        EXPECT_EQ(date.month, c.month) << c.seconds;
        EXPECT_EQ(date.day, c.day) << c.seconds;
        EXPECT_EQ(date.dayOfYear, c.dayOfYear) << c.seconds;
        EXPECT_EQ(date.weekday, c.weekday) << c.seconds;
        EXPECT_EQ(date.hour, c.hour) << c.seconds;
    }
    EXPECT_EQ(UtcMidnight(2000, 2, 29), 951782400u);
    ManualUtcClock clock(100);
    clock.Advance(5);
    EXPECT_EQ(clock.NowSeconds(), 105u);
}

TEST(UtcClock, ParsesTheBackendsIsoInstantsAndNothingElse)
{
    struct Case
    {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    const std::int64_t day = UtcMidnight(2026, 12, 29);
    const Case cases[] = {
        {"2026-12-29T14:00:00.000Z", day + 14 * 3600},
        {"2026-12-29T14:00:00Z", day + 14 * 3600},
        {"2026-12-29T23:59:60.5Z", day + 86400}, // a leap second
        {"1970-01-01T00:00:00Z", 0},
        {"2105-12-31T23:59:59Z", std::int64_t{UtcMidnight(2105, 12, 31)} + 86399},
        {"1969-12-31T23:59:59Z", std::nullopt},
        {"2106-01-01T00:00:00Z", std::nullopt},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-12-00T00:00:00Z", std::nullopt},
        {"2026-12-29T24:00:00Z", std::nullopt},
        {"2026-12-29T14:60:00Z", std::nullopt},
        {"2026-12-29 14:00:00Z", std::nullopt},
        {"2026-12-29T14:00:00", std::nullopt},
        {"2026-12-29T14:00Z", std::nullopt},
        {"+026-12-29T14:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIsoUtc(c.text), c.seconds) << c.text;
}
