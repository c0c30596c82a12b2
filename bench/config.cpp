// Reading the configuration at start-up, alone and together with the save file the application
// root reads right after it; the two together should stay within 1 ms. The asset registry and
// the English terms are measured beside them, as they load in the same start-up step.
#include "engine/locale/Culture.h"
#include "engine/locale/LocalisationTable.h"
#include "progression/GameAssets.h"
#include "progression/GameConfig.h"
#include "progression/GameDatas.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{

const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path() / "../content";

void LoadConfig(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<std::string> errors;
        const auto config = ostrel::GameConfig::Load(kContent / "config.json", errors);
        benchmark::DoNotOptimize(config.application.targetFrameRate);
    }
}
BENCHMARK(LoadConfig)->Unit(benchmark::kMicrosecond);

void LoadConfigAndDecodeSaveFile(benchmark::State& state)
{
    const auto bytes = ostrel::GameDatas::EncodeSaveFile({});
    for (auto _ : state)
    {
        std::vector<std::string> errors;
        const auto config = ostrel::GameConfig::Load(kContent / "config.json", errors);
        ostrel::GameDatas::SavedDatas record;
        std::string error;
        benchmark::DoNotOptimize(ostrel::GameDatas::DecodeSaveFile(bytes, record, error));
        benchmark::DoNotOptimize(config.application.targetFrameRate);
    }
}
BENCHMARK(LoadConfigAndDecodeSaveFile)->Unit(benchmark::kMicrosecond);

void LoadAssetRegistry(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<std::string> errors;
        auto assets = ostrel::GameAssets::Load(kContent, errors);
        assets.Initialize();
        benchmark::DoNotOptimize(assets.stats().size());
    }
}
BENCHMARK(LoadAssetRegistry)->Unit(benchmark::kMicrosecond);

void LoadEnglishTerms(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<std::string> errors;
        const auto table = ostrel::LocalisationTable::Load(kContent, "en", errors);
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(LoadEnglishTerms)->Unit(benchmark::kMicrosecond);

// The culture choice, first call included: it lists the library's cultures once per run.
void ChooseCulture(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ostrel::Culture::Choose("French").name());
}
BENCHMARK(ChooseCulture)->Unit(benchmark::kMicrosecond);

} // namespace
