// Opening the shop for the first time, when it builds every card the shipped title data and
// catalogs define: from the tap on the shop tab to its first drawn frame (the tap's two frames),
// on the real game headless with the null render backend, against the in-process backend
// stand-in, a new account each time. Target: at most 10 ms. The card count is reported.
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputTestDriver.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "framework/ApplicationManager.h"
#include "framework/MainSceneManager.h"
#include "progression/online/AdsManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/LoadingPanel.h"
#include "screens/campaign/ShopPanel.h"
#include "tests/support/TempDataDir.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace
{

using namespace ostrel;

// Frames a step of the way may take, and the pause between two taps (a button's cool-down).
constexpr int kFrameLimit = 1200;
constexpr int kPauseFrames = 90;

void ResetRun()
{
    ApplicationManager::ResetStatics();
    BackendManager::Reset();
    AdsManager::Reset();
}

// A new account's game, played up to the campaign hub with every popup on the way accepted.
struct HubVisit
{
    testing::TempDataDir data;
    GameRun run;
    InputTestDriver hands;

    HubVisit()
        : run(
              []
              {
                  ResetRun();
                  std::string error;
                  CommandLine line = CommandLine::Parse({"--headless"}, error).value_or(CommandLine{});
                  GameRun::PrepareFolders(line);
                  return line;
              }(),
              std::make_unique<NullRenderBackend>(Vec2{540.0f, 960.0f}), std::make_unique<NullAudioBackend>(),
              {}),
          hands(run.engine(), run.input())
    {
        hands.SetNodeLocator([this](const std::string& name)
                             { return Canvas::FindNodeInputPoint(run.engine(), name); });
    }

    bool Within(const std::function<bool()>& reached)
    {
        int frames = 0;
        while (!reached() && frames++ < kFrameLimit)
            hands.AdvanceFrames(1);
        return reached();
    }
    template <typename Screen>
    Screen* Showing() const
    {
        Screen* screen = run.engine().FindFirstOfType<Screen>(true);
        return screen != nullptr && screen->GetObject().activeInHierarchy() ? screen : nullptr;
    }

    bool ReachHub()
    {
        const auto touchToStart = [this]
        {
            const LoadingPanel* loading = Showing<LoadingPanel>();
            return loading != nullptr &&
                   loading->m_loadingTextLocalisation->term() == LoadingPanel::kTouchToStartTerm;
        };
        if (!Within(touchToStart))
            return false;
        // The consent and first-run popups, when they show.
        for (const char* answer : {"Accept", "Play", "TouchArea"})
        {
            hands.AdvanceFrames(kPauseFrames);
            hands.ClickNode(answer);
        }
        hands.AdvanceFrames(kPauseFrames);
        return Showing<CampaignPanel>() != nullptr;
    }
};

void BM_OpenTheShopWithEveryShippedCard(benchmark::State& state)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    std::size_t cards = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto visit = std::make_unique<HubVisit>();
        if (!visit->ReachHub())
        {
            state.SkipWithError("the hub did not show");
            break;
        }
        state.ResumeTiming();

        const bool tapped = visit->hands.ClickNode("ShopTab");

        state.PauseTiming();
        const ShopPanel* shop = visit->Showing<ShopPanel>();
        cards = shop != nullptr ? shop->cardCount() : 0;
        visit.reset();
        ResetRun();
        state.ResumeTiming();
        if (!tapped || cards == 0)
        {
            state.SkipWithError("the shop did not open with its cards");
            break;
        }
    }
    state.counters["cards"] = static_cast<double>(cards);
    ResetRun();
    Platform::UseStandIns();
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_OpenTheShopWithEveryShippedCard)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
