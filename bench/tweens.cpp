// The tween manager's frame cost with 1,000 running tweens: the per-tween figure is the one to
// hold under 100 ns.
#include "engine/core/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

using namespace ostrel;

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

void ReportPerTween(benchmark::State& state)
{
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Endless yoyo loops of floats, so every tween runs in every frame.
void FloatTweens(benchmark::State& state)
{
    TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i)
    {
        float* value = &values[static_cast<std::size_t>(i)];
        tweens.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.5f + 0.001f * i)
            .SetEase(Ease::InOutSine)
            .SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Yoyo);
    }
    for (auto _ : state)
    {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerTween(state);
}
BENCHMARK(FloatTweens);

// What a busy screen runs: moves and colours with eases, punches, and looping sequences.
void MixedTweens(benchmark::State& state)
{
    TweenManager tweens;
    std::vector<Vec3> points(kTweens, Vec3{});
    std::vector<Color> colours(kTweens, Color::White());
    int made = 0;
    for (int i = 0; made < kTweens; ++i)
    {
        Vec3* point = &points[static_cast<std::size_t>(made)];
        Color* colour = &colours[static_cast<std::size_t>(made)];
        switch (i % 4)
        {
        case 0:
            tweens
                .To([point] { return *point; }, [point](Vec3 v) { *point = v; }, Vec3{1.0f, 2.0f, 0.0f}, 1.0f)
                .SetEase(Ease::OutBack)
                .SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Yoyo);
            ++made;
            break;
        case 1:
            tweens.To([colour] { return *colour; }, [colour](Color c) { *colour = c; }, Color::Clear(), 0.7f)
                .SetEase(Ease::OutBounce)
                .SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Restart);
            ++made;
            break;
        case 2:
            tweens
                .Punch([point] { return *point; }, [point](Vec3 v) { *point = v; }, Vec3{0.1f, 0.1f, 0.1f},
                       0.5f)
                .SetLoops(Tween::kInfiniteLoops);
            ++made;
            break;
        default:
        {
            // A sequence of two moves counts as two running tweens.
            if (made + 2 > kTweens)
                break;
            Sequence sequence = tweens.CreateSequence();
            sequence
                .Append(tweens.To([point] { return *point; }, [point](Vec3 v) { *point = v; },
                                  Vec3{0.0f, 1.0f, 0.0f}, 0.3f))
                .Append(tweens.To([point] { return *point; }, [point](Vec3 v) { *point = v; }, Vec3{}, 0.3f));
            sequence.SetLoops(Tween::kInfiniteLoops);
            made += 2;
            break;
        }
        }
    }
    for (auto _ : state)
    {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(points.data());
        benchmark::DoNotOptimize(colours.data());
    }
    ReportPerTween(state);
}
BENCHMARK(MixedTweens);

} // namespace
