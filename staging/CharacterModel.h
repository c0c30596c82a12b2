// The animated model of a hero or monster: its animator, the timings of its attack clips (read by
// the fight to time attacks) and the height sorter of its sprites.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

#include <string>

namespace ostrel
{

class IsometricSpriteSorter;

class CharacterModel : public Component
{
public:
    Ref<Animator> m_animator;
    std::string autoAttackClip;
    float attackCastTime = 0.0f; // seconds
    float attackAnimationMultiplier = 1.0f;
    std::string passiveAutoAttackClip;
    float passiveAttackCastTime = 0.0f; // seconds
    Ref<IsometricSpriteSorter> m_isometricSpriteSorter;

    // The "Victory" trigger.
    void SpecialAnim();
    void FightAnim() {}
    void IdleAnim() {}
    // Every sorted sprite on the sorting layer "UI" (true) or "Default" (false).
    void SetSpriteSorter(bool forground);
};

} // namespace ostrel
