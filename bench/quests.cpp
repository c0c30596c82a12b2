// The quest popup opened from the hub on the real game headless against the in-process backend
// stand-in, a new account each time: from the opening (its rows, milestones and countdown built
// from the shipped title data) to its first drawn frame with the null backend, then the same for a
// tab change. Prints the shipped quests and milestones. Target: at most 10 ms to the first frame.
#include "bench/StartedGame.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderBackend.h"
#include "progression/CatalogManager.h"
#include "screens/campaign/QuestPopup.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using namespace ostrel;
using bench::kReadingFrames;
using bench::StartedGame;

void ForgetProcessState()
{
    bench::ForgetProcessState();
    QuestPopup::s_tabIndex = 0;
}

// A new game brought into the hub; nothing when it does not get there.
std::unique_ptr<StartedGame> EnterHub()
{
    ForgetProcessState();
    auto game = std::make_unique<StartedGame>(std::make_unique<NullRenderBackend>(bench::kCanvasSize));
    if (!game->ReachTouchToStart() || !game->TouchIntoHub() || !game->InHub())
        return nullptr;
    game->player().AdvanceFrames(kReadingFrames);
    return game;
}

void CountShipped(benchmark::State& state)
{
    const CatalogManager* catalog = CatalogManager::Instance();
    if (catalog == nullptr)
        return;
    state.counters["quests"] =
        static_cast<double>(catalog->dailyQuestRewards.size() + catalog->weeklyQuestRewards.size() +
                            catalog->monthlyQuestRewards.size());
    state.counters["milestones"] = static_cast<double>(catalog->dailyQuestProgressionRewards.size() +
                                                       catalog->weeklyQuestProgressionRewards.size() +
                                                       catalog->monthlyQuestProgressionRewards.size());
}

// `tab` < 0: the opening to its first frame; else the tab's button to the next frame.
void QuestPopupFirstFrame(benchmark::State& state, int tab)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<StartedGame> run = EnterHub();
        if (!run)
        {
            state.SkipWithError("the hub did not open");
            break;
        }
        CountShipped(state);
        QuestPopup& popup = *run->engine().FindFirstOfType<QuestPopup>(true);
        if (tab >= 0)
        {
            popup.Open({});
            run->player().AdvanceFrames(kReadingFrames);
        }
        state.ResumeTiming();

        if (tab < 0)
        {
            popup.Open({});
            run->player().AdvanceFrames(1);
        }
        else
        {
            popup.ShowTab(tab);
            run->player().AdvanceFrames(1);
        }

        state.PauseTiming();
        const bool shown = run->Shown<QuestPopup>() && !popup.questElements().empty();
        run.reset();
        ForgetProcessState();
        state.ResumeTiming();
        if (!shown)
        {
            state.SkipWithError("the quest popup did not show its quests");
            break;
        }
    }
    ForgetProcessState();
    Platform::UseStandIns();
    Log::SetMinimumLevel(LogLevel::Info);
}

void BM_QuestPopupOpenedToItsFirstFrame(benchmark::State& state)
{
    QuestPopupFirstFrame(state, -1);
}
BENCHMARK(BM_QuestPopupOpenedToItsFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QuestPopupMonthlyTabToItsFirstFrame(benchmark::State& state)
{
    QuestPopupFirstFrame(state, 2);
}
BENCHMARK(BM_QuestPopupMonthlyTabToItsFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
