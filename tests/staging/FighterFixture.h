// Fighters of the shipped combat content spawned the way the battlefield spawns them: under a
// combat manager, each dressed with its character model and presenter.
#pragma once

#include "combat/CombatContent.h"
#include "combat/CombatManager.h"
#include "combat/FightContext.h"
#include "combat/FightSpawner.h"
#include "engine/core/Engine.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "staging/EntityPresenter.h"
#include "tests/staging/StagingContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ostrel::testing
{

class FighterFixture : public ::testing::Test
{
protected:
    FighterFixture()
        : content(engine), combat(CombatContent::LoadFolder(ContentFolder::Path() / "combat", combatErrors)),
          presentation(content.models), spawner(*combat, &presentation)
    {
        EXPECT_TRUE(combatErrors.empty()) << combatErrors.front();
        CombatManager::Ports ports;
        ports.spawner = &spawner;
        manager = engine.CreateObject("CombatManager")->AddComponent<CombatManager>(fight, ports);
    }

    // A fighter of `id` with its feet on `feet`, set up at level 1 on `side`.
    ASensibleEntity& Spawn(const std::string& id, Vec3 feet = {}, CombatSide side = CombatSide::Player)
    {
        ASensibleEntity* entity = spawner.Spawn(id, manager->GetObject(), feet, *manager);
        EXPECT_NE(entity, nullptr) << id;
        // Shipped heroes log their passive wiring; the fixture has no catalog for their stats.
        LogCapture quiet;
        entity->SetupDebug(side);
        return *entity;
    }

    static EntityPresenter& PresenterOf(const ASensibleEntity& entity)
    {
        auto* presenter = dynamic_cast<EntityPresenter*>(&entity.presenter());
        EXPECT_NE(presenter, nullptr) << entity.id << " was not dressed";
        return *presenter;
    }

    void RunSeconds(float seconds) { engine.RunFrames(static_cast<std::uint64_t>(seconds * 60.0f + 0.5f)); }

    Engine engine;
    StagingContent content;
    std::vector<std::string> combatErrors;
    std::unique_ptr<CombatContent> combat;
    FighterPresentation presentation;
    FightSpawner spawner;
    FightContext fight{3};
    CombatManager* manager = nullptr;
};

} // namespace ostrel::testing
