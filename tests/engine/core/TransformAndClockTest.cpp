#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ostrel;

namespace
{

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Everything a transform answers about the world, for comparing a cached answer with a fresh one.
struct WorldAnswers
{
    Vec3 position;
    float rotation = 0.0f;
    Vec3 lossyScale;
    Vec3 pointToWorld;
    Vec3 pointFromWorld;

    bool operator==(const WorldAnswers&) const = default;
};

WorldAnswers Answers(const Transform& transform)
{
    return {transform.GetPosition(), transform.GetRotation(), transform.GetLossyScale(),
            transform.TransformPoint({1.5f, -2.0f, 0.5f}),
            transform.InverseTransformPoint({3.0f, -1.0f, 2.0f})};
}

// The answers of a copy of `object`'s chain built from scratch, never asked before.
WorldAnswers FreshAnswers(Engine& engine, const Object& object)
{
    std::vector<const Object*> chain;
    for (const Object* node = &object; node; node = node->parent())
        chain.insert(chain.begin(), node);
    Object* copy = nullptr;
    for (const Object* node : chain)
    {
        copy = engine.CreateObject("Copy", copy);
        copy->transform().localPosition = node->transform().localPosition;
        copy->transform().localRotation = node->transform().localRotation;
        copy->transform().localScale = node->transform().localScale;
    }
    const WorldAnswers answers = Answers(copy->transform());
    engine.Destroy(&copy->root());
    return answers;
}

struct Chain
{
    Object* grandparent;
    Object* parent;
    Object* child;
    Object* other; // a second top-level object, for moving the child elsewhere
};

struct CacheCase
{
    const char* name;
    void (*change)(Engine&, Chain&);
};

const CacheCase kCacheCases[] = {
    {"the object moves", [](Engine&, Chain& c) { c.child->transform().localPosition.x += 0.25f; }},
    {"the object is placed in world space",
     [](Engine&, Chain& c) {
         c.child->transform().SetPosition({-7.0f, 1.0f, 0.0f});
     }},
    {"a parent moves", [](Engine&, Chain& c) { c.parent->transform().localPosition.y -= 3.0f; }},
    {"the top ancestor moves", [](Engine&, Chain& c) { c.grandparent->transform().localPosition.x = 4.0f; }},
    {"a parent rotates", [](Engine&, Chain& c) { c.parent->transform().localRotation = 33.0f; }},
    {"the top ancestor rotates in world space",
     [](Engine&, Chain& c) { c.grandparent->transform().SetRotation(-120.0f); }},
    {"the object looks elsewhere",
     [](Engine&, Chain& c) {
         c.child->transform().LookAt2D({-5.0f, 9.0f, 0.0f});
     }},
    {"a parent scales",
     [](Engine&, Chain& c) {
         c.parent->transform().localScale = {-1.0f, 0.5f, 1.0f};
     }},
    {"the top ancestor scales to zero",
     [](Engine&, Chain& c) { c.grandparent->transform().localScale.x = 0.0f; }},
    {"a zero rotation changes sign", [](Engine&, Chain& c) { c.parent->transform().localRotation = -0.0f; }},
    {"the object moves under another parent", [](Engine&, Chain& c) { c.child->SetParent(c.other); }},
    {"the object moves under another parent keeping its place",
     [](Engine&, Chain& c) { c.child->SetParent(c.other, true); }},
    {"the object moves to the top level", [](Engine&, Chain& c) { c.child->SetParent(nullptr); }},
    {"a parent moves to the top level", [](Engine&, Chain& c) { c.parent->SetParent(nullptr); }},
    {"the top ancestor moves under an object never asked before",
     [](Engine&, Chain& c) { c.grandparent->SetParent(c.other); }},
    {"a former parent is destroyed and a new one takes its memory",
     [](Engine& engine, Chain& c)
     {
         c.child->SetParent(c.grandparent);
         engine.Destroy(c.parent);
         engine.Step();
         c.parent = engine.CreateObject("New parent", c.other);
         c.parent->transform().localPosition = {0.5f, 8.0f, 0.0f};
         c.parent->transform().localRotation = 200.0f;
         c.child->SetParent(c.parent);
     }},
};

} // namespace

// World values are kept between queries; every change of the object or an ancestor must show.
TEST(Transform, CachedWorldValuesFollowEveryChange)
{
    for (const CacheCase& row : kCacheCases)
    {
        SCOPED_TRACE(row.name);
        Engine engine;
        Chain chain{engine.CreateObject("Grandparent"), nullptr, nullptr, engine.CreateObject("Other")};
        chain.parent = engine.CreateObject("Parent", chain.grandparent);
        chain.child = engine.CreateObject("Child", chain.parent);
        chain.grandparent->transform().localPosition = {10.0f, 0.0f, 0.0f};
        chain.grandparent->transform().localRotation = 90.0f;
        chain.parent->transform().localPosition = {1.0f, 2.0f, 0.0f};
        chain.parent->transform().localScale = {2.0f, 2.0f, 1.0f};
        chain.child->transform().localPosition = {1.0f, 0.0f, 0.0f};
        chain.child->transform().localRotation = 45.0f;
        chain.other->transform().localPosition = {-3.0f, 5.0f, 0.0f};
        chain.other->transform().localRotation = -30.0f;
        EXPECT_EQ(Answers(chain.child->transform()), FreshAnswers(engine, *chain.child));

        row.change(engine, chain);
        EXPECT_EQ(Answers(chain.child->transform()), FreshAnswers(engine, *chain.child));
    }
}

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
