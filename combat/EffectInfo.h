// The authored effect assets of a spell, one class per kind of effect. The class decides how a
// hit applies the effect; the caster evaluates the scaled numbers and builds the run-time
// records of EffectRecords.h. Shared, read-only data owned by the content for the whole run.
#pragma once

#include "combat/EffectRecords.h"
#include "combat/SpellInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostrel
{

class EffectInfo
{
public:
    virtual ~EffectInfo() = default;

    std::string name; // content id
    std::int32_t identity = 0;
    // Percent chance that the effect applies on a hit; without a rule it always applies.
    SpellInfo::Scaling chanceScaling;
};

struct DamageInfo : EffectInfo
{
    enum class Time : std::int32_t
    {
        Instant = 0,
        OverTime = 1,
    };
    enum class Other : std::int32_t
    {
        None = 0,
        Penetration = 1,
        Delay = 2,
        CriticalChance = 3,
        Leech = 4,
    };

    DamageType type = DamageType::Physical;
    Time time = Time::Instant;
    Other other = Other::None;
    bool triggerOnHit = false;
    bool disableCrit = false;
    bool disableLifeSteal = false;
    bool disableIndicator = false;
    // Above 0 it replaces the identity as the over-time record's index, so several assets share one.
    std::int32_t index = -1;
    SpellInfo::Scaling valueScaling;
    SpellInfo::Scaling otherValueScaling;
    SpellInfo::Scaling durationScaling;  // seconds
    SpellInfo::Scaling frequencyScaling; // seconds between ticks
    std::string overTimeIdle;
    std::string overTimeBurst;

    // The index an over-time record of this asset carries.
    std::int32_t OverTimeIndex() const { return index > 0 ? index : identity; }
};

struct HealInfo : EffectInfo
{
    enum class Time : std::int32_t
    {
        Instant = 0,
        OverTime = 1,
    };

    Time time = Time::Instant;
    SpellInfo::Scaling valueScaling;
    SpellInfo::Scaling durationScaling;
    SpellInfo::Scaling frequencyScaling;
    std::string overTimeIdle;
    std::string overTimeBurst;
};

struct ShieldInfo : EffectInfo
{
    struct ShieldStatModification
    {
        std::int32_t identity = 0; // the index of the modification the shield holds
        StatsModification::Stat stat = StatsModification::Stat::AbilityPower;
        Sign sign = Sign::Positive;
        StatsModification::Type type = StatsModification::Type::Flat;
        SpellInfo::Scaling valueScaling;

        // The modification the shield holds for this entry while it lasts: permanent, no cap,
        // not cumulative, recognised by this entry's identity. `amount` is the evaluated value.
        std::shared_ptr<StatsModification> MakeModification(float amount) const
        {
            return std::make_shared<StatsModification>(stat, sign, type, amount, -1.0f, 0.0f,
                                                       StatsModification::Type::Flat, false, identity);
        }
    };

    SpellInfo::Scaling valueScaling;
    std::vector<ShieldStatModification> statModifications;
    std::string visualSystem;
    VisualPosition position = VisualPosition::Chest;
};

struct StatsModificationInfo : EffectInfo
{
    StatsModification::Stat stat = StatsModification::Stat::AbilityPower;
    Sign sign = Sign::Positive;
    StatsModification::Type type = StatsModification::Type::Flat;
    bool isCumulative = false;
    StatsModification::Type maximumType = StatsModification::Type::Flat;
    bool isStealing = false;
    StatsModification::Type stealType = StatsModification::Type::Flat;
    SpellInfo::Scaling valueScaling;
    SpellInfo::Scaling maximumValueScaling;
    SpellInfo::Scaling durationScaling;
};

struct BuffInfo : EffectInfo
{
    Sign sign = Sign::Positive;
    BuffType buffType = BuffType::Stealth;
    DebuffType debuffType = DebuffType::MindControl;
    SpellInfo::Scaling durationScaling;
};

struct CrowdControlInfo : EffectInfo
{
    CrowdControl2::Type type = CrowdControl2::Type::Root;
    SpellInfo::Scaling durationScaling;
    std::string visualSystem;
    VisualPosition position = VisualPosition::Chest;
};

struct MarkInfo : EffectInfo
{
    enum class Type : std::int32_t
    {
        Count = 0,
        Duration = 1,
        Both = 2,
    };

    Type type = Type::Count;
    std::vector<Mark::EventInfo> eventsToTrigger;
    bool applyOnSource = false;
    bool consumeOnTrigger = true;
    bool triggerAtEndDuration = false;
    SpellInfo::Scaling maxCountScaling;
    SpellInfo::Scaling durationScaling;
    const SpellInfo* spellToCastInfo = nullptr;
    std::string visualSystem;
};

struct AutoAttackSpellInfo : EffectInfo
{
    enum class Type : std::int32_t
    {
        Duration = 0,
        Count = 1,
        Both = 2,
    };

    Type type = Type::Duration;
    SpellInfo::Scaling valueScaling;    // number of attacks
    SpellInfo::Scaling durationScaling; // seconds
    const SpellInfo* spellToCastInfo = nullptr;
};

struct Movement
{
    enum class MovementType : std::int32_t
    {
        Straight = 0,
        Jump = 1,
        Teleportation = 2,
    };

    MovementType movementType = MovementType::Straight;
    bool rangedDistance = false;
    float distance = 0.0f;
    float radius = 0.0f;
    float speedOrDuration = 0.0f; // above 0
    bool updateCollision = false;
    Side affectedSide = Side::Enemy;
    const SpellInfo* movementSpell = nullptr;
    std::string teleportationIn;
    std::string teleportationOut;
    bool stopOnFirstHit = false;
    std::vector<SpellInfo::Recursion> endTravelRecursions;
};

struct MovementInfo : EffectInfo
{
    enum class Who : std::int32_t
    {
        Self = 0,
        Affected = 1,
    };
    enum class Direction : std::int32_t
    {
        Toward = 0,
        Away = 1,
    };
    enum class DurationType : std::int32_t
    {
        Speed = 0,
        FixedDuration = 1,
    };

    Who who = Who::Self;
    Direction direction = Direction::Toward;
    DurationType durationType = DurationType::Speed;
    Movement movement;
};

struct InvocationInfo : EffectInfo
{
    std::string invocationTemplate; // entity template name; empty: the effect does nothing
    bool attachVessel = false;
    bool isTemporary = false;
    SpellInfo::Scaling durationScaling;
    std::array<float, 2> offset{};
};

struct RecursionInfo : EffectInfo
{
    SpellInfo::Recursion recursion;
};

struct CleanseInfo : EffectInfo
{
};

struct SetTargetInfo : EffectInfo
{
    enum class Who : std::int32_t
    {
        Self = 0,
        Affected = 1,
    };

    Who who = Who::Self;
};

struct SoundEffectInfo : EffectInfo
{
    enum class Type : std::int32_t
    {
        DamageFlat = 0,
        Healing = 1,
        Shielding = 2,
    };

    Type type = Type::DamageFlat;
};

// Where and how a spell visual is shown (the visual itself is presentation).
struct InstantiateInfo
{
    enum class Rotation : std::int32_t
    {
        Local = 0,
        Direction = 1,
    };

    std::string templateToInstanciate;
    Rotation rotation = Rotation::Local;
    bool useTargetPosition = true;
    bool attachToTarget = true;
    VisualPosition targetPosition = VisualPosition::Chest;
    VisualPosition fromPosition = VisualPosition::Chest;
};

struct VisualEffectInfo : EffectInfo
{
    float duration = 0.0f;
    float delay = 0.0f;
    InstantiateInfo instantiateInfo;
};

} // namespace ostrel
