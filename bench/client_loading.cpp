// A new account's login and full loading, end to end through the backend client and the
// in-process backend stand-in on the shipped content, into the catalog and the account mirror.
// Target: at most 20 ms of work per loading (the frames the answers wait are not work).
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "services/backend/BackendService.h"
#include "services/backend/InProcessTransport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

using namespace ostrel;

const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path() / "../content/backend";

void BM_NewAccountLoginAndLoading(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ostrelfane-bench-client";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string error;
    auto service = BackendService::Open({folder, kContent, {}, {}}, error);
    if (!service)
    {
        state.SkipWithError(("the backend stand-in did not open: " + error).c_str());
        return;
    }
    InProcessTransport transport(*service);
    Engine engine;
    engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
    auto* profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
    ApplicationInfo::Set("1.0", "com.qzv.ostrelfane");
    Log::SetMinimumLevel(LogLevel::Warning);

    std::uint64_t frame = 0;
    int account = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        BackendManager::Reset();
        BackendManager::SetTransport(&transport);
        profile->ResetPlayerProfile();
        Platform::Use(std::make_unique<FixedDeviceId>("bench-device-" + std::to_string(++account)));
        bool loaded = false;
        BackendManager::onLoadingFinished.Add([&loaded](bool success, const std::string&)
                                              { loaded = success; });
        state.ResumeTiming();

        BackendManager::Initialise("");
        for (int i = 0; i < 100 && !loaded; ++i)
            BackendManager::Update(++frame);
        if (!loaded)
        {
            state.SkipWithError("the loading did not finish");
            break;
        }
    }
    BackendManager::Reset();
    BackendManager::SetTransport(nullptr);
    Platform::UseStandIns();
    Log::SetMinimumLevel(LogLevel::Info);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_NewAccountLoginAndLoading)->Unit(benchmark::kMillisecond);

} // namespace
