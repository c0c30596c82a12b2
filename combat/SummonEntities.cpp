#include "combat/SummonEntities.h"

#include "combat/AreaOfEffectCheck.h"
#include "combat/CombatMath.h"
#include "engine/core/Engine.h"
#include "engine/core/TransformTweens.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{

float RankValue(const SpellInfo::SimpleScaling& scaling, std::int32_t rank)
{
    return scaling.rankScaling[static_cast<std::size_t>(std::clamp(rank, 0, 7))];
}

void ScaleIn(AEntity& entity, Vec3 scale)
{
    Object* model = entity.modelTransform.Get();
    if (!model)
        return;
    model->transform().localScale = Vec3{0.0f, 0.0f, 0.0f};
    TweenScale(model->transform(), scale, 1.2f).SetEase(Ease::OutBack);
}

} // namespace

// --- Trap ------------------------------------------------------------------------------------------

void RunarTrap::ReadInvocationInfo(ASensibleEntity*, const InvocationInfo&, ALivingEntity& source, float)
{
    auto* hero = dynamic_cast<AHeroicEntity*>(&source);
    if (!hero)
        return;
    m_heroSource = Ref<AHeroicEntity>(hero);
    const Vec3 pivot = ALivingEntity::AnchorPosition(*this, AreaOfEffectInfo::Position::Chest);
    m_direction = AreaOfEffectCheck::NormalizedOrZero(hero->PivotPosition() - pivot);
}

void RunarTrap::OnFixedStep()
{
    AHeroicEntity* hero = m_heroSource.Get();
    if (m_hasExploded || !hero || !m_trapSpellInfo)
        return;
    m_launchDuration -= GetEngine().time().deltaTime;
    if (m_launchDuration > 0.0f)
        return;
    const Vec3 pivot = ALivingEntity::AnchorPosition(*this, AreaOfEffectInfo::Position::Chest);
    const SpellInfo::AreaOfEffect& area = m_trapSpellInfo->aoe;
    // The hits may change the fight's lists: walk a copy.
    const EntityList enemies = hero->combatManager().SideList(hero->entitySide(), Side::Enemy);
    for (const Ref<ASensibleEntity>& candidate : enemies)
    {
        ASensibleEntity* entity = candidate.Get();
        if (!entity || entity->IsDead() || !m_heroSource)
            continue;
        const Vec3 other = ALivingEntity::AnchorPosition(*entity, AreaOfEffectInfo::Position::Chest);
        if (!AreaOfEffectCheck::AreaContains(area, other, pivot, pivot, m_direction, 1.0f))
            continue;
        m_hasExploded = true;
        hero->OnSpellHit(SpellHitData{Ref<AEntity>(this), Ref<AEntity>(entity), area,
                                      std::make_shared<EntityList>(), 0, Vec2(m_direction.x, m_direction.y)});
    }
    if (m_hasExploded)
        GetEngine().Destroy(&GetObject());
}

// --- Totem -----------------------------------------------------------------------------------------

void SahatorInvocation::ReadInvocationInfo(ASensibleEntity* reference, const InvocationInfo&,
                                           ALivingEntity& source, float)
{
    m_hp = CombatMath::FloorToInt(RankValue(m_hpRatio, source.GetPassiveSpellRank()) *
                                  static_cast<float>(source.AbilityPower()) / 100.0f);
    if (reference)
    {
        m_armor = reference->Armor() * m_armorRatio / 100.0f;
        m_magicalResistance = reference->MagicalResistance() * m_magicalResistanceRatio / 100.0f;
    }
    SetupDebug(source.entitySide());
    entityAnalytics = source.entityAnalytics;
}

void SahatorInvocation::Appear()
{
    ScaleIn(*this, m_baseModelScale);
}

void SahatorInvocation::OnEntityDie()
{
    ASensibleEntity::OnEntityDie();
    RemoveEntityFromBattleField(m_manager, *this);
}

// --- Fighting double -------------------------------------------------------------------------------

void ZhangInvocation::ReadInvocationInfo(ASensibleEntity* reference, const InvocationInfo&,
                                         ALivingEntity& source, float duration)
{
    auto* hero = dynamic_cast<AHeroicEntity*>(reference);
    if (!hero)
        return;
    m_attackDamage = CombatMath::FloorToInt(m_attackRatioRef.baseValue / 100.0f *
                                                static_cast<float>(hero->AttackDamage()) +
                                            RankValue(m_apRatioSource, source.GetActiveSpellRank()) / 100.0f *
                                                static_cast<float>(source.AbilityPower()));
    m_maxDuration = duration;
    SetupDebug(entitySide());
    entityAnalytics = source.entityAnalytics;
}

void ZhangInvocation::Appear()
{
    ScaleIn(*this, m_baseModelScale);
}

void ZhangInvocation::OnEntityDie()
{
    ALivingEntity::OnEntityDie();
    RemoveEntityFromBattleField(combatManager(), *this);
}

} // namespace ostrel
