#include "combat/CombatContent.h"

#include "engine/json/JsonValue.h"
#include "progression/ContentJson.h"

#include <algorithm>
#include <functional>
#include <set>
#include <type_traits>
#include <typeinfo>

namespace ostrel
{

namespace
{

using Json = nlohmann::json;
using Names = std::vector<std::string_view>;
using Scaling = SpellInfo::Scaling;
using EntityTemplate = CombatContent::EntityTemplate;

const Names kSide = {"Enemy", "Ally"};
const Names kRatio = {"None", "AbilityPower", "TargetArmor", "AttackDamage",
                      "Hp",   "CurrentHp",    "TargetHp",    "TargetCurrentHp"};
const Names kCondition = {"DeadCount", "DistanceMultiplier", "MarkCount", "HitCount"};
const Names kClamp = {"None", "Flat", "Ratio"};
const Names kQuickTarget = {"None", "Self", "Current", "RecursiveDirection"};
const Names kTarget = {"Closest", "Farthest",    "MoreHp",      "LessHp", "Random",
                       "All",     "MoreHpRatio", "LessHpRatio", "Dead"};
const Names kAffectedSide = {"Enemy", "Ally", "SelfExcludingAlly", "Vessel"};
const Names kEntityType = {"Entity", "Living", "Heroic"};
const Names kDirectAffect = {"None", "Target"};
const Names kZone = {"WorldSpaceArea", "DirectionalArea"};
const Names kWorldArea = {"Circle", "Rect"};
const Names kProgression = {"Instant", "Projectile", "OverTime"};
const Names kShape = {"Line",   "Angular",        "Orthogonal",    "OrthogonalTargeted",
                      "Circle", "CircleTargeted", "AngularForward"};
const Names kPosition = {"Chest", "Feet", "ProjectileSpawn", "SpellSpawn"};
const Names kProjectileType = {"Directional", "Fixed", "Targeted"};
const Names kAffect = {"All", "FixedNumber"};
const Names kCompleteInterpolation = {"Default", "Recursion"};
const Names kTravelKind = {"DirectTraveling", "SkywardTraveling"};
const Names kLookAt = {"None", "Right", "Up"};
const Names kEffectType = {"Damage",          "Heal",         "Invocation",       "Recursion", "Movement",
                           "CrowdControl",    "Buff",         "StatModification", "Shield",    "Mark",
                           "AutoAttackSpell", "VisualEffect", "Cleanse",          "SetTarget"};
const Names kDamageType = {"Physical", "Magical", "True"};
const Names kTime = {"Instant", "OverTime"};
const Names kOther = {"None", "Penetration", "Delay", "CriticalChance", "Leech"};
const Names kSign = {"Positive", "Negative"};
const Names kModType = {"Flat", "Percentage"};
const Names kStat = {"AbilityPower",
                     "Armor",
                     "ArmorPen",
                     "AttackDamage",
                     "AttackSpeed",
                     "CritChance",
                     "CritDamage",
                     "DodgeChance",
                     "EnergyGained",
                     "LifeSteal",
                     "MagicPen",
                     "MagicResistance",
                     "Range",
                     "Speed",
                     "Tenacity",
                     "DamageTakenEnergyGain",
                     "HealMultiplier",
                     "Hp",
                     "DamageTakenMultiplier"};
const Names kBuffType = {"Stealth", "Immortality"};
const Names kDebuffType = {"MindControl", "Overcharged"};
const Names kCrowdControl = {"Root", "Stun", "Silence", "Disarm", "Stasis"};
const Names kMarkType = {"Count", "Duration", "Both"};
const Names kEvent = {"BattleStart", "Death", "Hit", "SelectTarget", "Attack", "GotHit", "SpellHit", "Kill"};
const Names kWho = {"None", "Self", "Enemy", "Ally", "EnemyHero", "AllyHero"};
const Names kAutoAttackType = {"Duration", "Count", "Both"};
const Names kMovementWho = {"Self", "Affected"};
const Names kDirection = {"Toward", "Away"};
const Names kDurationType = {"Speed", "FixedDuration"};
const Names kMovementType = {"Straight", "Jump", "Teleportation"};
const Names kSoundType = {"DamageFlat", "Healing", "Shielding"};
const Names kRotation = {"Local", "Direction"};
const Names kWhen = {"Event", "Time"};
const Names kAnimation = {"None", "PassiveTrigger"};
const Names kConditionTest = {"Slowed", "Distance"};
const Names kEntityKind = {"Character",         "Yola",           "Monster", "RunarTrap",
                           "SahatorInvocation", "ZhangInvocation"};
const Names kBalancingSlots = {"activeSpell",
                               "passive",
                               "passiveSpell",
                               "passiveRecursion",
                               "autoAttack",
                               "activeSpellRecursion",
                               "activeSpellRecursion2",
                               "passiveSpellAutoAttack",
                               "activeSpellAdditionnal",
                               "passiveAdditionnal"};

// The authoring tag that goes with each effect class; SoundEffectInfo has none.
struct EffectClass
{
    std::string_view name;
    int tag; // -1: any tag
    const std::type_info* type;
    std::function<std::unique_ptr<EffectInfo>()> make;
};

template <typename T>
EffectClass Class(std::string_view name, int tag)
{
    return {name, tag, &typeid(T), [] { return std::make_unique<T>(); }};
}

const std::vector<EffectClass>& EffectClasses()
{
    using T = SpellInfo::EffectInfoType;
    static const std::vector<EffectClass> classes = {
        Class<DamageInfo>("DamageInfo", static_cast<int>(T::Damage)),
        Class<HealInfo>("HealInfo", static_cast<int>(T::Heal)),
        Class<InvocationInfo>("InvocationInfo", static_cast<int>(T::Invocation)),
        Class<RecursionInfo>("RecursionInfo", static_cast<int>(T::Recursion)),
        Class<MovementInfo>("MovementInfo", static_cast<int>(T::Movement)),
        Class<CrowdControlInfo>("CrowdControlInfo", static_cast<int>(T::CrowdControl)),
        Class<BuffInfo>("BuffInfo", static_cast<int>(T::Buff)),
        Class<StatsModificationInfo>("StatsModificationInfo", static_cast<int>(T::StatModification)),
        Class<ShieldInfo>("ShieldInfo", static_cast<int>(T::Shield)),
        Class<MarkInfo>("MarkInfo", static_cast<int>(T::Mark)),
        Class<AutoAttackSpellInfo>("AutoAttackSpellInfo", static_cast<int>(T::AutoAttackSpell)),
        Class<VisualEffectInfo>("VisualEffectInfo", static_cast<int>(T::VisualEffect)),
        Class<CleanseInfo>("CleanseInfo", static_cast<int>(T::Cleanse)),
        Class<SetTargetInfo>("SetTargetInfo", static_cast<int>(T::SetTarget)),
        Class<SoundEffectInfo>("SoundEffectInfo", -1),
    };
    return classes;
}

const EffectClass* FindEffectClass(std::string_view name)
{
    for (const EffectClass& effectClass : EffectClasses())
        if (effectClass.name == name)
            return &effectClass;
    return nullptr;
}

template <typename T>
const T* FindIn(const std::map<std::string, std::unique_ptr<T>, std::less<>>& assets, std::string_view id)
{
    const auto found = assets.find(id);
    return found == assets.end() ? nullptr : found->second.get();
}

} // namespace

// Reads one JSON object member by member; every member read is remembered so that the ones left
// over are reported as unknown keys when the reader is done.
class CombatContent::Reader
{
public:
    Reader(const CombatContent& content, const Json& object, std::string path,
           std::vector<std::string>& errors)
        : m_content(content), m_object(object), m_path(std::move(path)), m_errors(errors)
    {
        if (!m_object.is_object())
            Error(m_path, "expected an object");
    }
    ~Reader()
    {
        if (!m_object.is_object())
            return;
        for (const auto& [key, value] : m_object.items())
            if (std::find(m_known.begin(), m_known.end(), key) == m_known.end())
                Error(Path(key), "unknown key");
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::string Path(std::string_view key) const { return m_path + "." + std::string(key); }
    void Error(const std::string& path, std::string_view what)
    {
        m_errors.push_back(path + ": " + std::string(what));
    }

    // The member, or nullptr when absent (it then keeps its default).
    const Json* Member(std::string_view key)
    {
        m_known.emplace_back(key);
        if (!m_object.is_object())
            return nullptr;
        const auto found = m_object.find(key);
        return found == m_object.end() ? nullptr : &*found;
    }

    template <typename T>
    void Value(std::string_view key, T& out)
    {
        if (const Json* value = Member(key); value && !JsonValue::Get(*value, out))
            Error(Path(key), Expected<T>());
    }

    template <typename E>
    void Enum(std::string_view key, E& out, const Names& names)
    {
        if (const Json* value = Member(key))
            if (const auto index = ContentJson::ReadName(*value, names, Path(key), m_errors))
                out = static_cast<E>(*index);
    }

    template <std::size_t N>
    void Floats(std::string_view key, std::array<float, N>& out)
    {
        const Json* value = Member(key);
        if (!value)
            return;
        std::vector<float> numbers;
        if (!JsonValue::Get(*value, numbers) || numbers.size() != N)
        {
            Error(Path(key), "expected " + std::to_string(N) + " numbers");
            return;
        }
        std::copy(numbers.begin(), numbers.end(), out.begin());
    }

    void Ints3(std::string_view key, std::array<std::int32_t, 3>& out)
    {
        const Json* value = Member(key);
        if (!value)
            return;
        std::vector<std::int32_t> numbers;
        if (!JsonValue::Get(*value, numbers) || numbers.size() != 3)
        {
            Error(Path(key), "expected 3 whole numbers");
            return;
        }
        std::copy(numbers.begin(), numbers.end(), out.begin());
    }

    template <typename T>
    void Link(std::string_view key, const T*& out, const Assets<T>& assets, std::string_view section)
    {
        const Json* value = Member(key);
        if (!value || value->is_null())
            return;
        std::string id;
        if (!JsonValue::Get(*value, id))
        {
            Error(Path(key), "expected the id of one of " + std::string(section));
            return;
        }
        out = FindIn(assets, id);
        if (!out)
            Error(Path(key), "no " + std::string(section) + " \"" + id + "\"");
    }

    // A scaled value. `targetFree` values are evaluated without a target and may not read one.
    template <typename S>
    void Scaled(std::string_view key, S& out, bool targetFree)
    {
        const Json* value = Member(key);
        if (!value)
            return;
        Reader fields(m_content, *value, Path(key), m_errors);
        fields.ReadScaling(out, targetFree);
    }

    template <typename S>
    void ReadScaling(S& out, bool targetFree)
    {
        Link("scalingInfo", out.scalingInfo, m_content.m_scalingRules, "scalingRules");
        Value("balancingDocBaseValueCollumn", out.balancingDocBaseValueCollumn);
        Value("baseValue", out.baseValue);
        Value("balancingDocScalingCollumn", out.balancingDocScalingCollumn);
        Value("ratioMultiplier", out.ratioMultiplier);
        const bool hasRanks = m_object.is_object() && m_object.contains("rankScaling");
        Floats("rankScaling", out.rankScaling);
        if (const ScalingInfo* rule = out.scalingInfo)
        {
            if (rule->isRankScaling && !hasRanks)
                Error(m_path, "rule \"" + rule->name + "\" scales by rank and needs 8 rankScaling values");
            const bool readsTarget = rule->UsesTarget() || (rule->isCondtionalyModified &&
                                                            rule->conditionalValueModifier.condition ==
                                                                ScalingInfo::Condition::DistanceMultiplier);
            if (targetFree && readsTarget)
                Error(m_path,
                      "rule \"" + rule->name + "\" reads a target, but this value is evaluated without one");
        }
        if constexpr (std::is_same_v<S, SpellInfo::Scaling>)
        {
            Scaled("conditionalScaling", out.conditionalScaling, true);
            Scaled("minimumScaling", out.minimumScaling, true);
            Scaled("maximumScaling", out.maximumScaling, true);
        }
    }

    void Recursion(const Json& value, const std::string& path, SpellInfo::Recursion& out)
    {
        Reader fields(m_content, value, path, m_errors);
        fields.Link("spellInfo", out.spellInfo, m_content.m_spells, "spells");
        fields.Value("overrideAngle", out.overrideAngle);
        fields.Value("overlapEffect", out.overlapEffect);
    }

    void Recursions(std::string_view key, std::vector<SpellInfo::Recursion>& out)
    {
        const Json* list = Member(key);
        if (!list)
            return;
        if (!list->is_array())
        {
            Error(Path(key), "expected a list");
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i)
            Recursion((*list)[i], Path(key) + "[" + std::to_string(i) + "]", out.emplace_back());
    }

    template <typename Each>
    void List(std::string_view key, Each each)
    {
        const Json* list = Member(key);
        if (!list)
            return;
        if (!list->is_array())
        {
            Error(Path(key), "expected a list");
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            Reader fields(m_content, (*list)[i], Path(key) + "[" + std::to_string(i) + "]", m_errors);
            each(fields);
        }
    }

    template <typename Each>
    void Object(std::string_view key, Each each)
    {
        if (const Json* value = Member(key))
        {
            Reader fields(m_content, *value, Path(key), m_errors);
            each(fields);
        }
    }

    const std::string& path() const { return m_path; }
    const CombatContent& content() const { return m_content; }

    // --- Assets ---------------------------------------------------------------------------------

    void ReadScalingRule(ScalingInfo& rule)
    {
        Enum("ratio", rule.ratio, kRatio);
        Value("isRankScaling", rule.isRankScaling);
        Value("isCondtionalyModified", rule.isCondtionalyModified);
        Object("conditionalValueModifier",
               [&](Reader& condition)
               {
                   condition.Enum("condition", rule.conditionalValueModifier.condition, kCondition);
                   condition.Enum("side", rule.conditionalValueModifier.side, kSide);
               });
        Enum("minimum", rule.minimum, kClamp);
        Enum("maximum", rule.maximum, kClamp);
    }

    void ReadTargeting(TargetingInfo& targeting)
    {
        Enum("quickTarget", targeting.quickTarget, kQuickTarget);
        Enum("target", targeting.target, kTarget);
        Value("targetCount", targeting.targetCount);
        Enum("affectedSide", targeting.affectedSide, kAffectedSide);
        Enum("entityType", targeting.entityType, kEntityType);
        if (targeting.targetCount < 1)
            Error(Path("targetCount"), "expected 1 or more");
    }

    void ReadArea(AreaOfEffectInfo& area)
    {
        Enum("directAffect", area.directAffect, kDirectAffect);
        Enum("zone", area.zone, kZone);
        Enum("worldSpaceArea", area.worldSpaceArea, kWorldArea);
        Object("directionalArea",
               [&](Reader& directional)
               {
                   directional.Enum("progression", area.directionalArea.progression, kProgression);
                   directional.Enum("shape", area.directionalArea.shape, kShape);
               });
        Enum("position", area.position, kPosition);
        Enum("fromPosition", area.fromPosition, kPosition);
    }

    void ReadTravel(TravelingInfo& travel)
    {
        Enum("kind", travel.kind, kTravelKind);
        Value("easeCurve", travel.easeCurve);
        Value("upwardRatio", travel.upwardRatio);
        Value("downwardRatio", travel.downwardRatio);
        Value("upwardEaseCurve", travel.upwardEaseCurve);
        Value("downwardEaseCurve", travel.downwardEaseCurve);
        Enum("lookAtTarget", travel.lookAtTarget, kLookAt);
    }

    void ReadSpell(SpellInfo& spell)
    {
        Value("spellName", spell.spellName);
        Value("description", spell.description);
        Link("targetingInfo", spell.targetingInfo, m_content.m_targeting, "targeting");
        if (!Member("aoe"))
        {
            Error(Path("aoe"), "missing");
            return;
        }
        Object("aoe", [&](Reader& aoe) { aoe.ReadAreaOfEffect(spell.aoe); });
    }

    void ReadAreaOfEffect(SpellInfo::AreaOfEffect& aoe)
    {
        Value("isActive", aoe.isActive);
        Value("isDodgeable", aoe.isDodgeable);
        Link("aoeInfo", aoe.aoeInfo, m_content.m_areas, "areas");
        if (!aoe.aoeInfo)
            Error(Path("aoeInfo"), "every spell needs an area");
        Object("projectile", [&](Reader& projectile) { projectile.ReadProjectile(aoe.projectile); });
        Object("overTimeAoe",
               [&](Reader& overTime)
               {
                   overTime.Value("aoeVisual", aoe.overTimeAoe.aoeVisual);
                   overTime.Value("targetAttached", aoe.overTimeAoe.targetAttached);
                   overTime.Value("frequency", aoe.overTimeAoe.frequency);
                   overTime.Scaled("duration", aoe.overTimeAoe.duration, true);
               });
        Ints3("areaBalancingCollumns", aoe.areaBalancingCollumns);
        Floats("areaParameters", aoe.areaParameters);
        Value("delay", aoe.delay);
        Enum("affectedSide", aoe.affectedSide, kSide);
        List("effects2",
             [&](Reader& entry)
             {
                 SpellInfo::Effect2& effect = aoe.effects2.emplace_back();
                 entry.Link("effectInfo", effect.effectInfo, m_content.m_effects, "effects");
                 if (!effect.effectInfo)
                     entry.Error(entry.Path("effectInfo"), "missing");
                 const int expected = effect.effectInfo ? ExpectedTag(*effect.effectInfo) : -1;
                 if (entry.Member("type"))
                 {
                     entry.Enum("type", effect.type, kEffectType);
                     if (expected >= 0 && static_cast<int>(effect.type) != expected)
                         entry.Error(entry.Path("type"), "does not match the effect's class");
                 }
                 else if (expected >= 0)
                     effect.type = static_cast<SpellInfo::EffectInfoType>(expected);
             });
        Recursions("endTravelRecursions", aoe.endTravelRecursions);

        if (!aoe.aoeInfo || aoe.aoeInfo->zone != AreaOfEffectInfo::Zone::DirectionalArea)
            return;
        switch (aoe.aoeInfo->directionalArea.progression)
        {
        case AreaOfEffectInfo::Progression::Projectile:
            if (!aoe.projectile.travelingInfo)
                Error(Path("projectile.travelingInfo"), "a projectile needs a travel path");
            if (aoe.projectile.projectileVisual.empty())
                Error(Path("projectile.projectileVisual"), "a projectile needs a visual");
            if (aoe.projectile.affect == ProjectileInfo::Affect::FixedNumber &&
                aoe.projectile.affectedCount <= 0)
                Error(Path("projectile.affectedCount"), "expected 1 or more with FixedNumber");
            if (aoe.projectile.travelingInfo &&
                aoe.projectile.travelingInfo->kind == TravelingInfo::Kind::SkywardTraveling &&
                aoe.projectile.projectileType == ProjectileInfo::ProjectileType::Directional)
                Error(Path("projectile"), "a directional projectile cannot travel skyward");
            break;
        case AreaOfEffectInfo::Progression::OverTime:
            if (!(aoe.overTimeAoe.frequency > 0.0f))
                Error(Path("overTimeAoe.frequency"), "expected above 0");
            if (aoe.overTimeAoe.aoeVisual.empty())
                Error(Path("overTimeAoe.aoeVisual"), "an area over time needs a visual");
            break;
        case AreaOfEffectInfo::Progression::Instant:
            break;
        }
    }

    void ReadProjectile(ProjectileInfo& projectile)
    {
        Value("projectileVisual", projectile.projectileVisual);
        Enum("projectileType", projectile.projectileType, kProjectileType);
        Link("travelingInfo", projectile.travelingInfo, m_content.m_travels, "travels");
        Value("updateCollision", projectile.updateCollision);
        Enum("affect", projectile.affect, kAffect);
        Value("affectedCount", projectile.affectedCount);
        Enum("completeInterpolation", projectile.completeInterpolation, kCompleteInterpolation);
    }

    void ReadPassive(PassiveInfo& passive)
    {
        Value("passiveName", passive.passiveName);
        Value("description", passive.description);
        Enum("when", passive.when, kWhen);
        Enum("_event", passive._event, kEvent);
        Scaled("every", passive.every, true);
        Scaled("maxCount", passive.maxCount, true);
        Enum("who", passive.who, kWho);
        Enum("animation", passive.animation, kAnimation);
        Scaled("chance", passive.chance, true);
        List("conditions",
             [&](Reader& entry)
             {
                 PassiveInfo::Condition& condition = passive.conditions.emplace_back();
                 entry.Enum("test", condition.test, kConditionTest);
                 entry.Value("value", condition.value);
             });
        Link("spellToCast", passive.spellToCast, m_content.m_spells, "spells");
    }

    void ReadEvents(std::vector<Mark::EventInfo>& events)
    {
        List("eventsToTrigger",
             [&](Reader& entry)
             {
                 Mark::EventInfo& event = events.emplace_back();
                 entry.Enum("eventToTrigger", event.eventToTrigger, kEvent);
                 entry.Enum("who", event.who, kWho);
             });
    }

    void ReadEffect(EffectInfo& effect)
    {
        Member("class");
        Scaled("chanceScaling", effect.chanceScaling, true);
        if (auto* damage = dynamic_cast<DamageInfo*>(&effect))
        {
            Enum("type", damage->type, kDamageType);
            Enum("time", damage->time, kTime);
            Enum("other", damage->other, kOther);
            Value("triggerOnHit", damage->triggerOnHit);
            Value("disableCrit", damage->disableCrit);
            Value("disableLifeSteal", damage->disableLifeSteal);
            Value("disableIndicator", damage->disableIndicator);
            Value("index", damage->index);
            Scaled("valueScaling", damage->valueScaling, false);
            Scaled("otherValueScaling", damage->otherValueScaling, false);
            Scaled("durationScaling", damage->durationScaling, true);
            Scaled("frequencyScaling", damage->frequencyScaling, true);
            Value("overTimeIdle", damage->overTimeIdle);
            Value("overTimeBurst", damage->overTimeBurst);
            if (damage->index > 0 && damage->index >= CombatContent::kFirstIdentity)
                Error(Path("index"),
                      "shared indexes stay below " + std::to_string(CombatContent::kFirstIdentity));
            if (damage->time == DamageInfo::Time::OverTime)
                RequireOverTime(damage->durationScaling, damage->frequencyScaling);
        }
        else if (auto* heal = dynamic_cast<HealInfo*>(&effect))
        {
            Enum("time", heal->time, kTime);
            Scaled("valueScaling", heal->valueScaling, false);
            Scaled("durationScaling", heal->durationScaling, true);
            Scaled("frequencyScaling", heal->frequencyScaling, true);
            Value("overTimeIdle", heal->overTimeIdle);
            Value("overTimeBurst", heal->overTimeBurst);
            if (heal->time == HealInfo::Time::OverTime)
                RequireOverTime(heal->durationScaling, heal->frequencyScaling);
        }
        else if (auto* shield = dynamic_cast<ShieldInfo*>(&effect))
        {
            Scaled("valueScaling", shield->valueScaling, false);
            List("statModifications",
                 [&](Reader& entry)
                 {
                     ShieldInfo::ShieldStatModification& modification =
                         shield->statModifications.emplace_back();
                     entry.Enum("stat", modification.stat, kStat);
                     entry.Enum("sign", modification.sign, kSign);
                     entry.Enum("type", modification.type, kModType);
                     entry.Scaled("valueScaling", modification.valueScaling, false);
                 });
            Value("visualSystem", shield->visualSystem);
            Enum("position", shield->position, kPosition);
        }
        else if (auto* modification = dynamic_cast<StatsModificationInfo*>(&effect))
        {
            Enum("stat", modification->stat, kStat);
            Enum("sign", modification->sign, kSign);
            Enum("type", modification->type, kModType);
            Value("isCumulative", modification->isCumulative);
            Enum("maximumType", modification->maximumType, kModType);
            Value("isStealing", modification->isStealing);
            Enum("stealType", modification->stealType, kModType);
            Scaled("valueScaling", modification->valueScaling, false);
            Scaled("maximumValueScaling", modification->maximumValueScaling, true);
            Scaled("durationScaling", modification->durationScaling, true);
        }
        else if (auto* buff = dynamic_cast<BuffInfo*>(&effect))
        {
            Enum("sign", buff->sign, kSign);
            Enum("buffType", buff->buffType, kBuffType);
            Enum("debuffType", buff->debuffType, kDebuffType);
            Scaled("durationScaling", buff->durationScaling, true);
        }
        else if (auto* control = dynamic_cast<CrowdControlInfo*>(&effect))
        {
            Enum("type", control->type, kCrowdControl);
            Scaled("durationScaling", control->durationScaling, true);
            Value("visualSystem", control->visualSystem);
            Enum("position", control->position, kPosition);
        }
        else if (auto* mark = dynamic_cast<MarkInfo*>(&effect))
        {
            Enum("type", mark->type, kMarkType);
            ReadEvents(mark->eventsToTrigger);
            Value("applyOnSource", mark->applyOnSource);
            Value("consumeOnTrigger", mark->consumeOnTrigger);
            Value("triggerAtEndDuration", mark->triggerAtEndDuration);
            Scaled("maxCountScaling", mark->maxCountScaling, true);
            Scaled("durationScaling", mark->durationScaling, true);
            Link("spellToCastInfo", mark->spellToCastInfo, m_content.m_spells, "spells");
            Value("visualSystem", mark->visualSystem);
            if (!mark->spellToCastInfo)
                Error(Path("spellToCastInfo"), "a mark needs the spell it casts");
        }
        else if (auto* autoAttack = dynamic_cast<AutoAttackSpellInfo*>(&effect))
        {
            Enum("type", autoAttack->type, kAutoAttackType);
            Scaled("valueScaling", autoAttack->valueScaling, true);
            Scaled("durationScaling", autoAttack->durationScaling, true);
            Link("spellToCastInfo", autoAttack->spellToCastInfo, m_content.m_spells, "spells");
            if (!autoAttack->spellToCastInfo)
                Error(Path("spellToCastInfo"), "an auto-attack replacement needs its spell");
        }
        else if (auto* movement = dynamic_cast<MovementInfo*>(&effect))
        {
            Enum("who", movement->who, kMovementWho);
            Enum("direction", movement->direction, kDirection);
            Enum("durationType", movement->durationType, kDurationType);
            if (!Member("movement"))
                Error(Path("movement"), "missing");
            Object("movement", [&](Reader& fields) { fields.ReadMovement(movement->movement); });
        }
        else if (auto* invocation = dynamic_cast<InvocationInfo*>(&effect))
        {
            Value("invocationTemplate", invocation->invocationTemplate);
            Value("attachVessel", invocation->attachVessel);
            Value("isTemporary", invocation->isTemporary);
            Scaled("durationScaling", invocation->durationScaling, true);
            Floats("offset", invocation->offset);
            if (!invocation->invocationTemplate.empty() &&
                !FindIn(m_content.m_entities, invocation->invocationTemplate))
                Error(Path("invocationTemplate"), "no entities \"" + invocation->invocationTemplate + "\"");
        }
        else if (auto* recursion = dynamic_cast<RecursionInfo*>(&effect))
        {
            if (const Json* value = Member("recursion"))
                Recursion(*value, Path("recursion"), recursion->recursion);
            if (!recursion->recursion.spellInfo)
                Error(Path("recursion.spellInfo"), "a follow-up needs its spell");
        }
        else if (auto* target = dynamic_cast<SetTargetInfo*>(&effect))
            Enum("who", target->who, kMovementWho);
        else if (auto* sound = dynamic_cast<SoundEffectInfo*>(&effect))
            Enum("type", sound->type, kSoundType);
        else if (auto* visual = dynamic_cast<VisualEffectInfo*>(&effect))
        {
            Value("duration", visual->duration);
            Value("delay", visual->delay);
            Object("instantiateInfo",
                   [&](Reader& info)
                   {
                       info.Value("templateToInstanciate", visual->instantiateInfo.templateToInstanciate);
                       info.Enum("rotation", visual->instantiateInfo.rotation, kRotation);
                       info.Value("useTargetPosition", visual->instantiateInfo.useTargetPosition);
                       info.Value("attachToTarget", visual->instantiateInfo.attachToTarget);
                       info.Enum("targetPosition", visual->instantiateInfo.targetPosition, kPosition);
                       info.Enum("fromPosition", visual->instantiateInfo.fromPosition, kPosition);
                   });
        }
    }

    void ReadMovement(Movement& movement)
    {
        Enum("movementType", movement.movementType, kMovementType);
        Value("rangedDistance", movement.rangedDistance);
        Value("distance", movement.distance);
        Value("radius", movement.radius);
        Value("speedOrDuration", movement.speedOrDuration);
        Value("updateCollision", movement.updateCollision);
        Enum("affectedSide", movement.affectedSide, kSide);
        Link("movementSpell", movement.movementSpell, m_content.m_spells, "spells");
        Value("teleportationIn", movement.teleportationIn);
        Value("teleportationOut", movement.teleportationOut);
        Value("stopOnFirstHit", movement.stopOnFirstHit);
        Recursions("endTravelRecursions", movement.endTravelRecursions);
        if (!(movement.speedOrDuration > 0.0f))
            Error(Path("speedOrDuration"), "expected above 0");
    }

    void ReadEntity(EntityTemplate& entity)
    {
        Enum("kind", entity.kind, kEntityKind);
        Floats("pivotOffset", entity.pivotOffset);
        Floats("projectileSpawnOffset", entity.projectileSpawnOffset);
        Floats("spellSpawnOffset", entity.spellSpawnOffset);
        Floats("feetOffset", entity.feetOffset);
        Floats("baseModelScale", entity.baseModelScale);
        Value("hp", entity.hp);
        Value("hpGrowth", entity.hpGrowth);
        Value("armor", entity.armor);
        Value("armorGrowth", entity.armorGrowth);
        Value("magicalResistance", entity.magicalResistance);
        Value("magicalResistanceGrowth", entity.magicalResistanceGrowth);
        Value("dodgeChance", entity.dodgeChance);
        Value("tenacity", entity.tenacity);
        Value("attackDamage", entity.attackDamage);
        Value("attackDamageGrowth", entity.attackDamageGrowth);
        Value("abilityPower", entity.abilityPower);
        Value("abilityPowerGrowth", entity.abilityPowerGrowth);
        Value("damageTakenParticle", entity.damageTakenParticle);
        Link("activeSpell", entity.activeSpell, m_content.m_spells, "spells");
        Link("passive", entity.passive, m_content.m_passives, "passives");
        Link("autoAttack", entity.autoAttack, m_content.m_spells, "spells");
        Value("attackCastTime", entity.attackCastTime);
        Value("passiveAttackCastTime", entity.passiveAttackCastTime);
        Value("spellCastTime", entity.spellCastTime);
        Value("energyGrowth", entity.energyGrowth);
        Value("damageTakenEnergyGainMultiplier", entity.damageTakenEnergyGainMultiplier);
        Value("backLineJump", entity.backLineJump);
        Link("overrideTargetingInfo", entity.overrideTargetingInfo, m_content.m_targeting, "targeting");
        Value("timeBetweenRetargeting", entity.timeBetweenRetargeting);
        Link("trapSpellInfo", entity.trapSpellInfo, m_content.m_spells, "spells");
        Value("launchDuration", entity.launchDuration);
        Scaled("hpRatio", entity.hpRatio, true);
        Value("armorRatio", entity.armorRatio);
        Value("magicalResistanceRatio", entity.magicalResistanceRatio);
        Scaled("attackRatioRef", entity.attackRatioRef, true);
        Scaled("apRatioSource", entity.apRatioSource, true);
        Value("maxDuration", entity.maxDuration);

        using Kind = EntityTemplate::Kind;
        if (entity.kind == Kind::Character || entity.kind == Kind::Yola)
        {
            if (!entity.activeSpell)
                Error(Path("activeSpell"), "a hero needs an active spell");
            else if (!entity.activeSpell->targetingInfo)
                Error(Path("activeSpell"), "a hero's active spell needs its targeting");
        }
        if (entity.kind == Kind::Yola && !entity.overrideTargetingInfo)
            Error(Path("overrideTargetingInfo"), "missing");
        if (entity.kind == Kind::RunarTrap && !entity.trapSpellInfo)
            Error(Path("trapSpellInfo"), "missing");
        if (entity.attackCastTime < 0.0f || entity.passiveAttackCastTime < 0.0f ||
            entity.spellCastTime < 0.0f)
            Error(m_path, "cast times are not below 0");
    }

private:
    static int ExpectedTag(const EffectInfo& effect)
    {
        for (const EffectClass& effectClass : EffectClasses())
            if (*effectClass.type == typeid(effect))
                return effectClass.tag;
        return -1;
    }

    // Over-time effects tick by their frequency: it must have a rule, so it cannot be 0.
    void RequireOverTime(const Scaling& duration, const Scaling& frequency)
    {
        if (!frequency.scalingInfo)
            Error(Path("frequencyScaling"), "an over-time effect needs a frequency rule");
        if (!duration.scalingInfo)
            Error(Path("durationScaling"), "an over-time effect needs a duration rule");
    }

public:
private:
    template <typename T>
    static std::string Expected()
    {
        if constexpr (std::is_same_v<T, bool>)
            return "expected true or false";
        else if constexpr (std::is_integral_v<T>)
            return "expected a whole number in range";
        else if constexpr (std::is_floating_point_v<T>)
            return "expected a finite number";
        else
            return "expected a text";
    }

    const CombatContent& m_content;
    const Json& m_object;
    std::string m_path;
    std::vector<std::string>& m_errors;
    std::vector<std::string> m_known;
};

namespace
{

// Creates every asset of one section before anything is read, so that references resolve in any
// order; identities follow the sections' order and, inside one, the ids' order.
template <typename T, typename Make>
void CreateSection(const Json& root, std::string_view section,
                   std::map<std::string, std::unique_ptr<T>, std::less<>>& assets, std::int32_t& identity,
                   std::vector<std::string>& errors, Make make)
{
    const auto found = root.find(section);
    if (found == root.end())
        return;
    if (!found->is_object())
    {
        errors.push_back(std::string(section) + ": expected an object of ids");
        return;
    }
    for (const auto& [id, value] : found->items())
    {
        std::unique_ptr<T> asset = make(value, std::string(section) + "." + id);
        if (!asset)
            continue;
        asset->name = id;
        asset->identity = identity++;
        assets.emplace(id, std::move(asset));
    }
}

template <typename T>
std::unique_ptr<T> MakePlain(const Json&, const std::string&)
{
    return std::make_unique<T>();
}

template <typename T, typename Read>
void ReadSection(const CombatContent& content, const Json& root, std::string_view section,
                 std::map<std::string, std::unique_ptr<T>, std::less<>>& assets,
                 std::vector<std::string>& errors, Read read)
{
    const auto found = root.find(section);
    if (found == root.end() || !found->is_object())
        return;
    for (const auto& [id, value] : found->items())
    {
        const auto asset = assets.find(id);
        if (asset == assets.end())
            continue;
        CombatContent::Reader reader(content, value, std::string(section) + "." + id, errors);
        read(reader, *asset->second);
    }
}

// The spells a spell can cast in turn: follow-ups, mark and auto-attack spells, movement spells.
std::vector<const SpellInfo*> FollowUps(const SpellInfo& spell)
{
    std::vector<const SpellInfo*> spells;
    auto addRecursions = [&](const std::vector<SpellInfo::Recursion>& recursions)
    {
        for (const auto& recursion : recursions)
            spells.push_back(recursion.spellInfo);
    };
    addRecursions(spell.aoe.endTravelRecursions);
    for (const auto& entry : spell.aoe.effects2)
    {
        if (const auto* recursion = dynamic_cast<const RecursionInfo*>(entry.effectInfo))
            spells.push_back(recursion->recursion.spellInfo);
        else if (const auto* mark = dynamic_cast<const MarkInfo*>(entry.effectInfo))
            spells.push_back(mark->spellToCastInfo);
        else if (const auto* autoAttack = dynamic_cast<const AutoAttackSpellInfo*>(entry.effectInfo))
            spells.push_back(autoAttack->spellToCastInfo);
        else if (const auto* movement = dynamic_cast<const MovementInfo*>(entry.effectInfo))
        {
            spells.push_back(movement->movement.movementSpell);
            addRecursions(movement->movement.endTravelRecursions);
        }
    }
    std::erase(spells, nullptr);
    return spells;
}

// A spell that casts itself again, directly or through others, would cast without end in a
// fight (and make the balancing import recurse without end).
void ReportCycles(const std::map<std::string, std::unique_ptr<SpellInfo>, std::less<>>& spells,
                  std::vector<std::string>& errors)
{
    enum class Visit
    {
        Unseen,
        Open,
        Done,
    };
    std::map<const SpellInfo*, Visit> visits;
    std::vector<const SpellInfo*> trail;
    std::function<void(const SpellInfo&)> visit = [&](const SpellInfo& spell)
    {
        visits[&spell] = Visit::Open;
        trail.push_back(&spell);
        for (const SpellInfo* next : FollowUps(spell))
        {
            const Visit state = visits[next];
            if (state == Visit::Open)
            {
                std::string loop;
                for (auto step = std::find(trail.begin(), trail.end(), next); step != trail.end(); ++step)
                    loop += (*step)->name + " -> ";
                errors.push_back("spells." + next->name + ": casts itself again (" + loop + next->name + ")");
            }
            else if (state == Visit::Unseen)
                visit(*next);
        }
        trail.pop_back();
        visits[&spell] = Visit::Done;
    };
    for (const auto& [id, spell] : spells)
        if (visits[spell.get()] == Visit::Unseen)
            visit(*spell);
}

} // namespace

std::unique_ptr<CombatContent> CombatContent::Load(const std::filesystem::path& file,
                                                   std::vector<std::string>& errors)
{
    const std::string where = file.filename().string();
    const auto json = ContentJson::ReadFile(file, where, errors);
    if (!json)
        return std::make_unique<CombatContent>();
    std::vector<std::string> found;
    auto content = FromJson(*json, found);
    for (auto& error : found)
        errors.push_back(where + ": " + error);
    return content;
}

void CombatContent::ReadBalancing(const Json& balancing, std::vector<std::string>& errors)
{
    if (!balancing.is_object())
    {
        errors.push_back("balancing: expected an object of heroes");
        return;
    }
    for (const auto& [hero, slots] : balancing.items())
    {
        BalancingHero& row = m_balancing.emplace_back();
        row.name = hero;
        const std::string path = "balancing." + hero;
        if (!slots.is_object())
        {
            errors.push_back(path + ": expected an object of slots");
            continue;
        }
        for (const auto& [slot, asset] : slots.items())
        {
            std::string id;
            if (std::find(kBalancingSlots.begin(), kBalancingSlots.end(), slot) == kBalancingSlots.end())
                errors.push_back(path + "." + slot + ": unknown slot");
            else if (!JsonValue::Get(asset, id))
                errors.push_back(path + "." + slot + ": expected an asset id");
            else if (!FindSpell(id) && !FindPassive(id) && !FindEffect(id))
                errors.push_back(path + "." + slot + ": no spell, passive or effect \"" + id + "\"");
            else
                row.slots.emplace(slot, id);
        }
    }
}

std::unique_ptr<CombatContent> CombatContent::FromJson(const Json& root, std::vector<std::string>& errors)
{
    auto content = std::make_unique<CombatContent>();
    if (!root.is_object())
    {
        errors.push_back("content: expected an object");
        return content;
    }
    static const Names sections = {"scalingRules", "targeting", "areas",    "travels",  "effects",
                                   "spells",       "passives",  "entities", "balancing"};
    for (const auto& [key, value] : root.items())
        if (std::find(sections.begin(), sections.end(), key) == sections.end())
            errors.push_back(key + ": unknown section");

    std::int32_t identity = kFirstIdentity;
    CreateSection(root, "scalingRules", content->m_scalingRules, identity, errors, MakePlain<ScalingInfo>);
    CreateSection(root, "targeting", content->m_targeting, identity, errors, MakePlain<TargetingInfo>);
    CreateSection(root, "areas", content->m_areas, identity, errors, MakePlain<AreaOfEffectInfo>);
    CreateSection(root, "travels", content->m_travels, identity, errors, MakePlain<TravelingInfo>);
    CreateSection(root, "effects", content->m_effects, identity, errors,
                  [&](const Json& value, const std::string& path) -> std::unique_ptr<EffectInfo>
                  {
                      std::string className;
                      const auto member = value.is_object() ? value.find("class") : value.end();
                      if (member == value.end() || !JsonValue::Get(*member, className))
                      {
                          errors.push_back(path + ".class: missing");
                          return nullptr;
                      }
                      const EffectClass* effectClass = FindEffectClass(className);
                      if (!effectClass)
                      {
                          errors.push_back(path + ".class: no effect class \"" + className + "\"");
                          return nullptr;
                      }
                      return effectClass->make();
                  });
    CreateSection(root, "spells", content->m_spells, identity, errors, MakePlain<SpellInfo>);
    CreateSection(root, "passives", content->m_passives, identity, errors, MakePlain<PassiveInfo>);
    CreateSection(root, "entities", content->m_entities, identity, errors, MakePlain<EntityTemplate>);

    // The scaling rules go first: the other readers check scaled values against their rule.
    const CombatContent& links = *content;
    ReadSection(links, root, "scalingRules", content->m_scalingRules, errors,
                [](Reader& in, ScalingInfo& rule) { in.ReadScalingRule(rule); });
    ReadSection(links, root, "targeting", content->m_targeting, errors,
                [](Reader& in, TargetingInfo& targeting) { in.ReadTargeting(targeting); });
    ReadSection(links, root, "areas", content->m_areas, errors,
                [](Reader& in, AreaOfEffectInfo& area) { in.ReadArea(area); });
    ReadSection(links, root, "travels", content->m_travels, errors,
                [](Reader& in, TravelingInfo& travel) { in.ReadTravel(travel); });
    ReadSection(links, root, "effects", content->m_effects, errors,
                [](Reader& in, EffectInfo& effect) { in.ReadEffect(effect); });
    ReadSection(links, root, "spells", content->m_spells, errors,
                [](Reader& in, SpellInfo& spell) { in.ReadSpell(spell); });
    ReadSection(links, root, "passives", content->m_passives, errors,
                [](Reader& in, PassiveInfo& passive) { in.ReadPassive(passive); });
    ReadSection(links, root, "entities", content->m_entities, errors,
                [](Reader& in, EntityTemplate& entity) { in.ReadEntity(entity); });

    // A shield's modifications are recognised by identities of their own, issued after all assets.
    for (auto& [id, effect] : content->m_effects)
        if (auto* shield = dynamic_cast<ShieldInfo*>(effect.get()))
            for (auto& modification : shield->statModifications)
                modification.identity = identity++;

    ReportCycles(content->m_spells, errors);
    if (const auto balancing = root.find("balancing"); balancing != root.end())
        content->ReadBalancing(*balancing, errors);
    return content;
}

const ScalingInfo* CombatContent::FindScalingRule(std::string_view id) const
{
    return FindIn(m_scalingRules, id);
}

const TargetingInfo* CombatContent::FindTargeting(std::string_view id) const
{
    return FindIn(m_targeting, id);
}

const AreaOfEffectInfo* CombatContent::FindArea(std::string_view id) const
{
    return FindIn(m_areas, id);
}

const TravelingInfo* CombatContent::FindTravel(std::string_view id) const
{
    return FindIn(m_travels, id);
}

const EffectInfo* CombatContent::FindEffect(std::string_view id) const
{
    return FindIn(m_effects, id);
}

const SpellInfo* CombatContent::FindSpell(std::string_view id) const
{
    return FindIn(m_spells, id);
}

const PassiveInfo* CombatContent::FindPassive(std::string_view id) const
{
    return FindIn(m_passives, id);
}

const CombatContent::EntityTemplate* CombatContent::FindEntity(std::string_view id) const
{
    return FindIn(m_entities, id);
}

} // namespace ostrel
