// Start-up of the real game, headless, on a new data folder each time: the scenes, the saved
// data, the store start and the login with the whole loading against the in-process backend
// stand-in, until the loading has finished. Target: at most 150 ms of wall time.
#include "app/GameServices.h"
#include "app/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FilePreferences.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StoredDeviceId.h"
#include "framework/ApplicationManager.h"
#include "progression/online/BackendManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

using namespace ostrel;

void BM_StartUpToTheEndOfLoading(benchmark::State& state)
{
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "ostrelfane-bench-startup";
    Log::SetMinimumLevel(LogLevel::Warning);
    int run = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::filesystem::path folder = base / std::to_string(++run);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        DataFolder::SetFromFlag(folder.string());
        BackendManager::Reset();
        ApplicationManager::ResetStatics();
        state.ResumeTiming();

        bool finished = false;
        {
            Platform::Use(std::make_unique<StoredDeviceId>(folder));
            FilePreferences preferences(folder / FilePreferences::kFileName);
            GameServices services(preferences, folder, ContentFolder::Path());
            Engine engine({.manualClock = true});
            RegisterScenes(engine, services);
            BackendManager::onLoadingFinished.Add([&finished](bool success, const std::string&)
                                                  { finished = success; });
            engine.scenes().LoadScene(0);
            for (int frame = 0; frame < 600 && !finished; ++frame)
                engine.Step();
            engine.Quit();
        }
        if (!finished)
        {
            state.SkipWithError("the loading did not finish within 600 frames");
            break;
        }
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    BackendManager::Reset();
    ApplicationManager::ResetStatics();
    Platform::UseStandIns();
    DataFolder::SetFromFlag("");
    Log::SetMinimumLevel(LogLevel::Info);
    std::filesystem::remove_all(base);
}
BENCHMARK(BM_StartUpToTheEndOfLoading)->Unit(benchmark::kMillisecond);

} // namespace
