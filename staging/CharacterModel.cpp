/*
 * Declares the animator parameters shared by all models, fires the victory trigger and moves a
 * model's sprites between two sorting layers.
 */
#include "staging/CharacterModel.h"

#include "staging/IsometricSpriteSorter.h"

namespace ostrel
{

void CharacterModel::AddModelParameters(Animator& animator)
{
    for (const char* trigger : {"attack", "PassiveTrigger", "ability", "cancel", "Victory"})
        animator.AddTrigger(trigger);
    for (const char* flag : {"Move", "Death", "Passive"})
        animator.AddBool(flag);
    animator.AddFloat("AttackCastTimeMultiplier", 1.0f);
    animator.AddFloat("PassiveCastTimeMultiplier", 1.0f);
}

void CharacterModel::SpecialAnim()
{
    if (Animator* animator = m_animator.Get())
        animator->SetTrigger("Victory");
}

void CharacterModel::SetSpriteSorter(bool forground)
{
    const IsometricSpriteSorter* sorter = m_isometricSpriteSorter.Get();
    if (!sorter)
        return;
    // Only the layer name changes, so the sprites keep their order among themselves. Entries whose
    // renderer is gone are skipped.
    for (const auto& sprite : sorter->sprites())
        if (ARenderer* renderer = sprite->renderer.Get())
            renderer->sortingLayerName = forground ? "UI" : "Default";
}

} // namespace ostrel
