// A hero's figure in the campaign hub's squad: an inert stand-in that shows only its model's own
// animation (nothing changes its state, and its frame does nothing).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

#include <cstdint>

namespace ostrel
{

class CharacterModel;

class SquadFightEntity : public Component
{
public:
    enum class State : std::int32_t
    {
        Waiting = 0,
        Walking = 1,
        Attacking = 2,
        Dying = 3,
    };

    State m_currentState = State::Waiting;
    Ref<ParticleSystem> m_hitParticleSystem;
    Ref<CharacterModel> m_characterModel;
    Ref<Object> m_projectileSpawn;

    void UpdateEntity() {}
};

} // namespace ostrel
