// The run-time records a hit leaves on an entity, their shared enumerations and the small
// calculations they carry. Owned by the entity whose list holds them, shared so a walk keeps a
// record alive while a nested cleanse removes it; `index` names the asset a record came from.
#pragma once

#include "combat/SpellInfo.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostrel
{

class ASensibleEntity;
struct CrowdControlInfo;
struct MarkInfo;
struct ShieldInfo;

// Opaque handles the presenter gives for visuals, particles and indicators; 0 is "none".
using VisualHandle = std::uint64_t;

enum class DamageType : std::int32_t
{
    Physical = 0,
    Magical = 1,
    True = 2,
};

enum class Sign : std::int32_t
{
    Positive = 0,
    Negative = 1,
};

enum class BuffType : std::int32_t
{
    Stealth = 0,
    Immortality = 1,
};

enum class DebuffType : std::int32_t
{
    MindControl = 0,
    Overcharged = 1,
};

// The anchor a visual is placed at; same values as AreaOfEffectInfo::Position.
using VisualPosition = AreaOfEffectInfo::Position;

using EntityList = std::vector<Ref<ASensibleEntity>>;

// True when a handle of `list` reads `entity`; a handle whose entity is gone reads null.
inline bool Contains(const EntityList& list, const ASensibleEntity* entity)
{
    return std::any_of(list.begin(), list.end(),
                       [entity](const Ref<ASensibleEntity>& e) { return e.Get() == entity; });
}

struct Damage
{
    Ref<ASensibleEntity> damageSource;
    std::int32_t damage = 0; // before resistances and the critical multiplier
    bool criticalHit = false;
    float criticalDamage = 1.0f;
    DamageType damageType = DamageType::Physical;
    float penetration = 0.0f; // percent
    float leech = 0.0f;       // share of the damage done that heals the source
    bool triggerOnhit = false;
    bool disableLifeSteal = false;
    bool disableIndicator = false;
    bool isActive = false; // damage of an active spell: counts as a spell hit for marks
    EntityList alreadyAffected;

    // floor(damage x (criticalDamage when critical, else 1)).
    std::int32_t CalculateRoughDamage() const;
};

struct Heal
{
    Heal() = default;
    Heal(Ref<ASensibleEntity> healSource, std::int32_t heal, bool criticalHit, float criticalValue);

    Ref<ASensibleEntity> healSource;
    std::int32_t heal = 0;
    bool criticalHit = false;
    float criticalValue = 0.0f;

    // floor(heal x (criticalValue when critical, else 1)).
    std::int32_t CalculateHeal() const;
};

// Damage or healing spread over ticks. The first tick falls on the first update; the ticks are
// spread evenly over the whole duration.
class Dot
{
public:
    enum class Type : std::int32_t
    {
        Damage = 0,
        Heal = 1,
    };

    // Damage over time: each tick resolves the whole damage divided by the tick count.
    Dot(const Damage& damage, float duration, float frequency, std::int32_t index, VisualHandle idle,
        VisualHandle burst);
    // Heal over time: the heal is divided by the tick count here (0 with no tick).
    Dot(const Heal& heal, float duration, float frequency, std::int32_t index, VisualHandle idle,
        VisualHandle burst);

    // One frame of scaled time; raises onDotTick on each tick. True once every tick was given
    // (at once for a record with no tick, after its single tick).
    bool Update(float deltaTime);
    // Back to the start: tick count 0 and the full duration left.
    void Refresh();

    Event<Dot&> onDotTick;
    Type m_type = Type::Damage;
    Damage damageInfo;
    Heal healInfo;
    float m_duration = 0.0f;
    float m_currentDuration = 0.0f;
    float m_frequency = 0.0f; // seconds between ticks
    std::int32_t tickCount = 0;
    std::int32_t m_currentTickCount = 0;
    float m_tickDuration = 0.0f;
    float m_currentTickDuration = 0.0f;
    std::int32_t index = 0;
    VisualHandle idle = 0;
    VisualHandle burst = 0;

private:
    void SetTiming(float duration, float frequency);
};

class StatsModification
{
public:
    enum class Type : std::int32_t
    {
        Flat = 0,
        Percentage = 1,
    };
    enum class Stat : std::int32_t
    {
        AbilityPower = 0,
        Armor = 1,
        ArmorPen = 2,
        AttackDamage = 3,
        AttackSpeed = 4,
        CritChance = 5,
        CritDamage = 6,
        DodgeChance = 7,
        EnergyGained = 8,
        LifeSteal = 9,
        MagicPen = 10,
        MagicResistance = 11,
        Range = 12,
        Speed = 13,
        Tenacity = 14,
        DamageTakenEnergyGain = 15,
        HealMultiplier = 16,
        Hp = 17,
        DamageTakenMultiplier = 18,
    };

    // duration in seconds, negative for permanent; maximumAmount 0 or less for no cap.
    StatsModification(Stat stat, Sign sign, Type type, float amount, float duration, float maximumAmount,
                      Type maximumType, bool cumulative, std::int32_t index);

    bool IsPermanent() const { return duration < 0.0f; }

    Event<StatsModification&> OnStatsModifEnd;
    Stat stat;
    Sign sign;
    Type type;
    float amount;
    float duration;
    float currentDuration;
    float maximumAmount;
    Type maximumType;
    std::int32_t index;
    bool cummulative;
    VisualHandle indicator = 0; // the fight display's indicator, when it shows one
};

struct Shield
{
    // The amount held is floor(amount x criticalValue) when critical; visual, position and index
    // come from the asset.
    Shield(Ref<ASensibleEntity> shieldSource, std::int32_t amount, bool criticalHit, float criticalValue,
           std::vector<std::shared_ptr<StatsModification>> statsModification, const ShieldInfo& info);

    Ref<ASensibleEntity> shieldSource;
    std::int32_t shieldValue = 0;
    std::int32_t currentShield = 0;
    bool criticalHit = false;
    float criticalValue = 0.0f;
    std::vector<std::shared_ptr<StatsModification>> statsModification;
    std::string visualSystem;        // template name
    VisualHandle visualInstance = 0; // once placed
    std::int32_t index = 0;
    VisualPosition position = VisualPosition::Chest;
};

struct Buff
{
    Buff(BuffType buffType, float duration);
    Buff(DebuffType debuffType, float duration);
    // Type and sign stay at their first values.
    explicit Buff(float duration);

    bool IsMindControl() const { return sign == Sign::Negative && debuffType == DebuffType::MindControl; }
    // Same sign and same type of that sign.
    bool SameKind(const Buff& other) const;

    BuffType buffType = BuffType::Stealth;
    DebuffType debuffType = DebuffType::MindControl;
    Sign sign = Sign::Positive;
    float duration = 0.0f;
    float m_currentDuration = 0.0f;
};

struct CrowdControl2
{
    enum class Type : std::int32_t
    {
        Root = 0,
        Stun = 1,
        Silence = 2,
        Disarm = 3,
        Stasis = 4,
    };

    CrowdControl2(float duration, const CrowdControlInfo& info);

    Type type = Type::Root;
    float duration = 0.0f;
    float currentDuration = 0.0f;
    std::string visualSystem;
    VisualHandle visualInstance = 0;
    std::int32_t index = 0;
    VisualPosition position = VisualPosition::Chest;
};

struct Mark
{
    struct EventInfo
    {
        PassiveInfo::Event eventToTrigger = PassiveInfo::Event::BattleStart;
        PassiveInfo::Who who = PassiveInfo::Who::None;
    };

    // index is the identity of the asset's spellToCastInfo, so marks casting one spell stack.
    Mark(Ref<ASensibleEntity> source, const SpellInfo* spellToCast, float duration, std::int32_t maximumCount,
         const MarkInfo& info);

    Ref<ASensibleEntity> source;
    const SpellInfo* spellToCast = nullptr;
    float duration = 0.0f; // negative: no expiry
    float currentDuration = 0.0f;
    std::int32_t currentCount = 1;
    std::int32_t maximumCount = 0;
    std::int32_t index = 0;
    std::vector<EventInfo> eventsToTrigger;
    bool applyOnSource = false;
    bool consumeOnTrigger = true;
    bool triggerAtEndDuration = false;
    std::string markVisualSystem;
    VisualHandle markVisualInstance = 0;
};

// A spell that replaces the bearer's auto attacks for a while or a number of attacks.
struct AutoAttackSpell
{
    Ref<ASensibleEntity> source;
    const SpellInfo* spellToCast = nullptr;
    float duration = 0.0f;
    float currentDuration = 0.0f;
    std::int32_t currentCount = 0;
    std::int32_t maximumCount = 0;
    std::int32_t index = 0;
};

} // namespace ostrel
