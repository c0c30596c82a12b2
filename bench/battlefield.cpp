// One whole frame of the battlefield mid-fight on the 540 x 960 canvas: five heroes against eight
// enemies in the combat manager's debug fight, each drawn by its model, over the grid and a
// faction backdrop, with the grid's previews' templates and the sorters live. With the null
// backend (simulation, collect and sort) and with the SDL software renderer offscreen.
#include "engine/io/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "staging/BackgroundManager.h"
#include "staging/GameManager.h"
#include "tests/support/BattlefieldScene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

using namespace ostrel;
using ostrel::testing::BattlefieldScene;

// Seconds into the fight a measured frame starts from: the entrance is over and blows fly.
constexpr float kMidFight = 2.5f;

std::unique_ptr<BattlefieldScene> MidFight(std::unique_ptr<ARenderBackend> backend)
{
    auto scene = std::make_unique<BattlefieldScene>(std::move(backend), ostrel::testing::MidFightSquads());
    scene->battlefield.background->ChangeBackground(FactionType::Quetzal, false);
    scene->battlefield.gameManager->SetGameState(GameManager::GameStatus::InGame);
    scene->RunSeconds(kMidFight);
    return scene;
}

// Steps whole frames; a fight that ends is built again, outside the timing, so every measured
// frame is one of a fight under way.
template <typename MakeBackend>
void RunFrames(benchmark::State& state, MakeBackend makeBackend)
{
    LogCapture quiet;
    auto scene = MidFight(makeBackend());
    for (auto _ : state)
    {
        scene->engine.Step();
        if (scene->battlefield.combatManager->GetCombatState() != ACombatManager::CombatState::Fighting)
        {
            state.PauseTiming();
            scene.reset();
            scene = MidFight(makeBackend());
            state.ResumeTiming();
        }
    }
}

void BM_BattlefieldFrameNullBackend(benchmark::State& state)
{
    RunFrames(state, [] { return std::make_unique<NullRenderBackend>(Vec2{540.0f, 960.0f}); });
}
BENCHMARK(BM_BattlefieldFrameNullBackend)->Unit(benchmark::kMillisecond);

void BM_BattlefieldFrameSoftwareRenderer(benchmark::State& state)
{
    std::string error;
    if (!SdlOffscreenBackend::Create({540.0f, 960.0f}, error))
    {
        state.SkipWithError(("no software renderer: " + error).c_str());
        return;
    }
    RunFrames(state,
              []() -> std::unique_ptr<ARenderBackend>
              {
                  std::string failure;
                  return SdlOffscreenBackend::Create({540.0f, 960.0f}, failure);
              });
}
BENCHMARK(BM_BattlefieldFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

} // namespace
