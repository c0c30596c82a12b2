// One level of the campaign as a player plays it: level 1-1 of a new account with its starter
// hero, fight seed 1, from team set-up's fight button to the win panel's reward cards, on the
// real game headless against the in-process backend stand-in with the null render and audio
// backends, frames as fast as they come. Prints the frames and the CPU per frame. Target: at
// most 0.3 ms of CPU a frame on average.
#include "bench/StartedGame.h"
#include "combat/CombatManager.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderBackend.h"
#include "framework/FXManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/PreGamePanel.h"
#include "screens/campaign/WinPanel.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace
{

using namespace ostrel;
using bench::ForgetProcessState;

constexpr std::uint64_t kFightSeed = 1;
// Three minutes of game time for the fight.
constexpr int kFightFrames = 60 * 180;

// A new account's game brought to team set-up over level 1-1, the tutorial marked done.
class LevelOne
{
public:
    LevelOne() : m_game(std::make_unique<NullRenderBackend>(bench::kCanvasSize)) {}

    bool ReachTeamSetUp()
    {
        if (!m_game.ReachTouchToStart())
            return false;
        bool written = false;
        BackendManager::UpdateUserData({{"tutoStepIndex", "999"}},
                                       [&written](bool success) { written = success; });
        PlayerProfileManager::Instance()->tutoStepIndex = 999;
        if (!Advance([&written] { return written; }) || !m_game.TouchIntoHub())
            return false;
        m_game.player().AdvanceFrames(bench::kReadingFrames);
        if (!m_game.player().ClickNode("Start"))
            return false;
        const bool inSetUp = Advance(
            [this]
            {
                const FXManager* fade = FXManager::Instance();
                return m_game.Shown<PreGamePanel>() && !(fade && fade->isFading());
            });
        m_game.player().AdvanceFrames(bench::kReadingFrames);
        return inSetUp;
    }
    // The fight button up to the win panel's reward cards; the frames it took, none when the
    // fight was not won.
    std::optional<int> FightToTheRewards()
    {
        CombatManager::Instance()->fight().random.Seed(kFightSeed);
        if (!m_game.player().ClickNode("FightButton"))
            return std::nullopt;
        const WinPanel* win = m_game.engine().FindFirstOfType<WinPanel>(true);
        int frames = 2;
        for (; frames < kFightFrames && !(win->answered() && !win->shownRewards().empty()); ++frames)
            m_game.player().AdvanceFrames(1);
        return frames < kFightFrames ? std::optional<int>(frames) : std::nullopt;
    }

private:
    bool Advance(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < bench::kFrameLimit && !done(); ++frame)
            m_game.player().AdvanceFrames(1);
        return done();
    }

    bench::StartedGame m_game;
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
