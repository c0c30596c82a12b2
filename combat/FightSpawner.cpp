#include "combat/FightSpawner.h"

#include "combat/CombatMath.h"

#include "combat/CharacterEntity.h"
#include "combat/MonsterEntity.h"
#include "combat/SummonEntities.h"
#include "combat/YolaEntity.h"
#include "engine/core/Engine.h"

namespace ostrel
{

namespace
{

Vec3 ToVec(const std::array<float, 3>& offset)
{
    return {offset[0], offset[1], offset[2]};
}

Ref<Object> MakeAnchor(Engine& engine, Object& owner, const char* name, const std::array<float, 3>& offset)
{
    Object* anchor = engine.CreateObject(name, &owner);
    anchor->transform().localPosition = ToVec(offset);
    return Ref<Object>(anchor);
}

} // namespace

ALivingEntity::CharacterModelTiming
FightSpawner::TimingOf(const CombatContent::EntityTemplate& authored) const
{
    ALivingEntity::CharacterModelTiming timing;
    const CharacterModelRecord* model = m_content.FindModel(authored);
    if (!model)
    {
        timing.attackCastTime = authored.attackCastTime;
        timing.passiveAttackCastTime = authored.passiveAttackCastTime;
        return timing;
    }
    timing.attackCastTime = model->attackCastTime;
    timing.passiveAttackCastTime = model->passiveAttackCastTime;
    timing.attackAnimationMultiplier = model->attackAnimationMultiplier;
    timing.autoAttackClipLength = model->autoAttackClipLength;
    timing.passiveAutoAttackClipLength = model->passiveAutoAttackClipLength;
    return timing;
}

AFightSpawner::Kind FightSpawner::KindOf(std::string_view id) const
{
    const CombatContent::EntityTemplate* entity = m_content.FindEntity(id);
    if (!entity)
        return Kind::None;
    switch (entity->kind)
    {
    case CombatContent::EntityTemplate::Kind::Character:
    case CombatContent::EntityTemplate::Kind::Yola:
        return Kind::Hero;
    case CombatContent::EntityTemplate::Kind::Monster:
        return Kind::Monster;
    default:
        return Kind::None;
    }
}

ASensibleEntity* FightSpawner::Spawn(std::string_view id, Object& parent, Vec3 feetPosition,
                                     ACombatManager& manager)
{
    const Kind kind = KindOf(id);
    if (kind == Kind::None)
        return nullptr;
    const CombatContent::EntityTemplate& authored = *m_content.FindEntity(id);
    Engine& engine = manager.GetEngine();
    Object* object = engine.CreateObject(std::string(id), &parent);
    // The model's feet stand on the spot: the entity's root sits the feet offset below it.
    const Vec3 feet = ToVec(authored.feetOffset);
    object->transform().SetPosition(
        {feetPosition.x - feet.x, feetPosition.y - feet.y, feetPosition.z - feet.z});
    ALivingEntity* entity = nullptr;
    if (kind == Kind::Hero)
    {
        AHeroicEntity* hero = nullptr;
        if (authored.kind == CombatContent::EntityTemplate::Kind::Yola)
        {
            auto* yola = object->AddComponent<YolaEntity>(manager.fight(), manager);
            yola->m_overrideTargetingInfo = authored.overrideTargetingInfo;
            yola->m_timeBetweenRetargeting = authored.timeBetweenRetargeting;
            yola->m_passiveLinkVisual = authored.passiveLinkVisual;
            hero = yola;
        }
        else
            hero = object->AddComponent<CharacterEntity>(manager.fight(), manager);
        hero->m_spellInfo = authored.activeSpell;
        hero->m_passiveInfo = authored.passive;
        hero->m_spellCastTime = authored.spellCastTime;
        hero->m_energyGrowth = CombatMath::FloorToInt(authored.energyGrowth);
        hero->m_damageTakenEnergyGainMultiplier = authored.damageTakenEnergyGainMultiplier;
        entity = hero;
    }
    else
        entity = object->AddComponent<MonsterEntity>(manager.fight(), manager);
    entity->modelTransform = MakeAnchor(engine, *object, "model", authored.feetOffset);
    entity->pivotTransform = MakeAnchor(engine, *object, "pivot", authored.pivotOffset);
    entity->m_projectileSpawn =
        MakeAnchor(engine, *object, "projectileSpawn", authored.projectileSpawnOffset);
    entity->m_spellSpawn = MakeAnchor(engine, *object, "spellSpawn", authored.spellSpawnOffset);
    entity->m_autoAttackInfo = authored.autoAttack;
    entity->backLineJump = authored.backLineJump;
    entity->m_characterModelTiming = TimingOf(authored);
    entity->m_damageTakenPS = authored.damageTakenParticle;
    entity->m_baseModelScale = ToVec(authored.baseModelScale);
    entity->SetPresenter(m_presentation->Dress(*entity, id));
    return entity;
}

Object* FightSpawner::SpawnFocusModel(const AHeroicEntity& hero, Object& parent)
{
    return m_presentation->PlaceFocusModel(hero, parent);
}

void FightSpawner::SetAnchors(AEntity& entity, const CombatContent::EntityTemplate& authored)
{
    Engine& engine = entity.GetEngine();
    Object& object = entity.GetObject();
    entity.modelTransform = MakeAnchor(engine, object, "model", authored.feetOffset);
    entity.pivotTransform = MakeAnchor(engine, object, "pivot", authored.pivotOffset);
    entity.m_projectileSpawn = MakeAnchor(engine, object, "projectileSpawn", authored.projectileSpawnOffset);
    entity.m_spellSpawn = MakeAnchor(engine, object, "spellSpawn", authored.spellSpawnOffset);
    if (Object* model = entity.modelTransform.Get())
        model->transform().localScale = ToVec(authored.baseModelScale);
}

void FightSpawner::DressSummon(ASensibleEntity& summon, const CombatContent::EntityTemplate& authored)
{
    const std::string_view model = authored.model.empty() ? std::string_view(authored.name) : authored.model;
    summon.SetPresenter(m_presentation->Dress(summon, model));
    // A summon's anchor already carries its base scale, so its model stands at scale 1 under it.
    if (Object* root = summon.m_characterModel.Get())
        root->transform().localScale = Vec3::One();
}

AEntity* FightSpawner::SpawnSummon(std::string_view templateName, Object& parent, Vec3 position,
                                   ACombatManager& manager)
{
    const CombatContent::EntityTemplate* authored = m_content.FindEntity(templateName);
    using Kind = CombatContent::EntityTemplate::Kind;
    if (!authored || (authored->kind != Kind::RunarTrap && authored->kind != Kind::SahatorInvocation &&
                      authored->kind != Kind::ZhangInvocation))
        return nullptr;
    Object* object = manager.GetEngine().CreateObject(std::string(templateName), &parent);
    object->transform().SetPosition(position);
    AEntity* summon = nullptr;
    switch (authored->kind)
    {
    case Kind::RunarTrap:
    {
        auto* trap = object->AddComponent<RunarTrap>();
        trap->m_trapSpellInfo = authored->trapSpellInfo;
        trap->m_launchDuration = authored->launchDuration;
        summon = trap;
        break;
    }
    case Kind::SahatorInvocation:
    {
        auto* totem = object->AddComponent<SahatorInvocation>(manager.fight(), manager);
        totem->m_hpRatio = authored->hpRatio;
        totem->m_armorRatio = authored->armorRatio;
        totem->m_magicalResistanceRatio = authored->magicalResistanceRatio;
        totem->m_baseModelScale = ToVec(authored->baseModelScale);
        totem->id = std::string(templateName);
        summon = totem;
        break;
    }
    default:
    {
        auto* double_ = object->AddComponent<ZhangInvocation>(manager.fight(), manager);
        double_->m_attackRatioRef = authored->attackRatioRef;
        double_->m_apRatioSource = authored->apRatioSource;
        double_->m_autoAttackInfo = authored->autoAttack;
        double_->m_hp = authored->hp;
        double_->m_armor = authored->armor;
        double_->m_magicalResistance = authored->magicalResistance;
        double_->m_baseModelScale = ToVec(authored->baseModelScale);
        double_->m_characterModelTiming = TimingOf(*authored);
        double_->m_attackSpeed = authored->attackSpeed;
        double_->m_range = authored->range;
        double_->m_mouvementSpeed = authored->moveSpeed;
        double_->id = std::string(templateName);
        summon = double_;
        break;
    }
    }
    SetAnchors(*summon, *authored);
    if (auto* sensible = dynamic_cast<ASensibleEntity*>(summon))
        DressSummon(*sensible, *authored);
    return summon;
}

} // namespace ostrel
