#include "combat/ASensibleEntity.h"

#include "combat/CombatMath.h"
#include "engine/core/Engine.h"
#include "engine/io/Assert.h"
#include "engine/io/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace ostrel
{

namespace
{

NullEntityPresenter g_nullPresenter;

std::int32_t RatioKey(const ASensibleEntity& entity)
{
    return CombatMath::FloorToInt(entity.HpRatio() * 10000.0f);
}

} // namespace

ASensibleEntity::ASensibleEntity(FightContext& fight, AEntityPresenter* presenter)
    : m_fight(fight), m_presenter(presenter ? presenter : &g_nullPresenter)
{
}

void ASensibleEntity::SetPresenter(AEntityPresenter* presenter)
{
    m_presenter = presenter ? presenter : &g_nullPresenter;
}

void ASensibleEntity::OnCreated()
{
    AEntity::OnCreated();
    if (!entityAnalytics)
    {
        EntityAnalytics* own = GetObject().GetComponent<EntityAnalytics>();
        entityAnalytics = own ? own : GetObject().AddComponent<EntityAnalytics>();
    }
}

bool ASensibleEntity::Setup(const std::string& entityId, std::int32_t entityLevel, CombatSide side)
{
    OSTREL_REQUIRE(entityLevel >= 1, "an entity's level starts at 1");
    const CatalogCharacter* record = m_fight.catalog->GetCharacterOrMonster(entityId);
    if (!record)
    {
        Log::Error(fmt::format("Combat set-up: no catalog record for \"{}\"", entityId));
        return false;
    }
    id = entityId;
    if (const Object* model = m_characterModel.Get())
        m_baseModelScale = model->transform().localScale;
    SetEntitySide(side);
    classType = SetupClassType();

    const StatGrowth growth = m_fight.catalog->GetStatGrowth();
    const auto levelsGained = static_cast<float>(entityLevel - 1);
    m_hp = CombatMath::FloorToInt((growth.levelUpHpPercentage * levelsGained + 1.0f) *
                                  static_cast<float>(record->baseHealth));
    const float statFactor = growth.levelUpStatPercentage * levelsGained + 1.0f;
    m_armor = statFactor * static_cast<float>(record->baseArmor);
    m_magicalResistance = statFactor * static_cast<float>(record->baseMagicResistance);
    m_dodgeChance = static_cast<float>(record->dodgeChance);
    m_tenacity = record->tenacity;

    if (side == CombatSide::Enemy)
    {
        if (Object* model = modelTransform.Get())
            model->transform().localScale = Vec3(-1.0f, 1.0f, 1.0f);
        const std::int64_t scaled = std::int64_t{m_hp} * (entityLevel / 50 + 1);
        m_hp = static_cast<std::int32_t>(std::clamp<std::int64_t>(scaled, INT32_MIN, INT32_MAX));
    }

    m_currentHp = m_hp;
    m_presenter->InitCombatUi(*this);
    return true;
}

void ASensibleEntity::SetupDebug(CombatSide side)
{
    SetEntitySide(side);
    classType = SetupClassType();
    m_hp = CombatMath::SaturatingAdd(
        m_hp, CombatMath::FloorToInt(static_cast<float>(m_hpGrowth) * static_cast<float>(level)));
    m_armor += static_cast<float>(m_armorGrowth) * static_cast<float>(level);
    m_magicalResistance += static_cast<float>(m_magicalResistanceGrowth) * static_cast<float>(level);
    m_currentHp = m_hp;
    m_presenter->InitCombatUi(*this);
}

ClassType ASensibleEntity::SetupClassType()
{
    if (const auto heroClass = m_fight.catalog->GetHeroClassType(id))
        return *heroClass;
    Log::Error(fmt::format("Combat set-up: no hero assets for \"{}\"", id));
    return classType;
}

void ASensibleEntity::SetStencilRef(std::int32_t value)
{
    stencilRef = value;
    m_presenter->ApplyStencilRef(value);
}

Routine ASensibleEntity::DebugDamage()
{
    m_presenter->SetDebugFlash(true);
    co_await NextFrame();
    m_presenter->SetDebugFlash(false);
}

float ASensibleEntity::Armor() const
{
    return m_armor + GetStatsModifAmount(Stat::Armor, m_armor);
}

float ASensibleEntity::MagicalResistance() const
{
    return m_magicalResistance + GetStatsModifAmount(Stat::MagicResistance, m_magicalResistance);
}

float ASensibleEntity::DodgeChance() const
{
    return m_dodgeChance + GetStatsModifAmount(Stat::DodgeChance, m_dodgeChance);
}

float ASensibleEntity::Tenacity() const
{
    return m_tenacity + GetStatsModifAmount(Stat::Tenacity, m_tenacity);
}

float ASensibleEntity::HealMultiplier() const
{
    return m_healMultiplier + GetStatsModifAmount(Stat::HealMultiplier, 1.0f);
}

float ASensibleEntity::DamageTakenMultiplier() const
{
    return m_damageTakenMultiplier + GetStatsModifAmount(Stat::DamageTakenMultiplier, 1.0f);
}

std::int32_t ASensibleEntity::CurrentShield() const
{
    std::int32_t total = 0;
    for (const auto& shield : m_allShields)
        total = CombatMath::SaturatingAdd(total, shield->currentShield);
    return total;
}

float ASensibleEntity::HpRatio() const
{
    if (m_hp <= 0)
        return 0.0f;
    return static_cast<float>(m_currentHp) / static_cast<float>(m_hp);
}

float ASensibleEntity::HpAndShieldRatio() const
{
    if (m_hp <= 0)
        return 0.0f;
    return (static_cast<float>(m_currentHp) + static_cast<float>(CurrentShield())) / static_cast<float>(m_hp);
}

bool ASensibleEntity::healthComparer(const ASensibleEntity& a, const ASensibleEntity& b)
{
    return a.m_currentHp > b.m_currentHp;
}

bool ASensibleEntity::reverseHealthComparer(const ASensibleEntity& a, const ASensibleEntity& b)
{
    return a.m_currentHp < b.m_currentHp;
}

// Each ratio is quantised to 1/10000 on its own, then the steps are compared: flooring the
// difference instead would rank a pair differently depending on its order.
bool ASensibleEntity::healthRatioComparer(const ASensibleEntity& a, const ASensibleEntity& b)
{
    return RatioKey(a) > RatioKey(b);
}

bool ASensibleEntity::reverseHealthRatioComparer(const ASensibleEntity& a, const ASensibleEntity& b)
{
    return RatioKey(a) < RatioKey(b);
}

void ASensibleEntity::SetCurrentEntityState(EntityState state)
{
    if (state == m_currentEntityState)
        return;
    m_currentEntityState = state;
    if (state == EntityState::Dead)
        OnEntityDie();
}

void ASensibleEntity::OnFrame()
{
    AEntity::OnFrame();
    if (IsDead())
        return;
    const float deltaTime = GetEngine().time().deltaTime;
    UpdateCrowdControls(deltaTime);
    // Most fighters carry none of these most of the time; an empty list has nothing to update.
    if (!m_allStatsModification.empty())
        UpdateStatsModifications(deltaTime);
    if (!m_dots.empty())
        UpdateDots(deltaTime);
    if (!m_buffs.empty())
        UpdateBuffs(deltaTime);
    if (!m_marks.empty())
        UpdateMarks(deltaTime);
}

void ASensibleEntity::FreezeAnimation()
{
    if (!IsDead())
        m_presenter->SetAnimatorSpeed(0.0f);
}

void ASensibleEntity::TakeMovementEffect()
{
    FreezeAnimation();
}

void ASensibleEntity::ClearMovementEffect()
{
    UnFreezeAnimation();
}

void ASensibleEntity::UnFreezeAnimation()
{
    m_presenter->SetAnimatorSpeed(1.0f);
    m_presenter->SetAnimatorTrigger("cancel");
}

void ASensibleEntity::PlaceVisual(const std::string& visualTemplate, VisualPosition position,
                                  VisualHandle& instance)
{
    if (visualTemplate.empty())
        return;
    instance = m_presenter->PlaceVisual(visualTemplate, static_cast<AEntityPresenter::Anchor>(position));
}

} // namespace ostrel
