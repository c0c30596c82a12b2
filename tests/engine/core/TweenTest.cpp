#include "engine/core/TweenManager.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

constexpr float kTolerance = 1e-4f;

class TweenTest : public ::testing::Test
{
protected:
    // Frames of `dt` seconds on both clocks.
    void Step(int frames, float dt)
    {
        for (int i = 0; i < frames; ++i)
            tweens.Update(dt, dt);
    }

    Tween Linear(float& value, float to, float duration, const void* target = nullptr)
    {
        Tween tween =
            tweens.To([&value] { return value; }, [&value](float v) { value = v; }, to, duration, target);
        tween.SetEase(Ease::Linear);
        return tween;
    }

    TweenManager tweens;
    std::vector<std::string> log;
};

TEST_F(TweenTest, EveryValueTypeGoesFromItsStartToItsEndAndCompletesOnce)
{
    float number = 2.0f;
    Vec2 flat{0.0f, 10.0f};
    Vec3 point{1.0f, 1.0f, 1.0f};
    Color colour = Color::Black();
    int completions = 0;
    Linear(number, 4.0f, 1.0f).OnComplete([&] { ++completions; });
    tweens.To([&] { return flat; }, [&](Vec2 v) { flat = v; }, Vec2{10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    tweens.To([&] { return point; }, [&](Vec3 v) { point = v; }, Vec3{3.0f, 5.0f, -1.0f}, 1.0f)
        .SetEase(Ease::Linear);
    tweens.To([&] { return colour; }, [&](Color c) { colour = c; }, Color(1.0f, 0.5f, 0.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);

    Step(5, 0.1f);
    EXPECT_NEAR(number, 3.0f, kTolerance);
    EXPECT_NEAR(flat.x, 5.0f, kTolerance);
    EXPECT_NEAR(flat.y, 5.0f, kTolerance);
    EXPECT_NEAR(point.y, 3.0f, kTolerance);
    EXPECT_NEAR(point.z, 0.0f, kTolerance);
    EXPECT_NEAR(colour.g, 0.25f, kTolerance);
    EXPECT_NEAR(colour.a, 0.5f, kTolerance);

    Step(10, 0.1f);
    EXPECT_EQ(number, 4.0f);
    EXPECT_EQ(flat, (Vec2{10.0f, 0.0f}));
    EXPECT_EQ(point, (Vec3{3.0f, 5.0f, -1.0f}));
    EXPECT_EQ(colour, Color(1.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds)
{
    float value = 0.0f;
    Tween tween = Linear(value, 10.0f, 1.0f).SetDelay(0.5f);
    Step(4, 0.1f);
    EXPECT_EQ(value, 0.0f);
    value = 6.0f; // moved by something else while the tween waits

    Step(2, 0.1f); // the rest of the delay, then 0.1 s of the tween
    EXPECT_NEAR(value, 6.4f, kTolerance);
    Step(10, 0.1f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, EasesAndCurvesShapeTheProgress)
{
    float eased = 0.0f;
    float curved = 0.0f;
    tweens.To([&] { return eased; }, [&](float v) { eased = v; }, 1.0f, 1.0f).SetEase(Ease::InQuad);
    const AnimationCurve overshoot(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    Linear(curved, 10.0f, 1.0f).SetEase(overshoot);

    Step(5, 0.1f);
    EXPECT_NEAR(eased, 0.25f, kTolerance);
    EXPECT_NEAR(curved, 20.0f, kTolerance);
    Step(5, 0.1f);
    EXPECT_NEAR(curved, 10.0f, kTolerance);
}

struct LoopCase
{
    int loops;
    Tween::LoopType type;
    float elapsed;
    float expected;
};

TEST_F(TweenTest, LoopsRestartOrYoyoAndEndOnTheirLastLoop)
{
    const std::vector<LoopCase> cases{
        {3, Tween::LoopType::Restart, 1.25f, 0.25f}, {3, Tween::LoopType::Restart, 3.0f, 1.0f},
        {3, Tween::LoopType::Yoyo, 1.25f, 0.75f},    {3, Tween::LoopType::Yoyo, 2.25f, 0.25f},
        {3, Tween::LoopType::Yoyo, 3.0f, 1.0f},      {2, Tween::LoopType::Yoyo, 2.0f, 0.0f},
        {2, Tween::LoopType::Yoyo, 5.0f, 0.0f},
    };
    for (const LoopCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, yoyo " << (c.type == Tween::LoopType::Yoyo)
                                        << ", at " << c.elapsed);
        float value = 0.0f;
        int completions = 0;
        Linear(value, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        Step(static_cast<int>(c.elapsed / 0.25f), 0.25f);
        EXPECT_NEAR(value, c.expected, kTolerance);
        EXPECT_EQ(completions, c.elapsed >= static_cast<float>(c.loops) ? 1 : 0);
        tweens.KillAll();
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsTimeOverALongRun)
{
    float value = 0.0f;
    Tween tween = Linear(value, 1.0f, 0.5f).SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Yoyo);
    float restarting = 0.0f;
    Tween restart = Linear(restarting, 1.0f, 0.5f).SetLoops(Tween::kInfiniteLoops);
    Step(60 * 1000 + 15, 1.0f / 60.0f); // 1000.25 s: loop 2000 plays forwards, a quarter second in
    EXPECT_NEAR(value, 0.5f, 2e-2f);
    EXPECT_TRUE(tween.IsPlaying());

    // Completing an endless loop ends the loop under way.
    tween.Complete();
    restart.Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(restarting, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItStandsUnlessAskedToComplete)
{
    float stopped = 0.0f;
    float completed = 0.0f;
    int stoppedCompletions = 0;
    int completedCompletions = 0;
    Tween a = Linear(stopped, 1.0f, 1.0f).OnComplete([&] { ++stoppedCompletions; });
    Tween b = Linear(completed, 1.0f, 1.0f).OnComplete([&] { ++completedCompletions; });
    Step(3, 0.1f);

    a.Kill();
    b.Kill(true);
    EXPECT_NEAR(stopped, 0.3f, kTolerance);
    EXPECT_EQ(completed, 1.0f);
    EXPECT_EQ(stoppedCompletions, 0);
    EXPECT_EQ(completedCompletions, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());

    // A stale handle never reaches the tween that reuses its slot.
    float fresh = 0.0f;
    Tween c = Linear(fresh, 1.0f, 1.0f);
    a.Kill();
    b.Complete();
    a.Pause();
    EXPECT_TRUE(c.IsPlaying());
    Step(5, 0.1f);
    EXPECT_NEAR(fresh, 0.5f, kTolerance);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes)
{
    float value = 0.0f;
    Tween tween = Linear(value, 1.0f, 1.0f);
    Step(2, 0.1f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    Step(5, 0.1f);
    EXPECT_NEAR(value, 0.2f, kTolerance);
    tween.Play();
    Step(2, 0.1f);
    EXPECT_NEAR(value, 0.4f, kTolerance);
}

TEST_F(TweenTest, TimeScaleZeroStopsGameClockTweensButNotRealOnes)
{
    float game = 0.0f;
    float real = 0.0f;
    Linear(game, 1.0f, 1.0f);
    Linear(real, 1.0f, 1.0f).SetClock(Tween::Clock::Real);
    for (int i = 0; i < 5; ++i)
        tweens.Update(0.0f, 0.1f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_NEAR(real, 0.5f, kTolerance);

    // At double speed the game clock runs twice as fast; negative deltas count as none.
    tweens.Update(0.2f, 0.1f);
    tweens.Update(-1.0f, -1.0f);
    EXPECT_NEAR(game, 0.2f, kTolerance);
    EXPECT_NEAR(real, 0.6f, kTolerance);
}

TEST_F(TweenTest, ZeroLengthTweensFinishOnTheirFirstStep)
{
    float value = 0.0f;
    int completions = 0;
    Linear(value, 5.0f, 0.0f).SetLoops(Tween::kInfiniteLoops).OnComplete([&] { ++completions; });
    Step(1, 0.1f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillTweensDuringUpdate)
{
    float a = 0.0f;
    float b = 0.0f;
    Tween tb;
    Tween ta = Linear(a, 1.0f, 1.0f);
    ta.OnUpdate(
        [&]
        {
            if (a >= 0.2f - kTolerance)
            {
                tb.Kill();
                ta.Kill(); // its own tween, from inside its own callback
            }
        });
    tb = Linear(b, 1.0f, 1.0f);
    Step(2, 0.1f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_NEAR(a, 0.2f, kTolerance);
    EXPECT_NEAR(b, 0.1f, kTolerance) << "killed before its step in the same frame";

    // Killing everything from a callback, the calling tween included.
    float c = 0.0f;
    Linear(c, 1.0f, 1.0f).OnUpdate([&] { tweens.KillAll(); });
    Linear(b, 0.0f, 1.0f);
    Step(1, 0.1f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenMadeDuringAnUpdateFirstMovesOnTheNext)
{
    float first = 0.0f;
    float spawned = 0.0f;
    float unused = 0.0f;
    Tween spawnedTween;
    Linear(first, 1.0f, 0.1f).OnComplete([&] { spawnedTween = Linear(spawned, 1.0f, 1.0f); });
    Linear(unused, 1.0f, 1.0f).Kill(); // frees a slot after the first tween's, which the new tween takes

    Step(1, 0.1f);
    EXPECT_TRUE(spawnedTween.IsActive());
    EXPECT_EQ(spawned, 0.0f);
    Step(1, 0.1f);
    EXPECT_NEAR(spawned, 0.1f, kTolerance);
}

TEST_F(TweenTest, CompletingFromItsOwnCallbackFinishesAfterTheStep)
{
    float value = 0.0f;
    int completions = 0;
    Tween tween = Linear(value, 1.0f, 1.0f);
    tween.OnUpdate([&] { tween.Kill(true); }).OnComplete([&] { ++completions; });
    Step(1, 0.1f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillAllOfATargetReachesIntoSequences)
{
    int owner = 0;
    int other = 0;
    float mine = 0.0f;
    float nested = 0.0f;
    float theirs = 0.0f;
    Tween alone = Linear(mine, 1.0f, 1.0f, &owner);
    Sequence sequence = tweens.CreateSequence(&other);
    Tween inside = Linear(nested, 1.0f, 1.0f, &owner);
    Tween sibling = Linear(theirs, 1.0f, 1.0f, &other);
    sequence.Append(inside).Join(sibling);
    Step(2, 0.1f);

    float untargeted = 0.0f;
    Tween loose = Linear(untargeted, 1.0f, 1.0f);
    tweens.KillAll(nullptr);
    EXPECT_TRUE(loose.IsActive()) << "no target is not a target";

    tweens.KillAll(&owner);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(inside.IsActive());
    EXPECT_TRUE(sequence.IsActive());
    Step(2, 0.1f);
    EXPECT_NEAR(mine, 0.2f, kTolerance);
    EXPECT_NEAR(nested, 0.2f, kTolerance);
    EXPECT_NEAR(theirs, 0.4f, kTolerance);

    tweens.KillAll(&other, true);
    EXPECT_EQ(theirs, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, SequencePlacesTweensIntervalsAndCallbacksOnOneTimeline)
{
    float x = 0.0f;
    float y = 0.0f;
    Sequence sequence = tweens.CreateSequence();
    sequence.AppendCallback([&] { log.push_back("start"); })
        .Append(Linear(x, 1.0f, 1.0f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("pause over"); })
        .Append(Linear(x, 3.0f, 1.0f)) // starts from wherever x stands then
        .Insert(0.0f, Linear(y, 1.0f, 2.0f))
        .InsertCallback(1.2f, [&] { log.push_back("1.2"); });
    sequence.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    Step(4, 0.125f);
    EXPECT_NEAR(x, 0.5f, kTolerance);
    EXPECT_NEAR(y, 0.25f, kTolerance);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));

    Step(6, 0.125f); // 1.25 s: in the pause
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "1.2"}));

    Step(6, 0.125f); // 2.0 s: half into the second move, the tween on y done
    EXPECT_NEAR(x, 2.0f, kTolerance);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "1.2", "pause over"}));

    Step(4, 0.125f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "1.2", "pause over", "done"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, SequenceStepsOfOneValueHandOverInTimeOrder)
{
    // A button press: scale up, then back, both on the same value, with a frame straddling the hand-over.
    float scale = 1.0f;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(Linear(scale, 1.1f, 0.1f)).Append(Linear(scale, 1.0f, 0.1f));
    Step(1, 0.15f);
    EXPECT_NEAR(scale, 1.05f, kTolerance);
    Step(1, 0.1f);
    EXPECT_EQ(scale, 1.0f);
}

TEST_F(TweenTest, SequenceLoopsReplayCallbacksAndYoyoRunsBackwards)
{
    float x = 0.0f;
    int ticks = 0;
    Sequence restart = tweens.CreateSequence();
    restart.AppendCallback([&] { ++ticks; }).Append(Linear(x, 1.0f, 1.0f)).SetLoops(3);
    Step(20, 0.125f);
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(x, 0.5f, kTolerance);
    Step(4, 0.125f);
    EXPECT_FALSE(restart.IsActive());

    float y = 0.0f;
    std::vector<float> seenAtCallback;
    Sequence yoyo = tweens.CreateSequence();
    yoyo.Append(Linear(y, 1.0f, 1.0f)).AppendCallback([&] { seenAtCallback.push_back(y); });
    yoyo.InsertCallback(0.5f, [&] { seenAtCallback.push_back(-1.0f); });
    yoyo.SetLoops(2, Tween::LoopType::Yoyo);
    Step(12, 0.125f);
    EXPECT_NEAR(y, 0.5f, kTolerance);
    Step(4, 0.125f);
    EXPECT_EQ(y, 0.0f);
    // Forwards: 0.5 then the end; backwards the 0.5 callback again, the turning point only once.
    EXPECT_EQ(seenAtCallback, (std::vector<float>{-1.0f, 1.0f, -1.0f}));

    // Going backwards across a hand-over, the earlier tween writes last.
    float z = 0.0f;
    Sequence back = tweens.CreateSequence();
    back.Append(Linear(z, 1.0f, 1.0f)).Append(Linear(z, 2.0f, 1.0f)).SetLoops(2, Tween::LoopType::Yoyo);
    Step(1, 2.5f);
    EXPECT_EQ(z, 1.5f);
    Step(1, 1.0f);
    EXPECT_EQ(z, 0.5f);
}

TEST_F(TweenTest, EndlessSequenceWithPauseLoopsForever)
{
    // The idle bounce: a punch, then a pause, over and over.
    Vec3 scale = Vec3::One();
    int pulses = 0;
    Sequence bounce = tweens.CreateSequence();
    Tween punch = tweens.Punch([&] { return scale; }, [&](Vec3 v) { scale = v; }, Vec3{0.1f, 0.1f, 0.1f},
                               0.5f, 10, 0.6f);
    punch.OnComplete([&] { ++pulses; });
    bounce.Append(punch).AppendInterval(1.0f).SetLoops(Tween::kInfiniteLoops);
    Step(100, 0.1f);
    EXPECT_EQ(pulses, 7);
    EXPECT_TRUE(bounce.IsActive());

    bounce.Kill();
    EXPECT_FALSE(punch.IsActive());
    EXPECT_NEAR(scale.x, 1.0f, kTolerance);

    // Completing an endless sequence ends the loop under way without starting the next.
    float x = 0.0f;
    int starts = 0;
    Sequence endless = tweens.CreateSequence();
    endless.AppendCallback([&] { ++starts; }).Append(Linear(x, 1.0f, 1.0f)).SetLoops(Tween::kInfiniteLoops);
    Step(5, 0.25f);
    EXPECT_EQ(starts, 2);
    endless.Complete();
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(starts, 2);
}

TEST_F(TweenTest, SequenceCallbackMayEndItsOwnSequence)
{
    float x = 0.0f;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(Linear(x, 1.0f, 1.0f))
        .AppendCallback([&] { sequence.Kill(); })
        .AppendCallback([&] { log.push_back("never"); })
        .Append(Linear(x, 5.0f, 1.0f));
    Step(15, 0.1f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // Completing from inside plays the rest of the timeline.
    float y = 0.0f;
    Sequence completing = tweens.CreateSequence();
    completing.Append(Linear(y, 1.0f, 1.0f))
        .AppendCallback([&] { completing.Complete(); })
        .Append(Linear(y, 5.0f, 1.0f))
        .AppendCallback([&] { log.push_back("end"); })
        .InsertCallback(0.95f, [&] { log.push_back("just before"); });
    Step(11, 0.1f);
    EXPECT_FALSE(completing.IsActive());
    EXPECT_EQ(y, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"just before", "end"}));
}

TEST_F(TweenTest, OnlyFreshTweensJoinASequence)
{
    float x = 0.0f;
    Tween started = Linear(x, 1.0f, 1.0f);
    Step(1, 0.1f);
    Sequence sequence = tweens.CreateSequence();
    EXPECT_DEATH(sequence.Append(started), "before it first plays");
    EXPECT_DEATH(sequence.Append(Linear(x, 1.0f, 1.0f).SetLoops(Tween::kInfiniteLoops)), "finite loops");
}

TEST_F(TweenTest, PunchSwingsAndComesBackToItsStart)
{
    Vec3 elastic{1.0f, 1.0f, 1.0f};
    Vec3 stiff{1.0f, 1.0f, 1.0f};
    float elasticLowest = 1.0f;
    float stiffLowest = 1.0f;
    float highest = 1.0f;
    tweens
        .Punch([&] { return elastic; }, [&](Vec3 v) { elastic = v; }, Vec3{0.2f, 0.2f, 0.0f}, 1.0f, 10, 1.0f)
        .OnUpdate(
            [&]
            {
                elasticLowest = std::min(elasticLowest, elastic.x);
                highest = std::max(highest, elastic.x);
            });
    tweens.Punch([&] { return stiff; }, [&](Vec3 v) { stiff = v; }, Vec3{0.2f, 0.2f, 0.0f}, 1.0f, 10, 0.0f)
        .OnUpdate([&] { stiffLowest = std::min(stiffLowest, stiff.x); });

    Step(101, 0.01f);
    EXPECT_EQ(elastic, (Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(stiff, (Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_GT(highest, 1.1f);
    EXPECT_LE(highest, 1.2f);
    EXPECT_LT(elasticLowest, 0.9f);
    EXPECT_GE(stiffLowest, 1.0f) << "no elasticity: it never swings past its start";
}

TEST_F(TweenTest, ShakeIsReproducibleBoundedAndEndsAtItsStart)
{
    const auto run = [this](std::uint64_t seed, const ShakeSettings& settings)
    {
        Random random(seed);
        Vec2 position{100.0f, 50.0f};
        std::vector<Vec2> path;
        tweens
            .Shake([&] { return position; }, [&](Vec2 v) { position = v; }, Vec2{50.0f, 20.0f}, 0.1f, random,
                   settings)
            .OnUpdate([&] { path.push_back(position); });
        Step(11, 0.01f);
        EXPECT_EQ(position, (Vec2{100.0f, 50.0f}));
        return path;
    };
    const ShakeSettings card{.vibrato = 35, .randomness = 90.0f, .snapping = false, .fadeOut = false};
    const std::vector<Vec2> first = run(7, card);
    EXPECT_EQ(first, run(7, card));
    EXPECT_NE(first, run(8, card));
    bool moved = false;
    for (Vec2 p : first)
    {
        EXPECT_LE(std::abs(p.x - 100.0f), 50.0f + kTolerance);
        EXPECT_LE(std::abs(p.y - 50.0f), 20.0f + kTolerance);
        moved = moved || p != Vec2{100.0f, 50.0f};
    }
    EXPECT_TRUE(moved);

    for (Vec2 p : run(7, {.vibrato = 35, .snapping = true}))
    {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

TEST_F(TweenTest, JumpArcsAndLandsOnItsTarget)
{
    Vec3 position{0.0f, 0.0f, 2.0f};
    tweens
        .Jump([&] { return position; }, [&](Vec3 v) { position = v; }, Vec3{4.0f, 0.0f, 2.0f}, 1.0f, 2, 1.0f)
        .SetEase(Ease::Linear);
    Step(25, 0.01f); // the top of the first hop
    EXPECT_NEAR(position.x, 1.0f, kTolerance);
    EXPECT_NEAR(position.y, 1.0f, kTolerance);
    Step(25, 0.01f); // between the hops
    EXPECT_NEAR(position.y, 0.0f, kTolerance);
    Step(51, 0.01f);
    EXPECT_EQ(position, (Vec3{4.0f, 0.0f, 2.0f}));
}

class LinkOwner : public Handled
{
public:
    void Destroy() { ReleaseHandle(); }
};

TEST_F(TweenTest, ALinkedTweenDiesWithItsOwner)
{
    LinkOwner owner;
    float value = 0.0f;
    int writes = 0;
    Tween tween = tweens
                      .To([&] { return value; },
                          [&](float v)
                          {
                              value = v;
                              ++writes;
                          },
                          1.0f, 1.0f)
                      .LinkTo(owner.handleId());
    Step(2, 0.1f);
    owner.Destroy();
    Step(2, 0.1f);
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(tween.IsActive());
}

} // namespace
} // namespace ostrel
