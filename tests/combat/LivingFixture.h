// A small fight for the living and heroic entity tests: an engine on the manual clock, one fight
// context with the real spell executor, a combat manager that records areas, moves and summons,
// and builders for the authored spell data the tests need.
#pragma once

#include "CombatFixture.h"
#include "combat/ACombatManager.h"
#include "combat/AHeroicEntity.h"
#include "combat/ALivingEntity.h"
#include "combat/SpellExecutor.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::testing
{

class RecordingCombatManager final : public ACombatManager
{
public:
    using ACombatManager::ACombatManager;

    struct Move
    {
        ALivingEntity* mover;
        Vec3 end;
        float duration;
    };
    struct Invocation
    {
        ASensibleEntity* reference;
        Vec3 position;
        float duration;
    };

    void ReceiveMoveEffect(ALivingEntity& mover, ALivingEntity&, const Movement&, Vec3 end, float duration,
                           const SpellInfo::AreaOfEffect&, AEntity*) override
    {
        moves.push_back({&mover, end, duration});
    }
    void EntityInvocation(const InvocationInfo&, ALivingEntity&, ASensibleEntity* reference, Vec3 position,
                          float duration) override
    {
        invocations.push_back({reference, position, duration});
    }
    void PlayWorldParticle(const std::string& particleTemplate, Vec3 position) override
    {
        particles.emplace_back(particleTemplate, position);
    }

    std::vector<Move> moves;
    std::vector<Invocation> invocations;
    std::vector<std::pair<std::string, Vec3>> particles;
};

class LivingFixture : public ::testing::Test
{
protected:
    LivingFixture()
    {
        fight.spellExecutor = &executor;
        manager = engine.CreateObject("combat manager")->AddComponent<RecordingCombatManager>(fight);
        manager->combatState = ACombatManager::CombatState::Fighting;
    }

    template <typename T = ALivingEntity>
    T& Make(const std::string& name, CombatSide side, float x, std::int32_t hp = 1000)
    {
        Object* object = engine.CreateObject(name);
        object->transform().SetPosition(Vec3(x, 0.0f, 0.0f));
        T* entity = object->AddComponent<T>(fight, *manager);
        entity->SetEntitySide(side);
        entity->m_hp = hp;
        entity->m_currentHp = hp;
        entity->m_attackDamage = 10;
        entity->m_range = 1.5f;
        entity->m_mouvementSpeed = 2.0f;
        entity->m_attackSpeed = 1.0f;
        manager->SideList(side).emplace_back(entity);
        return *entity;
    }

    AHeroicEntity& MakeHero(const std::string& name, CombatSide side, float x, std::int32_t hp = 1000)
    {
        AHeroicEntity& hero = Make<AHeroicEntity>(name, side, x, hp);
        hero.m_passiveInfo = &noPassive;
        return hero;
    }

    // A scaled value: a fixed number, or base + ratio percent of a stat.
    SpellInfo::Scaling Value(float base, ScalingInfo::Ratio ratio = ScalingInfo::Ratio::None,
                             float ratioPercent = 0.0f)
    {
        ScalingInfo& rule = rules.emplace_back();
        rule.name = "rule";
        rule.ratio = ratio;
        SpellInfo::Scaling scaling;
        scaling.scalingInfo = &rule;
        scaling.baseValue = base;
        scaling.ratioMultiplier = ratioPercent;
        return scaling;
    }
    SpellInfo::SimpleScaling Simple(float base)
    {
        ScalingInfo& rule = rules.emplace_back();
        SpellInfo::SimpleScaling scaling;
        scaling.scalingInfo = &rule;
        scaling.baseValue = base;
        return scaling;
    }

    const TargetingInfo* Targeting(TargetingInfo::QuickTarget quick,
                                   TargetingInfo::AffectedSide side = TargetingInfo::AffectedSide::Enemy,
                                   std::int32_t count = 1)
    {
        TargetingInfo& info = targetings.emplace_back();
        info.quickTarget = quick;
        info.affectedSide = side;
        info.targetCount = count;
        return &info;
    }

    // A spell hitting its targets directly with `effects`, in that order.
    SpellInfo& DirectSpell(const TargetingInfo* targeting, std::vector<const EffectInfo*> effects,
                           bool dodgeable = false)
    {
        SpellInfo& spell = spells.emplace_back();
        spell.name = "spell " + std::to_string(spells.size());
        spell.identity = static_cast<std::int32_t>(spells.size()) + 5000;
        spell.targetingInfo = targeting;
        spell.aoe.aoeInfo = &directArea;
        spell.aoe.isDodgeable = dodgeable;
        for (const EffectInfo* effect : effects)
            spell.aoe.effects2.push_back({SpellInfo::EffectInfoType::Damage, effect});
        return spell;
    }

    template <typename T>
    T& Effect()
    {
        auto effect = std::make_unique<T>();
        effect->identity = static_cast<std::int32_t>(effects.size()) + 1000;
        T& raw = *effect;
        effects.push_back(std::move(effect));
        return raw;
    }

    DamageInfo& DamageEffect(float amount, DamageType type = DamageType::True)
    {
        DamageInfo& damage = Effect<DamageInfo>();
        damage.type = type;
        damage.disableCrit = true;
        damage.disableLifeSteal = true;
        damage.valueScaling = Value(amount);
        return damage;
    }

    void RunSeconds(float seconds) { engine.RunFrames(static_cast<std::uint64_t>(seconds * 60.0f + 0.5f)); }

    FightContext fight{7};
    SpellExecutor executor;
    PassiveInfo noPassive;
    AreaOfEffectInfo directArea = []
    {
        AreaOfEffectInfo area;
        area.directAffect = AreaOfEffectInfo::DirectAffect::Target;
        return area;
    }();
    std::deque<ScalingInfo> rules;
    std::deque<TargetingInfo> targetings;
    std::deque<SpellInfo> spells;
    std::vector<std::unique_ptr<EffectInfo>> effects;
    // Last, so that the fight objects go before the data they point at.
    Engine engine;
    RecordingCombatManager* manager = nullptr;
};

} // namespace ostrel::testing
