// A fighter placed by hand for combat tests: it stands still and does not swing, so only what a
// test does to it moves anyone.
#pragma once

#include "combat/ACombatManager.h"
#include "combat/FightContext.h"
#include "engine/core/Engine.h"

namespace ostrel::testing
{

// A `T` (an ALivingEntity or a class below it) of `side` at (x, 0), on a new object under the
// manager's object and at the end of the manager's side list, with 1000 hit points, no movement
// speed and no attack speed. The engine owns it; it goes with the manager's object.
template <typename T>
T& PlaceStillFighter(Engine& engine, FightContext& fight, ACombatManager& manager, float x, CombatSide side)
{
    auto* entity = engine.CreateObject("fighter", &manager.GetObject())->AddComponent<T>(fight, manager);
    entity->m_hp = 1000;
    entity->m_currentHp = 1000;
    entity->m_mouvementSpeed = 0.0f;
    entity->m_attackSpeed = 0.0f;
    entity->SetEntitySide(side);
    entity->GetTransform().SetPosition({x, 0.0f, 0.0f});
    manager.SideList(side).emplace_back(entity);
    return *entity;
}

} // namespace ostrel::testing
