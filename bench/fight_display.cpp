// The busiest frame of the fight display: thirteen fighters mid-fight on the 540 x 960 canvas,
// each with its display, thirty floating numbers alive among them and twenty spell visuals
// running on them (both kept topped up every frame).
#include "engine/io/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "staging/EntityCombatUI.h"
#include "staging/EntityPresenter.h"
#include "staging/InstancedSpellVisualSystem.h"
#include "tests/staging/CatalogStatsFight.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace ostrel;
using ostrel::testing::MidFightWithCatalogStats;

constexpr float kMidFight = 2.2f;
constexpr std::size_t kNumbers = 30;
constexpr std::size_t kVisuals = 20;
// Shipped visuals of every kind (bursts, areas, crowd control, shields), each running 1 s.
constexpr const char* kVisualNames[] = {"V.Impact", "V.BurstFlash", "V.Sanctuary", "V.Miasma", "V.Stun",
                                        "V.Root",   "V.Silence",    "V.Stasis",    "V.Shield"};
constexpr float kVisualSeconds = 1.0f;

// The SDL software renderer offscreen when `software`, else the null backend; nothing when the
// software renderer cannot be made.
std::unique_ptr<ARenderBackend> Backend(bool software)
{
    if (!software)
        return std::make_unique<NullRenderBackend>(Vec2{540.0f, 960.0f});
    std::string error;
    return SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
}

std::vector<EntityCombatUI*> Displays(CombatManager& manager)
{
    std::vector<EntityCombatUI*> displays;
    for (const EntityList* side : {&manager.playerEntities, &manager.enemyEntities})
        for (const Ref<ASensibleEntity>& fighter : *side)
            if (auto* presenter = fighter ? dynamic_cast<EntityPresenter*>(&fighter->presenter()) : nullptr)
                if (EntityCombatUI* display = presenter->combatUi())
                    displays.push_back(display);
    return displays;
}

// New numbers over the fighters in turn until thirty are alive, one crit in three.
void TopUpNumbers(const std::vector<EntityCombatUI*>& displays, std::size_t& next)
{
    std::size_t alive = 0;
    for (const EntityCombatUI* display : displays)
        alive += display->m_damageIndicatorList.size();
    for (; alive < kNumbers && !displays.empty(); ++alive, ++next)
    {
        Damage hit;
        hit.criticalHit = next % 3 == 0;
        displays[next % displays.size()]->OnHpLost(0, 1.0f, hit);
    }
}

// New visuals on the fighters in turn until twenty are running.
void TopUpVisuals(CombatManager& manager, const std::vector<EntityCombatUI*>& displays, std::size_t& next)
{
    Engine& engine = manager.GetEngine();
    std::size_t running = 0;
    for (const InstancedSpellVisualSystem* visual : engine.FindAllOfType<InstancedSpellVisualSystem>())
        running += !visual->stopped();
    for (; running < kVisuals && !displays.empty(); ++running, ++next)
    {
        const Vec3 at = displays[next % displays.size()]->GetTransform().GetPosition();
        Object* object =
            engine.Instantiate(kVisualNames[next % std::size(kVisualNames)], at, 0.0f, &manager.GetObject());
        if (auto* visual = object ? object->GetComponent<InstancedSpellVisualSystem>() : nullptr)
            visual->StartVisual(nullptr, kVisualSeconds);
    }
}

// Argument 0: the null backend (simulation, collect and sort); 1: the software renderer. A fight
// that ends is built again outside the timing, so every measured frame is one of a fight under way.
void BM_FightDisplayFrame(benchmark::State& state)
{
    const bool software = state.range(0) != 0;
    if (!Backend(software))
    {
        state.SkipWithError("no software renderer");
        return;
    }
    LogCapture quiet;
    auto scene = MidFightWithCatalogStats(Backend(software), kMidFight);
    std::vector<EntityCombatUI*> displays = Displays(*scene->battlefield.combatManager);
    std::size_t next = 0;
    std::size_t nextVisual = 0;
    for (auto _ : state)
    {
        TopUpNumbers(displays, next);
        TopUpVisuals(*scene->battlefield.combatManager, displays, nextVisual);
        scene->engine.Step();
        if (scene->battlefield.combatManager->GetCombatState() != ACombatManager::CombatState::Fighting)
        {
            state.PauseTiming();
            scene.reset();
            scene = MidFightWithCatalogStats(Backend(software), kMidFight);
            displays = Displays(*scene->battlefield.combatManager);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FightDisplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
