// The base of every figure on the battlefield (heroes, enemies, summons, traps): its anchors, its
// side, its facing, and the pilot that carries it as a vessel. A component on the entity's object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace ostrel
{

enum class CombatSide : std::int32_t
{
    Player = 0,
    Enemy = 1,
};

constexpr CombatSide OtherSide(CombatSide side)
{
    return side == CombatSide::Player ? CombatSide::Enemy : CombatSide::Player;
}

class AEntity : public Component
{
public:
    CombatSide entitySide() const { return m_entitySide; }
    void SetEntitySide(CombatSide side) { m_entitySide = side; }

    // +1 facing right, -1 facing left: the sign of the model transform's x scale (right without one).
    float Facing() const;

    // Leaves the pilot's vessels (nothing without a pilot).
    void DisableEntity();
    virtual void TakeMovementEffect() {}
    virtual void ClearMovementEffect() {}

    // Anchors: chest (`pivotTransform`), projectile and spell spawns; empty ones mean the entity's
    // own position.
    Ref<Object> pivotTransform;
    Ref<Object> m_projectileSpawn;
    Ref<Object> m_spellSpawn;
    float visualEffectScale = 1.0f;
    std::int32_t stencilRef = 0;
    // Set while a dash, jump or teleport plays; moving and attacking wait for it.
    std::uint64_t moveEffectSequence = 0;
    Ref<Object> modelTransform;
    // The caster that carries this summon among its vessels.
    Ref<AEntity> pilot;

protected:
    // Called on the pilot when a vessel leaves it; the living entity drops it from its vessels.
    virtual void OnVesselLeft(AEntity& vessel) { (void)vessel; }

private:
    CombatSide m_entitySide = CombatSide::Player;
};

} // namespace ostrel
