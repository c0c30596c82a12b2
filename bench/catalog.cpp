// Reading the shipped sample catalogs and title data the way a first login does: the three
// catalog files into entries, the catalog readers, then the title data with its worlds.
// Target: at most 5 ms for the whole set.
#include "progression/rules/CatalogData.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{

const std::filesystem::path kBackend = std::filesystem::path(__FILE__).parent_path() / "../content/backend";

void BM_ReadSampleCatalogAndTitleData(benchmark::State& state)
{
    for (auto _ : state)
    {
        ostrel::CatalogReport report;
        ostrel::CatalogData data;
        if (const auto characters = ostrel::LoadCatalogFile(kBackend / "catalogs/Characters.json", report))
            data.ReadCharacterCatalog(*characters, report);
        for (const char* file : {"catalogs/Items.json", "catalogs/InAppPurchases.json"})
            if (const auto items = ostrel::LoadCatalogFile(kBackend / file, report))
                data.ReadItemCatalog(*items, report);
        if (const auto titleData = ostrel::LoadTitleDataFile(kBackend / "title-data.json", report))
            data.ReadTitleData(*titleData, "1.0", report);
        if (!report.empty() || data.GetWorlds().empty())
        {
            state.SkipWithError("the sample content did not load cleanly");
            break;
        }
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ReadSampleCatalogAndTitleData)->Unit(benchmark::kMicrosecond);

} // namespace
