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
    float autoAttackClipLength = 0.0f; // seconds at speed 1; 0 without the clip
    float attackCastTime = 0.0f;       // seconds
    float attackAnimationMultiplier = 1.0f;
    std::string passiveAutoAttackClip;
    float passiveAutoAttackClipLength = 0.0f; // seconds at speed 1; 0 without the clip
    float passiveAttackCastTime = 0.0f;       // seconds
    Ref<IsometricSpriteSorter> m_isometricSpriteSorter;

    // Declares on `animator` every parameter the fighters and screens set: bool "Move", triggers
    // "attack", "PassiveTrigger", "ability", "cancel", "Victory", bools "Death" and "Passive", and
    // the floats "AttackCastTimeMultiplier" and "PassiveCastTimeMultiplier" (initially 1).
    static void AddModelParameters(Animator& animator);

    // The "Victory" trigger.
    void SpecialAnim();
    void FightAnim() {}
    void IdleAnim() {}
    // Every sorted sprite on the sorting layer "UI" (true) or "Default" (false); nothing without a
    // sorter.
    void SetSpriteSorter(bool forground);
};

} // namespace ostrel
