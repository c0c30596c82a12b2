// One level of the campaign as a player plays it: level 1-1 of a new account with its starter
// hero, fight seed 1, from team set-up's fight button to the win panel's reward cards, on the
// real game headless against the in-process backend stand-in with the null render and audio
// backends, frames as fast as they come. Prints the frames and the CPU per frame. Target: at
// most 0.3 ms of CPU a frame on average.
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputTestDriver.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "framework/ApplicationManager.h"
#include "framework/FXManager.h"
#include "framework/GDPRPopup.h"
#include "framework/MainSceneManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/AdsManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/ConfirmBetaPopup.h"
#include "screens/campaign/LoadingPanel.h"
#include "screens/campaign/PreGamePanel.h"
#include "screens/campaign/WinPanel.h"
#include "tests/support/TempDataDir.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace
{

using namespace ostrel;

constexpr Vec2 kCanvasSize{540.0f, 960.0f};
constexpr std::uint64_t kFightSeed = 1;
// Twenty seconds of game time for a screen to come; three minutes for the fight.
constexpr int kScreenFrames = 1200;
constexpr int kFightFrames = 60 * 180;
// More than a button's cool-down between two clicks.
constexpr int kReadingFrames = 90;

void ForgetProcessState()
{
    ApplicationManager::ResetStatics();
    BackendManager::Reset();
    AdsManager::Reset();
}

template <typename T>
T* Find(Engine& engine)
{
    return engine.FindFirstOfType<T>(true);
}

template <typename T>
bool Shown(Engine& engine)
{
    const T* found = Find<T>(engine);
    return found != nullptr && found->GetObject().activeInHierarchy();
}

// A new account's game brought to team set-up over level 1-1, the tutorial marked done.
class LevelOne
{
public:
    LevelOne()
        : m_run(Prepare(), std::make_unique<NullRenderBackend>(kCanvasSize),
                std::make_unique<NullAudioBackend>(), {}),
          m_player(m_run.engine(), m_run.input())
    {
        m_player.SetNodeLocator([this](const std::string& name)
                                { return Canvas::FindNodeInputPoint(m_run.engine(), name); });
    }

    bool ReachTeamSetUp()
    {
        Engine& engine = m_run.engine();
        if (!Advance(
                [&engine]
                {
                    const LoadingPanel* loading = Find<LoadingPanel>(engine);
                    return loading != nullptr &&
                           loading->m_loadingTextLocalisation->term() == LoadingPanel::kTouchToStartTerm;
                },
                kScreenFrames))
            return false;
        m_player.AdvanceFrames(kReadingFrames);
        if (Shown<GDPRPopup>(engine))
            m_player.ClickNode("Accept");
        if (Shown<ConfirmBetaPopup>(engine))
            m_player.ClickNode("Play");
        bool written = false;
        BackendManager::UpdateUserData({{"tutoStepIndex", "999"}},
                                       [&written](bool success) { written = success; });
        PlayerProfileManager::Instance()->tutoStepIndex = 999;
        if (!Advance([&written] { return written; }, kScreenFrames) || !m_player.ClickNode("TouchArea"))
            return false;
        m_player.AdvanceFrames(kReadingFrames);
        if (!m_player.ClickNode("Start"))
            return false;
        const bool inSetUp = Advance(
            [&engine]
            {
                const FXManager* fade = FXManager::Instance();
                return Shown<PreGamePanel>(engine) && !(fade && fade->isFading());
            },
            kScreenFrames);
        m_player.AdvanceFrames(kReadingFrames);
        return inSetUp;
    }
    // The fight button up to the win panel's reward cards; the frames it took, none when the
    // fight was not won.
    std::optional<int> FightToTheRewards()
    {
        m_run.services().fight().random.Seed(kFightSeed);
        if (!m_player.ClickNode("FightButton"))
            return std::nullopt;
        const WinPanel* win = Find<WinPanel>(m_run.engine());
        int frames = 2;
        for (; frames < kFightFrames && !(win->answered() && !win->shownRewards().empty()); ++frames)
            m_player.AdvanceFrames(1);
        return frames < kFightFrames ? std::optional<int>(frames) : std::nullopt;
    }

private:
    static CommandLine Prepare()
    {
        ForgetProcessState();
        std::string error;
        std::optional<CommandLine> line = CommandLine::Parse({"--headless"}, error);
        if (line)
            GameRun::PrepareFolders(*line);
        return line.value_or(CommandLine{});
    }
    bool Advance(const std::function<bool()>& done, int limit)
    {
        for (int frame = 0; frame < limit && !done(); ++frame)
            m_player.AdvanceFrames(1);
        return done();
    }

    testing::TempDataDir m_data;
    GameRun m_run;
    InputTestDriver m_player;
};

void BM_LevelOneFromTheFightButtonToTheRewards(benchmark::State& state)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    double cpuSeconds = 0.0;
    double frames = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto game = std::make_unique<LevelOne>();
        if (!game->ReachTeamSetUp())
        {
            state.SkipWithError("team set-up did not open");
            break;
        }
        state.ResumeTiming();

        const std::clock_t start = std::clock();
        const std::optional<int> played = game->FightToTheRewards();
        const std::clock_t end = std::clock();

        state.PauseTiming();
        game.reset();
        ForgetProcessState();
        state.ResumeTiming();
        if (!played)
        {
            state.SkipWithError("the fight was not won");
            break;
        }
        cpuSeconds += static_cast<double>(end - start) / CLOCKS_PER_SEC;
        frames += *played;
    }
    if (frames > 0.0)
    {
        state.counters["frames"] = frames / static_cast<double>(state.iterations());
        state.counters["cpu_ms_per_frame"] = 1000.0 * cpuSeconds / frames;
    }
    ForgetProcessState();
    Platform::UseStandIns();
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_LevelOneFromTheFightButtonToTheRewards)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
