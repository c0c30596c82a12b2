// The way into the campaign hub: from the loading screen's touch to the hub's first drawn frame
// (the touch's two frames: the press, then the release that opens the hub and draws it), on the
// real game headless against the in-process backend stand-in, a new account each time. With the
// null backend and with the SDL software renderer offscreen. Targets: at most 20 ms with the null
// backend, 40 ms with the software renderer.
#include "bench/StartedGame.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

using namespace ostrel;
using bench::ForgetProcessState;
using bench::kCanvasSize;
using bench::StartedGame;

void TouchIntoTheHub(benchmark::State& state,
                     const std::function<std::unique_ptr<ARenderBackend>()>& makeBackend)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<ARenderBackend> backend = makeBackend();
        if (!backend)
        {
            state.SkipWithError("no renderer");
            break;
        }
        auto game = std::make_unique<StartedGame>(std::move(backend));
        if (!game->ReachTouchToStart())
        {
            state.SkipWithError("the loading did not finish");
            break;
        }
        state.ResumeTiming();

        const bool touched = game->TouchIntoHub();

        state.PauseTiming();
        const bool inHub = touched && game->InHub();
        game.reset();
        ForgetProcessState();
        state.ResumeTiming();
        if (!inHub)
        {
            state.SkipWithError("the touch did not open the hub");
            break;
        }
    }
    ForgetProcessState();
    Platform::UseStandIns();
    Log::SetMinimumLevel(LogLevel::Info);
}

void BM_TouchIntoTheHubNullBackend(benchmark::State& state)
{
    TouchIntoTheHub(state, [] { return std::make_unique<NullRenderBackend>(kCanvasSize); });
}
BENCHMARK(BM_TouchIntoTheHubNullBackend)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TouchIntoTheHubSoftwareRenderer(benchmark::State& state)
{
    TouchIntoTheHub(state,
                    []() -> std::unique_ptr<ARenderBackend>
                    {
                        std::string error;
                        return SdlOffscreenBackend::Create(kCanvasSize, error);
                    });
}
BENCHMARK(BM_TouchIntoTheHubSoftwareRenderer)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
