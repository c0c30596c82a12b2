// The authored, read-only spell data of a fight: whom a spell looks for, where and how it lands,
// what it does to each entity it reaches, and the scaled values behind every number. The content
// loader owns every asset for the whole run; fight objects hold plain pointers to them.
#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrel
{

class EffectInfo;
class ASensibleEntity;
class SpellInfo;
struct TravelingInfo;

// Which side an area or a scaled condition looks at, relative to the caster.
enum class Side : std::int32_t
{
    Enemy = 0,
    Ally = 1,
};

// The rule of a scaled value (asset).
struct ScalingInfo
{
    enum class Ratio : std::int32_t
    {
        None = 0,
        AbilityPower = 1,
        TargetArmor = 2,
        AttackDamage = 3,
        Hp = 4,
        CurrentHp = 5,
        TargetHp = 6,
        TargetCurrentHp = 7,
    };
    enum class Condition : std::int32_t
    {
        DeadCount = 0,
        DistanceMultiplier = 1,
        MarkCount = 2,
        HitCount = 3,
    };
    enum class Clamp : std::int32_t
    {
        None = 0,
        Flat = 1,
        Ratio = 2,
    };
    struct ConditionalValueModifier
    {
        Condition condition = Condition::DeadCount;
        Side side = Side::Enemy;
    };

    std::string name; // content id, for error lines
    std::int32_t identity = 0;
    Ratio ratio = Ratio::None;
    bool isRankScaling = false;
    bool isCondtionalyModified = false;
    ConditionalValueModifier conditionalValueModifier;
    Clamp minimum = Clamp::None;
    Clamp maximum = Clamp::None;

    // True for the ratios that read the target (they need one when evaluated).
    bool UsesTarget() const;
};

// Whom a spell is aimed at (asset); carried out by the combat manager's target search.
struct TargetingInfo
{
    enum class QuickTarget : std::int32_t
    {
        None = 0,
        Self = 1,
        Current = 2,
        RecursiveDirection = 3,
    };
    enum class Target : std::int32_t
    {
        Closest = 0,
        Farthest = 1,
        MoreHp = 2,
        LessHp = 3,
        Random = 4,
        All = 5,
        MoreHpRatio = 6,
        LessHpRatio = 7,
        Dead = 8,
    };
    enum class AffectedSide : std::int32_t
    {
        Enemy = 0,
        Ally = 1,
        SelfExcludingAlly = 2,
        Vessel = 3,
    };
    enum class EntityType : std::int32_t
    {
        Entity = 0,
        Living = 1,
        Heroic = 2,
    };

    std::string name;
    std::int32_t identity = 0;
    QuickTarget quickTarget = QuickTarget::None;
    Target target = Target::Closest;
    std::int32_t targetCount = 1;
    AffectedSide affectedSide = AffectedSide::Enemy;
    EntityType entityType = EntityType::Entity;
};

// Shape, zone and anchors of where a spell lands (asset).
struct AreaOfEffectInfo
{
    enum class DirectAffect : std::int32_t
    {
        None = 0,
        Target = 1,
    };
    enum class Zone : std::int32_t
    {
        WorldSpaceArea = 0,
        DirectionalArea = 1,
    };
    enum class WorldSpaceArea : std::int32_t
    {
        Circle = 0,
        Rect = 1,
    };
    enum class Progression : std::int32_t
    {
        Instant = 0,
        Projectile = 1,
        OverTime = 2,
    };
    enum class Shape : std::int32_t
    {
        Line = 0,
        Angular = 1,
        Orthogonal = 2,
        OrthogonalTargeted = 3,
        Circle = 4,
        CircleTargeted = 5,
        AngularForward = 6,
    };
    // An anchor of an entity; any other value means the world origin.
    enum class Position : std::int32_t
    {
        Chest = 0,
        Feet = 1,
        ProjectileSpawn = 2,
        SpellSpawn = 3,
    };
    struct DirectionalArea
    {
        Progression progression = Progression::Instant;
        Shape shape = Shape::Line;
    };

    std::string name;
    std::int32_t identity = 0;
    DirectAffect directAffect = DirectAffect::None;
    Zone zone = Zone::WorldSpaceArea;
    WorldSpaceArea worldSpaceArea = WorldSpaceArea::Circle;
    DirectionalArea directionalArea;
    Position position = Position::Chest;
    Position fromPosition = Position::Chest;
};

struct ProjectileInfo
{
    enum class ProjectileType : std::int32_t
    {
        Directional = 0,
        Fixed = 1,
        Targeted = 2,
    };
    enum class Affect : std::int32_t
    {
        All = 0,
        FixedNumber = 1,
    };
    enum class CompleteInterpolation : std::int32_t
    {
        Default = 0,
        Recursion = 1,
    };

    std::string projectileVisual; // visual template name, empty for none
    ProjectileType projectileType = ProjectileType::Directional;
    const TravelingInfo* travelingInfo = nullptr;
    bool updateCollision = false;
    Affect affect = Affect::All;
    std::int32_t affectedCount = 0;
    CompleteInterpolation completeInterpolation = CompleteInterpolation::Default;
};

class SpellInfo
{
public:
    enum class EffectInfoType : std::int32_t
    {
        Damage = 0,
        Heal = 1,
        Invocation = 2,
        Recursion = 3,
        Movement = 4,
        CrowdControl = 5,
        Buff = 6,
        StatModification = 7,
        Shield = 8,
        Mark = 9,
        AutoAttackSpell = 10,
        VisualEffect = 11,
        Cleanse = 12,
        SetTarget = 13,
    };

    // A scaled number without condition or clamps. Only `scalingInfo` decides whether it counts:
    // without a rule it evaluates to 0.
    struct SimpleScaling
    {
        const ScalingInfo* scalingInfo = nullptr;
        std::int32_t balancingDocBaseValueCollumn = 0; // spreadsheet column, import only
        float baseValue = 0.0f;
        float ratioMultiplier = 0.0f; // percent
        std::int32_t balancingDocScalingCollumn = 0;
        std::array<float, 8> rankScaling{}; // one per spell rank 0 to 7
    };

    struct Scaling
    {
        const ScalingInfo* scalingInfo = nullptr;
        std::int32_t balancingDocBaseValueCollumn = 0;
        float baseValue = 0.0f;
        std::int32_t balancingDocScalingCollumn = 0;
        float ratioMultiplier = 0.0f;
        std::array<float, 8> rankScaling{};
        SimpleScaling conditionalScaling;
        SimpleScaling minimumScaling;
        SimpleScaling maximumScaling;
    };

    struct Effect2
    {
        EffectInfoType type = EffectInfoType::Damage; // authoring tag; the class of effectInfo decides
        const EffectInfo* effectInfo = nullptr;
    };

    struct Recursion
    {
        const SpellInfo* spellInfo = nullptr;
        float overrideAngle = 0.0f; // degrees
        bool overlapEffect = false;
    };

    struct OverTimeAoeInfo
    {
        std::string aoeVisual;
        bool targetAttached = false;
        float frequency = 0.0f; // ticks a second, above 0 where used
        SimpleScaling duration; // seconds
    };

    struct AreaOfEffect
    {
        bool isActive = false;
        bool isDodgeable = false;
        const AreaOfEffectInfo* aoeInfo = nullptr;
        ProjectileInfo projectile;
        OverTimeAoeInfo overTimeAoe;
        std::array<std::int32_t, 3> areaBalancingCollumns{};
        std::array<float, 3> areaParameters{};
        float delay = 0.0f; // seconds between reaching a target and resolving the hit
        Side affectedSide = Side::Enemy;
        std::vector<Effect2> effects2;
        std::vector<Recursion> endTravelRecursions;
    };

    std::string name; // content id
    std::int32_t identity = 0;
    std::string spellName;
    std::string description;
    const TargetingInfo* targetingInfo = nullptr;
    AreaOfEffect aoe;
};

// What a follow-up spell inherits from the spell it follows (run time).
struct RecursionData
{
    std::array<float, 3> recursiveDirection{};
    std::array<float, 3> recursivePosition{};
    bool overlapEffect = false;
    std::vector<Ref<ASensibleEntity>> alreadyAffectedEntities;
    Ref<ASensibleEntity> except;
};

// How a projectile travels (asset): a straight eased flight or an up-and-down arc.
struct TravelingInfo
{
    enum class Kind : std::int32_t
    {
        DirectTraveling = 0,
        SkywardTraveling = 1,
    };
    enum class LookAtTarget : std::int32_t
    {
        None = 0,
        Right = 1,
        Up = 2,
    };

    std::string name;
    std::int32_t identity = 0;
    Kind kind = Kind::DirectTraveling;
    std::string easeCurve = "Linear"; // direct flight
    float upwardRatio = 1.0f;         // skyward arc
    float downwardRatio = 1.0f;
    std::string upwardEaseCurve = "Linear";
    std::string downwardEaseCurve = "Linear";
    LookAtTarget lookAtTarget = LookAtTarget::None;
};

// A hero's passive (asset): when its spell fires.
struct PassiveInfo
{
    enum class When : std::int32_t
    {
        Event = 0,
        Time = 1,
    };
    // Also the trigger events of marks.
    enum class Event : std::int32_t
    {
        BattleStart = 0,
        Death = 1,
        Hit = 2,
        SelectTarget = 3,
        Attack = 4,
        GotHit = 5,
        SpellHit = 6,
        Kill = 7,
    };
    enum class Who : std::int32_t
    {
        None = 0,
        Self = 1,
        Enemy = 2,
        Ally = 3,
        EnemyHero = 4,
        AllyHero = 5,
    };
    enum class Animation : std::int32_t
    {
        None = 0,
        PassiveTrigger = 1,
    };
    enum class ConditionTest : std::int32_t
    {
        Slowed = 0,
        Distance = 1,
    };
    struct Condition
    {
        ConditionTest test = ConditionTest::Slowed;
        float value = 0.0f;
    };

    std::string name;
    std::int32_t identity = 0;
    std::string passiveName;
    std::string description;
    When when = When::Event;
    Event _event = Event::BattleStart;
    SpellInfo::SimpleScaling every;
    SpellInfo::SimpleScaling maxCount;
    Who who = Who::None;
    Animation animation = Animation::None;
    SpellInfo::SimpleScaling chance;
    std::vector<Condition> conditions;
    const SpellInfo* spellToCast = nullptr;
};

} // namespace ostrel
