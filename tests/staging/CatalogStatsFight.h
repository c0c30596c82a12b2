// The battlefield's debug fight set up over the fighters' catalog stats, for the fight display's
// tests and benchmark. Header only.
#pragma once

#include "combat/CombatManager.h"
#include "staging/BackgroundManager.h"
#include "staging/GameManager.h"
#include "tests/support/BattlefieldScene.h"

#include <memory>

namespace ostrel::testing
{

// Sets up the debug fight of `scene` with the fighters' catalog stats: the debug fighters carry
// no authored stats, so they take their catalog records, as in a fight from the grid, and the
// debug fight is set up again over them. The fight starts 1.4 s later.
inline CombatManager& SetUpWithCatalogStats(BattlefieldScene& scene)
{
    // The first set-up runs on the manager's first frames.
    scene.engine.RunFrames(3);
    CombatManager& manager = *scene.battlefield.combatManager;
    for (const EntityList* side : {&manager.playerEntities, &manager.enemyEntities})
        for (const Ref<ASensibleEntity>& fighter : *side)
            fighter->Setup(fighter->id, fighter->level, fighter->entitySide());
    manager.SetUpCombaInfos();
    scene.engine.RunFrames(1);
    return manager;
}

// The debug fight of MidFightSquads drawn by `backend` over a faction backdrop, with the catalog
// stats, `seconds` into the fight.
inline std::unique_ptr<BattlefieldScene> MidFightWithCatalogStats(std::unique_ptr<ARenderBackend> backend,
                                                                  float seconds)
{
    auto scene = std::make_unique<BattlefieldScene>(std::move(backend), MidFightSquads());
    scene->battlefield.background->ChangeBackground(FactionType::Quetzal, false);
    scene->battlefield.gameManager->SetGameState(GameManager::GameStatus::InGame);
    SetUpWithCatalogStats(*scene);
    scene->RunSeconds(seconds);
    return scene;
}

} // namespace ostrel::testing
