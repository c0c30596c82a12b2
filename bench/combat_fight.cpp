// A whole fight simulated headless at 60 frames a second: five heroes at level 60 against a
// level of eight enemies, from set-up to its end. Reports CPU time per fight and the simulated
// seconds per CPU second. Target: a 90-second fight in at most 20 ms (4,500 times real time).
#include "combat/HeadlessFight.h"
#include "engine/io/Log.h"
#include "tests/support/FightContent.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{

void BM_HeadlessFight(benchmark::State& state)
{
    ostrel::LogCapture quiet;
    // Eight enemies of level 60 on the first spots of the campaign's only level.
    const std::vector<ostrel::testing::LevelEnemy> enemies(8, {ostrel::HeroEnum::Heroes::MonsterSlime, 60});
    const auto data =
        ostrel::testing::LoadFightData({.editTitleData = ostrel::testing::OneLevelCampaign(enemies)});
    if (!data->loaded)
    {
        state.SkipWithError("the fight content did not load");
        return;
    }
    const auto& content = data->content;
    const auto& catalog = data->catalog;

    ostrel::HeadlessFight::Options options;
    options.world = 1;
    options.level = 1;
    // The first five heroes the content has templates for.
    for (const char* id : {"Kops", "Brutos", "Izael", "Lyra", "Zhang", "Neit", "Psilo", "Damian"})
        if (content->FindEntity(id) && options.heroes.size() < 5)
            options.heroes.push_back({id, 60});
    double simulated = 0.0;
    for (auto _ : state)
    {
        std::string error;
        const auto json = ostrel::HeadlessFight::Run(options, catalog, *content, error);
        if (!json)
        {
            state.SkipWithError(error.c_str());
            return;
        }
        simulated += nlohmann::json::parse(*json)["fightTime"].get<double>();
        benchmark::DoNotOptimize(json->size());
    }
    state.counters["simulatedSecondsPerSecond"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_HeadlessFight)->Unit(benchmark::kMillisecond);
