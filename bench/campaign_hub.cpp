// The way into the campaign hub: from the loading screen's touch to the hub's first drawn frame
// (the touch's two frames: the press, then the release that opens the hub and draws it), on the
// real game headless against the in-process backend stand-in, a new account each time. With the
// null backend and with the SDL software renderer offscreen. Targets: at most 20 ms with the null
// backend, 40 ms with the software renderer.
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputTestDriver.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/ui/Canvas.h"
#include "framework/ApplicationManager.h"
#include "framework/GDPRPopup.h"
#include "framework/MainSceneManager.h"
#include "progression/online/AdsManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/ConfirmBetaPopup.h"
#include "screens/campaign/LoadingPanel.h"
#include "tests/support/TempDataDir.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace
{

using namespace ostrel;

constexpr Vec2 kCanvasSize{540.0f, 960.0f};
constexpr int kFrameLimit = 1200;
// More than a button's cool-down between two clicks.
constexpr int kReadingFrames = 90;

void ForgetProcessState()
{
    ApplicationManager::ResetStatics();
    BackendManager::Reset();
    AdsManager::Reset();
}

template <typename T>
bool Shown(Engine& engine)
{
    const T* found = engine.FindFirstOfType<T>(true);
    return found != nullptr && found->GetObject().activeInHierarchy();
}

// One start of the game on a new data folder, brought to the loading screen's touch.
class StartedGame
{
public:
    explicit StartedGame(std::unique_ptr<ARenderBackend> render)
        : m_run(Prepare(), std::move(render), std::make_unique<NullAudioBackend>(), {}),
          m_player(m_run.engine(), m_run.input())
    {
        m_player.SetNodeLocator([this](const std::string& name)
                                { return Canvas::FindNodeInputPoint(m_run.engine(), name); });
    }

    bool ReachTouchToStart()
    {
        Engine& engine = m_run.engine();
        const auto ready = [&engine]
        {
            const LoadingPanel* loading = engine.FindFirstOfType<LoadingPanel>(true);
            return loading != nullptr &&
                   loading->m_loadingTextLocalisation->term() == LoadingPanel::kTouchToStartTerm;
        };
        for (int frame = 0; frame < kFrameLimit && !ready(); ++frame)
            m_player.AdvanceFrames(1);
        m_player.AdvanceFrames(kReadingFrames);
        if (Shown<GDPRPopup>(engine))
            m_player.ClickNode("Accept");
        if (Shown<ConfirmBetaPopup>(engine))
            m_player.ClickNode("Play");
        m_player.AdvanceFrames(kReadingFrames);
        return ready();
    }
    bool TouchIntoHub() { return m_player.ClickNode("TouchArea"); }
    bool InHub() const
    {
        const MainSceneUIManager* ui = m_run.engine().FindFirstOfType<MainSceneUIManager>(true);
        return ui != nullptr && dynamic_cast<const CampaignPanel*>(ui->currentPanel()) != nullptr;
    }

private:
    // The data folder of the environment, as main prepares it.
    static CommandLine Prepare()
    {
        ForgetProcessState();
        std::string error;
        std::optional<CommandLine> line = CommandLine::Parse({"--headless"}, error);
        if (line)
            GameRun::PrepareFolders(*line);
        return line.value_or(CommandLine{});
    }

    testing::TempDataDir m_data;
    GameRun m_run;
    InputTestDriver m_player;
};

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
