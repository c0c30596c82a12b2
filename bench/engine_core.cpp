// What every frame costs: hook dispatch, running routines, and objects coming and going.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace
{

struct Ticker : Component
{
    int ticks = 0;

protected:
    void OnFrame() override { ++ticks; }
};

struct Idle : Component
{
};

struct Looper : Component
{
    Routine Loop()
    {
        while (true)
            co_await NextFrame();
    }
};

void BM_FrameHookDispatch(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < count; ++i)
        engine.CreateObject("Ticker")->AddComponent<Ticker>();
    engine.Step();
    for (auto _ : state)
        engine.Step();
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameHookDispatch)->Arg(10000);

void BM_RunningRoutines(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    Engine engine;
    auto* looper = engine.CreateObject("Looper")->AddComponent<Looper>();
    for (int i = 0; i < count; ++i)
        looper->StartRoutine(looper->Loop());
    for (auto _ : state)
        engine.Step();
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunningRoutines)->Arg(1000);

void BM_CreateAndDestroyObjects(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<Object*> created(static_cast<std::size_t>(count));
    for (auto _ : state)
    {
        for (auto& object : created)
        {
            object = engine.CreateObject("Thing");
            object->AddComponent<Ticker>();
            object->AddComponent<Idle>();
            object->AddComponent<Looper>();
        }
        for (Object* object : created)
            engine.Destroy(object);
        engine.Step();
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateAndDestroyObjects)->Arg(1000);

} // namespace
