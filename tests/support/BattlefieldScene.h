// The battlefield as the main scene builds it, over the shipped content, for the battlefield's
// tests and benchmark: a debug fight of five heroes and eight enemies on their grid spots, or a
// battlefield waiting for team set-up. Header only: its users link the staging module and the
// fight support.
#pragma once

#include "combat/CombatContent.h"
#include "combat/FightContext.h"
#include "combat/SpellExecutor.h"
#include "engine/core/Engine.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/json/JsonProblems.h"
#include "engine/render/RenderSystem.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/GameDatas.h"
#include "staging/BattlefieldBuilder.h"
#include "staging/FightCatalog.h"
#include "staging/ModelTemplates.h"
#include "tests/support/FightContent.h"
#include "tests/support/TempDataDir.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::testing
{

// Five heroes on the front of the ally block and eight enemies across the enemy block.
inline std::vector<BattlefieldBuilder::DebugFighter> MidFightSquads()
{
    using Side = FormationSpot::SpotType;
    std::vector<BattlefieldBuilder::DebugFighter> fighters;
    const char* heroes[] = {"Kops", "Brutos", "Izael", "Lyra", "Psilo"};
    const std::size_t heroSpots[] = {2, 5, 8, 11, 4};
    for (std::size_t i = 0; i < 5; ++i)
        fighters.push_back({heroes[i], Side::Ally, heroSpots[i], 20});
    const char* enemies[] = {"MonsterSlime", "MonsterWolf",  "MonsterToad", "MonsterBird",
                             "MonsterGolem", "MonsterSlime", "MonsterToad", "MonsterBird"};
    const std::size_t enemySpots[] = {2, 5, 8, 11, 1, 4, 7, 10};
    for (std::size_t i = 0; i < 8; ++i)
        fighters.push_back({enemies[i], Side::Enemy, enemySpots[i], 20});
    return fighters;
}

struct BattlefieldScene
{
    // Builds the battlefield over the shipped content, drawn by `backend` (none: nothing draws),
    // running the debug fight of `fighters` when there are any.
    explicit BattlefieldScene(std::unique_ptr<ARenderBackend> backend = nullptr,
                              const std::vector<BattlefieldBuilder::DebugFighter>& fighters = {})
        : datas(preferences, folder.path())
    {
        assets = GameAssets::Load(ContentFolder::Path(), errors);
        assets.Initialize();
        combat = CombatContent::LoadFolder(ContentFolder::Path() / "combat", errors);
        models = ModelTemplates::Load(ContentFolder::Path(), problems);
        fight.catalog = &fightCatalog;
        fight.spellExecutor = &spellExecutor;
        static_cast<CatalogData&>(*engine.CreateObject("CatalogManager")->AddComponent<CatalogManager>()) =
            LoadFightData()->catalog;
        if (backend)
            render.emplace(engine, std::move(backend));
        BattlefieldBuilder::RegisterTemplates(engine, assets, models, problems);
        battlefield = BattlefieldBuilder::Build(engine, {assets, models, *combat, datas, fight}, fighters);
    }

    void RunSeconds(float seconds) { engine.RunFrames(static_cast<std::uint64_t>(seconds * 60.0f + 0.5f)); }

    TempDataDir folder;
    MemoryPreferences preferences;
    std::vector<std::string> errors;
    JsonProblems problems;
    GameAssets assets;
    std::unique_ptr<CombatContent> combat;
    ModelTemplates models;
    GameDatas datas;
    FightCatalog fightCatalog{assets};
    SpellExecutor spellExecutor;
    FightContext fight{5};
    // After everything the fight's objects point to, so that it goes first.
    Engine engine;
    std::optional<RenderSystem> render;
    Battlefield battlefield;
};

} // namespace ostrel::testing
