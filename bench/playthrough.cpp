// A new player's whole game, as the playthrough test plays it, headless at full speed with the
// null render and audio backends: from an empty data folder through world one and the screens
// around it to a restart that resumes it. Prints the CPU time of each step. Target: at most 30 s
// of CPU for the whole run.
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderBackend.h"
#include "framework/UiTheme.h"
#include "tests/app/PlaythroughDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace
{

using namespace ostrel;
using playthrough::Playthrough;

double CpuSeconds(std::clock_t from, std::clock_t to)
{
    return static_cast<double>(to - from) / CLOCKS_PER_SEC;
}

void BM_WholePlaythrough(benchmark::State& state)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    double total = 0.0;
    for (auto _ : state)
    {
        Playthrough run([] { return std::make_unique<NullRenderBackend>(UiTheme::kScreenSize); });
        for (const Playthrough::Step& step : run.Steps())
        {
            const std::clock_t start = std::clock();
            const std::string failure = step.play();
            const double seconds = CpuSeconds(start, std::clock());
            total += seconds;
            std::printf("%-32s %8.3f s\n", step.name.c_str(), seconds);
            if (!failure.empty() || !Playthrough::Same(run.Shown(), step.expected))
            {
                state.SkipWithError((step.name + ": " + failure).c_str());
                break;
            }
        }
    }
    state.counters["cpu_s"] = total / static_cast<double>(state.iterations());
    Platform::UseStandIns();
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_WholePlaythrough)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
