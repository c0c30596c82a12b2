/*
 * Turns combat content authored as JSON into a CombatContent whose assets point at each other
 * directly. Loading takes two passes over the merged JSON: the first creates an empty object per
 * id, the second fills each one through a Reader and resolves ids to pointers, so references may
 * run in either direction. Effects are polymorphic, and a table of effect classes supplies their
 * factory, fields and extra checks. Problems are collected as lines of text rather than thrown,
 * and a content object is returned even when there are some, so callers judge the result by the
 * error list. Checks spanning several assets, such as spell cycles and balancing slots, run after
 * both passes.
 */
#include "combat/CombatContent.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"

#include <algorithm>
#include <functional>
#include <set>
#include <span>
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

// The names content files give each enum, one table per enum in the enumerators' order.
template <class E>
constexpr bool kNames = false;
// Each specialization passes the enum's last listed enumerator as the template argument and one
// name per enumerator, so here Enemy stands first and Ally second. A new enumerator at the end of
// an enum needs both its name and a changed template argument. An enum without a specialization
// falls back to the plain bool above, which is no name table.
template <>
constexpr auto kNames<Side> = JsonEnumNamesTo<Side::Ally>({"Enemy", "Ally"});
template <>
constexpr auto kNames<ScalingInfo::Ratio> = JsonEnumNamesTo<ScalingInfo::Ratio::TargetCurrentHp>(
    {"None", "AbilityPower", "TargetArmor", "AttackDamage", "Hp", "CurrentHp", "TargetHp",
     "TargetCurrentHp"});
template <>
constexpr auto kNames<ScalingInfo::Condition> = JsonEnumNamesTo<ScalingInfo::Condition::HitCount>(
    {"DeadCount", "DistanceMultiplier", "MarkCount", "HitCount"});
template <>
constexpr auto kNames<ScalingInfo::Clamp> = JsonEnumNamesTo<ScalingInfo::Clamp::Ratio>({"None", "Flat",
                                                                                        "Ratio"});
template <>
constexpr auto kNames<TargetingInfo::QuickTarget> =
    JsonEnumNamesTo<TargetingInfo::QuickTarget::RecursiveDirection>({"None", "Self", "Current",
                                                                     "RecursiveDirection"});
template <>
constexpr auto kNames<TargetingInfo::Target> = JsonEnumNamesTo<TargetingInfo::Target::Dead>(
    {"Closest", "Farthest", "MoreHp", "LessHp", "Random", "All", "MoreHpRatio", "LessHpRatio", "Dead"});
template <>
constexpr auto kNames<TargetingInfo::AffectedSide> =
    JsonEnumNamesTo<TargetingInfo::AffectedSide::Vessel>({"Enemy", "Ally", "SelfExcludingAlly", "Vessel"});
template <>
constexpr auto kNames<TargetingInfo::EntityType> =
    JsonEnumNamesTo<TargetingInfo::EntityType::Heroic>({"Entity", "Living", "Heroic"});
template <>
constexpr auto kNames<AreaOfEffectInfo::DirectAffect> =
    JsonEnumNamesTo<AreaOfEffectInfo::DirectAffect::Target>({"None", "Target"});
template <>
constexpr auto kNames<AreaOfEffectInfo::Zone> =
    JsonEnumNamesTo<AreaOfEffectInfo::Zone::DirectionalArea>({"WorldSpaceArea", "DirectionalArea"});
template <>
constexpr auto kNames<AreaOfEffectInfo::WorldSpaceArea> =
    JsonEnumNamesTo<AreaOfEffectInfo::WorldSpaceArea::Rect>({"Circle", "Rect"});
template <>
constexpr auto kNames<AreaOfEffectInfo::Progression> =
    JsonEnumNamesTo<AreaOfEffectInfo::Progression::OverTime>({"Instant", "Projectile", "OverTime"});
template <>
constexpr auto kNames<AreaOfEffectInfo::Shape> = JsonEnumNamesTo<AreaOfEffectInfo::Shape::AngularForward>(
    {"Line", "Angular", "Orthogonal", "OrthogonalTargeted", "Circle", "CircleTargeted", "AngularForward"});
template <>
constexpr auto kNames<AreaOfEffectInfo::Position> = JsonEnumNamesTo<AreaOfEffectInfo::Position::SpellSpawn>(
    {"Chest", "Feet", "ProjectileSpawn", "SpellSpawn"});
template <>
constexpr auto kNames<ProjectileInfo::ProjectileType> =
    JsonEnumNamesTo<ProjectileInfo::ProjectileType::Targeted>({"Directional", "Fixed", "Targeted"});
template <>
constexpr auto kNames<ProjectileInfo::Affect> =
    JsonEnumNamesTo<ProjectileInfo::Affect::FixedNumber>({"All", "FixedNumber"});
template <>
constexpr auto kNames<ProjectileInfo::CompleteInterpolation> =
    JsonEnumNamesTo<ProjectileInfo::CompleteInterpolation::Recursion>({"Default", "Recursion"});
template <>
constexpr auto kNames<TravelingInfo::Kind> =
    JsonEnumNamesTo<TravelingInfo::Kind::SkywardTraveling>({"DirectTraveling", "SkywardTraveling"});
template <>
constexpr auto kNames<TravelingInfo::LookAtTarget> =
    JsonEnumNamesTo<TravelingInfo::LookAtTarget::Up>({"None", "Right", "Up"});
// These tags also appear in the effect class table, where each one is paired with its class.
// ReadAreaOfEffect compares the two as integers, so an entry's authored type has to agree with the
// class of the effect it links to.
template <>
constexpr auto kNames<SpellInfo::EffectInfoType> = JsonEnumNamesTo<SpellInfo::EffectInfoType::SetTarget>(
    {"Damage", "Heal", "Invocation", "Recursion", "Movement", "CrowdControl", "Buff", "StatModification",
     "Shield", "Mark", "AutoAttackSpell", "VisualEffect", "Cleanse", "SetTarget"});
template <>
constexpr auto kNames<DamageType> = JsonEnumNamesTo<DamageType::True>({"Physical", "Magical", "True"});
template <>
constexpr auto kNames<DamageInfo::Time> = JsonEnumNamesTo<DamageInfo::Time::OverTime>({"Instant",
                                                                                       "OverTime"});
template <>
constexpr auto kNames<HealInfo::Time> = JsonEnumNamesTo<HealInfo::Time::OverTime>({"Instant", "OverTime"});
template <>
constexpr auto kNames<DamageInfo::Other> =
    JsonEnumNamesTo<DamageInfo::Other::Leech>({"None", "Penetration", "Delay", "CriticalChance", "Leech"});
template <>
constexpr auto kNames<Sign> = JsonEnumNamesTo<Sign::Negative>({"Positive", "Negative"});
template <>
constexpr auto kNames<StatsModification::Type> =
    JsonEnumNamesTo<StatsModification::Type::Percentage>({"Flat", "Percentage"});
template <>
constexpr auto
    kNames<StatsModification::Stat> = JsonEnumNamesTo<StatsModification::Stat::DamageTakenMultiplier>(
        {"AbilityPower", "Armor", "ArmorPen", "AttackDamage", "AttackSpeed", "CritChance", "CritDamage",
         "DodgeChance", "EnergyGained", "LifeSteal", "MagicPen", "MagicResistance", "Range", "Speed",
         "Tenacity", "DamageTakenEnergyGain", "HealMultiplier", "Hp", "DamageTakenMultiplier"});
template <>
constexpr auto kNames<BuffType> = JsonEnumNamesTo<BuffType::Immortality>({"Stealth", "Immortality"});
template <>
constexpr auto kNames<DebuffType> = JsonEnumNamesTo<DebuffType::Overcharged>({"MindControl", "Overcharged"});
template <>
constexpr auto kNames<CrowdControl2::Type> =
    JsonEnumNamesTo<CrowdControl2::Type::Stasis>({"Root", "Stun", "Silence", "Disarm", "Stasis"});
template <>
constexpr auto kNames<MarkInfo::Type> = JsonEnumNamesTo<MarkInfo::Type::Both>({"Count", "Duration", "Both"});
template <>
constexpr auto kNames<PassiveInfo::Event> = JsonEnumNamesTo<PassiveInfo::Event::Kill>(
    {"BattleStart", "Death", "Hit", "SelectTarget", "Attack", "GotHit", "SpellHit", "Kill"});
template <>
constexpr auto kNames<PassiveInfo::Who> =
    JsonEnumNamesTo<PassiveInfo::Who::AllyHero>({"None", "Self", "Enemy", "Ally", "EnemyHero", "AllyHero"});
template <>
constexpr auto kNames<AutoAttackSpellInfo::Type> =
    JsonEnumNamesTo<AutoAttackSpellInfo::Type::Both>({"Duration", "Count", "Both"});
template <>
constexpr auto kNames<MovementInfo::Who> = JsonEnumNamesTo<MovementInfo::Who::Affected>({"Self", "Affected"});
template <>
constexpr auto kNames<SetTargetInfo::Who> = JsonEnumNamesTo<SetTargetInfo::Who::Affected>({"Self",
                                                                                           "Affected"});
template <>
constexpr auto kNames<MovementInfo::Direction> = JsonEnumNamesTo<MovementInfo::Direction::Away>({"Toward",
                                                                                                 "Away"});
template <>
constexpr auto kNames<MovementInfo::DurationType> =
    JsonEnumNamesTo<MovementInfo::DurationType::FixedDuration>({"Speed", "FixedDuration"});
template <>
constexpr auto kNames<Movement::MovementType> =
    JsonEnumNamesTo<Movement::MovementType::Teleportation>({"Straight", "Jump", "Teleportation"});
template <>
constexpr auto kNames<SoundEffectInfo::Type> =
    JsonEnumNamesTo<SoundEffectInfo::Type::Shielding>({"DamageFlat", "Healing", "Shielding"});
template <>
constexpr auto kNames<InstantiateInfo::Rotation> =
    JsonEnumNamesTo<InstantiateInfo::Rotation::Direction>({"Local", "Direction"});
template <>
constexpr auto kNames<PassiveInfo::When> = JsonEnumNamesTo<PassiveInfo::When::Time>({"Event", "Time"});
template <>
constexpr auto kNames<PassiveInfo::Animation> =
    JsonEnumNamesTo<PassiveInfo::Animation::PassiveTrigger>({"None", "PassiveTrigger"});
template <>
constexpr auto kNames<PassiveInfo::ConditionTest> =
    JsonEnumNamesTo<PassiveInfo::ConditionTest::Distance>({"Slowed", "Distance"});
template <>
constexpr auto kNames<EntityTemplate::Kind> = JsonEnumNamesTo<EntityTemplate::Kind::ZhangInvocation>(
    {"Character", "Yola", "Monster", "RunarTrap", "SahatorInvocation", "ZhangInvocation"});

// ReadBalancing accepts a slot key only when it matches one of these strings exactly, including
// the spelling of the two Additionnal slots. The order has no effect, since the list is only
// searched for membership.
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

// One member of an effect class: its key and how the reader fills the field it names.
struct EffectField
{
    // The key is passed on to the read function, so one function serves lookup and problem path
    // alike, and the text here must equal the authored key. An authored key that no table or extra
    // reader asks for ends up reported as unknown.
    std::string_view key;
    void (*read)(CombatContent::Reader& in, std::string_view key, EffectInfo& effect);
};

// Each effect class: its authoring name and tag (SoundEffectInfo has none), how it is made, the
// table of its plain members, and what it reads or checks beyond them (lists, objects, rules).
struct EffectClass
{
    // Compared with the effect's authored class member when the object is created, so renaming it
    // here makes existing content fail with a missing effect class.
    std::string_view name;
    int tag; // -1: any tag
    // Points at the type_info of the concrete class, which lives as long as the program. It is
    // compared with the dynamic type of an effect, so the match is exact and a class derived from
    // a listed one would need its own row.
    const std::type_info* type;
    std::function<std::unique_ptr<EffectInfo>()> make;
    // A view, not a copy: the tables it refers to are namespace-scope arrays that outlive every
    // row. Empty for classes that have no plain members.
    std::span<const EffectField> fields;
    // Runs after the fields above have been filled, so it can check them against each other. Null
    // when the class needs nothing more.
    void (*more)(CombatContent::Reader& in, EffectInfo& effect);
};

// Declared ahead because the Reader looks classes up in its inline code, while the table itself
// refers to Reader's methods and can only be written after that class.
const std::vector<EffectClass>& EffectClasses();

// Null means the authored class name is unknown, which FromJson reports. A found pointer refers
// into a static table and stays valid for the life of the program.
const EffectClass* FindEffectClass(std::string_view name)
{
    for (const EffectClass& effectClass : EffectClasses())
        if (effectClass.name == name)
            return &effectClass;
    return nullptr;
}

// The transparent comparator lets a string_view be looked up without building a std::string. The
// map keeps ownership; the returned pointer stays good as long as that entry exists, because the
// asset sits behind a unique_ptr and does not move when the map grows.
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
    // The path is the prefix of every problem raised through this reader, for example spells.Fire
    // for an asset or the parent's path plus a key for a nested object. A value that is not an
    // object is reported right here, and the caller's reads still follow.
    Reader(const CombatContent& content, const Json& object, std::string path, JsonProblems& problems)
        : m_content(content), m_in(object, std::move(path), problems)
    {
        m_in.CheckObject();
    }
    // Reporting happens on destruction, so a reader must live until the last member has been asked
    // for. Nested readers report their own leftovers when their scope ends, before the enclosing
    // one does.
    ~Reader() { m_in.ReportUnknownKeys(); }
    // The destructor has a visible effect, so a copy would run the unknown-key report once more
    // for the same object.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::string Path(std::string_view key) const { return m_in.Path(key); }
    void Error(const std::string& path, std::string_view what) { m_in.Error(path, std::string(what)); }

    // The member, or nullptr when absent (it then keeps its default).
    const Json* Member(std::string_view key) { return m_in.Member(key); }

    template <typename T>
    void Value(std::string_view key, T& out)
    {
        m_in.Read(key, out);
    }

    // The name table is picked by the type of the field, so two enums with the same names, such as
    // the damage and heal Time, still go through tables of their own.
    template <typename E>
    void Enum(std::string_view key, E& out)
    {
        m_in.ReadEnum(key, out, kNames<E>);
    }

    // Reads all or nothing: the numbers go to a temporary list and are copied only when the count
    // is exactly N. With N = 3, a list of two numbers is reported as expecting 3 numbers and the
    // array keeps what it held.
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

    // The whole-number twin of Floats, for column triples. A list of the wrong length or with an
    // unsuitable element leaves the three values untouched.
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

    // Turns an authored id into a pointer to the asset. A missing key or a JSON null is accepted
    // in silence and leaves the pointer as it was, so callers that require the link test it
    // themselves afterwards. An unknown id sets the pointer to null and is reported with the
    // section's name.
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
        // The asset found may still be unfilled, because links can point to sections or ids that
        // are read later. Its address, name and identity are settled by then; code that looks at
        // its other members depends on the section order in FromJson.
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
        // The nested reader adds the key to the path and checks the value's own keys, so a
        // misspelt member inside a scaled value is reported at its full path.
        Reader fields(m_content, *value, Path(key), m_in.problems());
        fields.ReadScaling(out, targetFree);
    }

    // Serves both SpellInfo::Scaling and the simpler scaling type nested inside it. The rule is
    // linked first because the checks further down inspect the rule's flags.
    template <typename S>
    void ReadScaling(S& out, bool targetFree)
    {
        Link("scalingInfo", out.scalingInfo, m_content.m_scalingRules, "scalingRules");
        Value("balancingDocBaseValueCollumn", out.balancingDocBaseValueCollumn);
        Value("baseValue", out.baseValue);
        Value("balancingDocScalingCollumn", out.balancingDocScalingCollumn);
        Value("ratioMultiplier", out.ratioMultiplier);
        // Floats says nothing about a missing key, so presence is taken from the raw object. A
        // list that is present but malformed counts as present: it gets the problem from Floats
        // and not a second one about missing rank values.
        const bool hasRanks = m_in.object().is_object() && m_in.object().contains("rankScaling");
        Floats("rankScaling", out.rankScaling);
        if (const ScalingInfo* rule = out.scalingInfo)
        {
            // Works only because the scalingRules section is read before every section that holds
            // scaled values. Read earlier, the rule would still have its default flags and this
            // requirement could pass unnoticed.
            if (rule->isRankScaling && !hasRanks)
                Error(m_in.path(),
                      "rule \"" + rule->name + "\" scales by rank and needs 8 rankScaling values");
            // A distance condition also needs a target, yet it counts only when the rule is
            // flagged as conditionally modified. A rule that merely names DistanceMultiplier with
            // the flag off is accepted in a target-free value.
            const bool readsTarget = rule->UsesTarget() || (rule->isCondtionalyModified &&
                                                            rule->conditionalValueModifier.condition ==
                                                                ScalingInfo::Condition::DistanceMultiplier);
            if (targetFree && readsTarget)
                Error(m_in.path(),
                      "rule \"" + rule->name + "\" reads a target, but this value is evaluated without one");
        }
        // Ends the nesting: the three inner values have a type other than Scaling, so for them
        // this block is compiled out and they cannot carry inner scalings of their own.
        if constexpr (std::is_same_v<S, SpellInfo::Scaling>)
        {
            // The inner values are held to the target-free rule even when the outer one may read a
            // target. A damage valueScaling may use a target rule, but the same rule in its
            // minimumScaling is reported.
            Scaled("conditionalScaling", out.conditionalScaling, true);
            Scaled("minimumScaling", out.minimumScaling, true);
            Scaled("maximumScaling", out.maximumScaling, true);
        }
    }

    // Takes the value and its path instead of a key, so it serves both list entries, whose path
    // ends in an index, and the single recursion object of a RecursionInfo.
    void Recursion(const Json& value, const std::string& path, SpellInfo::Recursion& out)
    {
        Reader fields(m_content, value, path, m_in.problems());
        fields.Link("spellInfo", out.spellInfo, m_content.m_spells, "spells");
        fields.Value("overrideAngle", out.overrideAngle);
        fields.Value("overlapEffect", out.overlapEffect);
    }

    // Entries are appended in authored order and a faulty one keeps its place. An entry with an
    // unknown spell id therefore stays in the list with a null spellInfo, which FollowUps leaves
    // out when it looks for cycles.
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

    // Calls back once per entry with a reader of its own, whose path carries the index: the second
    // entry of effects2 is reported under effects2[1]. An absent list makes no call at all; a
    // value that is not a list is reported and skipped.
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
            // Created inside the loop so that the unknown keys of one entry are reported before
            // the next one starts.
            Reader fields(m_content, (*list)[i], Path(key) + "[" + std::to_string(i) + "]", m_in.problems());
            each(fields);
        }
    }

    // The callback does not run when the key is absent, so the target keeps its defaults and any
    // must-exist check belongs to the caller. A value of the wrong kind is reported by the nested
    // reader's constructor, and the callback still runs.
    template <typename Each>
    void Object(std::string_view key, Each each)
    {
        if (const Json* value = Member(key))
        {
            Reader fields(m_content, *value, Path(key), m_in.problems());
            each(fields);
        }
    }

    const std::string& path() const { return m_in.path(); }
    const CombatContent& content() const { return m_content; }

    // --- Assets ---------------------------------------------------------------------------------

    void ReadScalingRule(ScalingInfo& rule)
    {
        Enum("ratio", rule.ratio);
        Value("isRankScaling", rule.isRankScaling);
        Value("isCondtionalyModified", rule.isCondtionalyModified);
        // Read whether or not the rule is flagged as conditionally modified; ReadScaling consults
        // the condition only together with that flag.
        Object("conditionalValueModifier",
               [&](Reader& condition)
               {
                   condition.Enum("condition", rule.conditionalValueModifier.condition);
                   condition.Enum("side", rule.conditionalValueModifier.side);
               });
        Enum("minimum", rule.minimum);
        Enum("maximum", rule.maximum);
    }

    void ReadTargeting(TargetingInfo& targeting)
    {
        Enum("quickTarget", targeting.quickTarget);
        Enum("target", targeting.target);
        Value("targetCount", targeting.targetCount);
        Enum("affectedSide", targeting.affectedSide);
        Enum("entityType", targeting.entityType);
        // Tests the resulting value rather than the authored one, so a default left in place by a
        // missing key has to satisfy it too.
        if (targeting.targetCount < 1)
            Error(Path("targetCount"), "expected 1 or more");
    }

    void ReadArea(AreaOfEffectInfo& area)
    {
        Enum("directAffect", area.directAffect);
        Enum("zone", area.zone);
        Enum("worldSpaceArea", area.worldSpaceArea);
        Object("directionalArea",
               [&](Reader& directional)
               {
                   directional.Enum("progression", area.directionalArea.progression);
                   directional.Enum("shape", area.directionalArea.shape);
               });
        Enum("position", area.position);
        Enum("fromPosition", area.fromPosition);
    }

    void ReadTravel(TravelingInfo& travel)
    {
        Enum("kind", travel.kind);
        Value("easeCurve", travel.easeCurve);
        Value("upwardRatio", travel.upwardRatio);
        Value("downwardRatio", travel.downwardRatio);
        Value("upwardEaseCurve", travel.upwardEaseCurve);
        Value("downwardEaseCurve", travel.downwardEaseCurve);
        Enum("lookAtTarget", travel.lookAtTarget);
    }

    void ReadSpell(SpellInfo& spell)
    {
        Value("spellName", spell.spellName);
        Value("description", spell.description);
        Link("targetingInfo", spell.targetingInfo, m_content.m_targeting, "targeting");
        // Object passes over an absent key in silence, so the requirement is stated here. The
        // spell itself remains in the content with its default area of effect, and links to it
        // still resolve.
        if (!Member("aoe"))
        {
            Error(Path("aoe"), "missing");
            return;
        }
        Object("aoe", [&](Reader& aoe) { aoe.ReadAreaOfEffect(spell.aoe); });
    }

    // Fills the area of effect first and checks it last, since the rules depend on which area the
    // spell links to. Areas and travels have been read by the time spells are, so their zone,
    // progression and kind can be inspected through the links.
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
        Enum("affectedSide", aoe.affectedSide);
        List("effects2",
             [&](Reader& entry)
             {
                 // The entry is added before its link is known, so effects2 keeps the authored
                 // count and order. The reference stays valid because nothing else is appended
                 // while this entry is read.
                 SpellInfo::Effect2& effect = aoe.effects2.emplace_back();
                 entry.Link("effectInfo", effect.effectInfo, m_content.m_effects, "effects");
                 if (!effect.effectInfo)
                     entry.Error(entry.Path("effectInfo"), "missing");
                 // The authored type is optional when the class implies it. A DamageInfo entry
                 // without a type gets Damage, and one that says Heal is reported. A
                 // SoundEffectInfo gives -1, so its type is taken as authored, or left at the
                 // default when absent. An unresolved effect also gives -1, which avoids a second
                 // complaint about the type.
                 const int expected = effect.effectInfo ? ExpectedTag(*effect.effectInfo) : -1;
                 if (entry.Member("type"))
                 {
                     entry.Enum("type", effect.type);
                     if (expected >= 0 && static_cast<int>(effect.type) != expected)
                         entry.Error(entry.Path("type"), "does not match the effect's class");
                 }
                 else if (expected >= 0)
                     effect.type = static_cast<SpellInfo::EffectInfoType>(expected);
             });
        Recursions("endTravelRecursions", aoe.endTravelRecursions);

        // Projectile and over-time settings matter only to a directional area. For a world-space
        // area, or when the area link failed, they are still read but none of the rules below are
        // applied.
        if (!aoe.aoeInfo || aoe.aoeInfo->zone != AreaOfEffectInfo::Zone::DirectionalArea)
            return;
        switch (aoe.aoeInfo->directionalArea.progression)
        {
        case AreaOfEffectInfo::Progression::Projectile:
            if (!aoe.projectile.travelingInfo)
                Error(Path("projectile.travelingInfo"), "a projectile needs a travel path");
            if (aoe.projectile.projectileVisual.empty())
                Error(Path("projectile.projectileVisual"), "a projectile needs a visual");
            // The count matters only for FixedNumber: there 0 or less is reported, while a
            // projectile that affects All may leave it at whatever value it has.
            if (aoe.projectile.affect == ProjectileInfo::Affect::FixedNumber &&
                aoe.projectile.affectedCount <= 0)
                Error(Path("projectile.affectedCount"), "expected 1 or more with FixedNumber");
            // The link is tested again because the missing-travel problem above does not return,
            // and the kind could not be read through a null pointer.
            if (aoe.projectile.travelingInfo &&
                aoe.projectile.travelingInfo->kind == TravelingInfo::Kind::SkywardTraveling &&
                aoe.projectile.projectileType == ProjectileInfo::ProjectileType::Directional)
                Error(Path("projectile"), "a directional projectile cannot travel skyward");
            break;
        case AreaOfEffectInfo::Progression::OverTime:
            // Written as a negated comparison so that a NaN, for which every ordering test is
            // false, is rejected along with 0 and negative values.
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
        Enum("projectileType", projectile.projectileType);
        Link("travelingInfo", projectile.travelingInfo, m_content.m_travels, "travels");
        Value("updateCollision", projectile.updateCollision);
        Enum("affect", projectile.affect);
        Value("affectedCount", projectile.affectedCount);
        Enum("completeInterpolation", projectile.completeInterpolation);
    }

    void ReadPassive(PassiveInfo& passive)
    {
        Value("passiveName", passive.passiveName);
        Value("description", passive.description);
        Enum("when", passive.when);
        Enum("_event", passive._event);
        // The interval, the count limit and the chance of a passive are worked out without a
        // target, so a rule that reads one is reported at this value's path.
        Scaled("every", passive.every, true);
        Scaled("maxCount", passive.maxCount, true);
        Enum("who", passive.who);
        Enum("animation", passive.animation);
        Scaled("chance", passive.chance, true);
        List("conditions",
             [&](Reader& entry)
             {
                 PassiveInfo::Condition& condition = passive.conditions.emplace_back();
                 entry.Enum("test", condition.test);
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
                 entry.Enum("eventToTrigger", event.eventToTrigger);
                 entry.Enum("who", event.who);
             });
    }

    // The members every effect class has, then its own from the class's field table.
    void ReadEffect(EffectInfo& effect);

    // Reads one member the way its type is read: values, enums by their names, number arrays,
    // scaled values (evaluated without a target unless `targetFree` is false) and spells by id.
    template <typename T>
    void Field(std::string_view key, T& out, bool)
    {
        // The catch-all overload: enums go by their name tables, everything else that has no
        // overload below goes through the plain value reader. The unnamed flag matters only to
        // scaled values and is accepted here so that FieldOf can call every overload the same way.
        if constexpr (std::is_enum_v<T>)
            Enum(key, out);
        else
            Value(key, out);
    }
    template <std::size_t N>
    void Field(std::string_view key, std::array<float, N>& out, bool)
    {
        Floats(key, out);
    }
    // Being non-templates, this overload and the next win over the generic template for an exact
    // match. Without them a Scaling or a spell pointer would be sent to the plain value reader.
    void Field(std::string_view key, Scaling& out, bool targetFree) { Scaled(key, out, targetFree); }
    void Field(std::string_view key, const SpellInfo*& out, bool)
    {
        Link(key, out, m_content.m_spells, "spells");
    }

    // The rules an effect's members must keep together, and its members that are lists or objects.
    void CheckDamage(DamageInfo& damage)
    {
        // Asset identities are counted upwards from kFirstIdentity, so an authored index from that
        // number on could coincide with one. An index equal to kFirstIdentity is already refused,
        // while 0 and negative values are let through.
        if (damage.index > 0 && damage.index >= CombatContent::kFirstIdentity)
            Error(Path("index"),
                  "shared indexes stay below " + std::to_string(CombatContent::kFirstIdentity));
        if (damage.time == DamageInfo::Time::OverTime)
            RequireOverTime(damage.durationScaling, damage.frequencyScaling);
    }
    void CheckHeal(HealInfo& heal)
    {
        if (heal.time == HealInfo::Time::OverTime)
            RequireOverTime(heal.durationScaling, heal.frequencyScaling);
    }
    void ReadShieldModifications(ShieldInfo& shield)
    {
        // The value may read a target, as the shield's own value may. The modifications'
        // identities are not set here but in FromJson, once every asset has its number.
        List("statModifications",
             [&](Reader& entry)
             {
                 ShieldInfo::ShieldStatModification& modification = shield.statModifications.emplace_back();
                 entry.Enum("stat", modification.stat);
                 entry.Enum("sign", modification.sign);
                 entry.Enum("type", modification.type);
                 entry.Scaled("valueScaling", modification.valueScaling, false);
             });
    }
    void ReadMark(MarkInfo& mark)
    {
        ReadEvents(mark.eventsToTrigger);
        // The link was filled by the field table before this runs. An unknown spell id therefore
        // gives two problems, one from the link naming the id and this one stating the
        // requirement.
        if (!mark.spellToCastInfo)
            Error(Path("spellToCastInfo"), "a mark needs the spell it casts");
    }
    void CheckAutoAttack(AutoAttackSpellInfo& autoAttack)
    {
        if (!autoAttack.spellToCastInfo)
            Error(Path("spellToCastInfo"), "an auto-attack replacement needs its spell");
    }
    void ReadMovementEffect(MovementInfo& movement)
    {
        // The nested movement carries the settings the effect needs, so its absence is reported,
        // whereas Object alone would leave the defaults without a word.
        if (!Member("movement"))
            Error(Path("movement"), "missing");
        Object("movement", [&](Reader& fields) { fields.ReadMovement(movement.movement); });
    }
    void CheckInvocation(InvocationInfo& invocation)
    {
        // The template is kept as an id rather than a pointer, so it is checked by hand. Entities
        // are read after effects but already exist at this point, which is enough for a lookup. An
        // empty id is accepted as no template.
        if (!invocation.invocationTemplate.empty() &&
            !FindIn(m_content.m_entities, invocation.invocationTemplate))
            Error(Path("invocationTemplate"), "no entities \"" + invocation.invocationTemplate + "\"");
    }
    void ReadRecursionEffect(RecursionInfo& recursion)
    {
        if (const Json* value = Member("recursion"))
            Recursion(*value, Path("recursion"), recursion.recursion);
        // Covers both an absent recursion object and one whose spell did not resolve; in the
        // second case the link has already reported the unknown id.
        if (!recursion.recursion.spellInfo)
            Error(Path("recursion.spellInfo"), "a follow-up needs its spell");
    }
    void ReadInstantiateInfo(VisualEffectInfo& visual)
    {
        Object("instantiateInfo",
               [&](Reader& info)
               {
                   InstantiateInfo& instantiate = visual.instantiateInfo;
                   info.Value("templateToInstanciate", instantiate.templateToInstanciate);
                   info.Enum("rotation", instantiate.rotation);
                   info.Value("useTargetPosition", instantiate.useTargetPosition);
                   info.Value("attachToTarget", instantiate.attachToTarget);
                   info.Enum("targetPosition", instantiate.targetPosition);
                   info.Enum("fromPosition", instantiate.fromPosition);
               });
    }

    void ReadMovement(Movement& movement)
    {
        Enum("movementType", movement.movementType);
        Value("rangedDistance", movement.rangedDistance);
        Value("distance", movement.distance);
        Value("radius", movement.radius);
        Value("speedOrDuration", movement.speedOrDuration);
        Value("updateCollision", movement.updateCollision);
        Enum("affectedSide", movement.affectedSide);
        Link("movementSpell", movement.movementSpell, m_content.m_spells, "spells");
        Value("teleportationIn", movement.teleportationIn);
        Value("teleportationOut", movement.teleportationOut);
        Value("stopOnFirstHit", movement.stopOnFirstHit);
        Recursions("endTravelRecursions", movement.endTravelRecursions);
        // Applies to teleportations as well as to the other movement types, and to the default
        // when the key is missing. NaN fails the test too.
        if (!(movement.speedOrDuration > 0.0f))
            Error(Path("speedOrDuration"), "expected above 0");
    }

    // One reader covers all kinds of entity, so any member is accepted for any kind and is not
    // reported as unknown. What a particular kind requires is checked at the end, once kind and
    // all links are in.
    void ReadEntity(EntityTemplate& entity)
    {
        Enum("kind", entity.kind);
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
        Value("model", entity.model);
        Value("attackCastTime", entity.attackCastTime);
        Value("passiveAttackCastTime", entity.passiveAttackCastTime);
        // Remembers that the keys were written, not what they hold, so even an authored value
        // equal to the default counts. ReadModels uses it to refuse cast times on an entity that
        // has a model. Both keys were already visited by the two reads above, so the short-circuit
        // leaves neither one to be reported as unknown.
        entity.authorsCastTimes = Member("attackCastTime") || Member("passiveAttackCastTime");
        Value("spellCastTime", entity.spellCastTime);
        Value("energyGrowth", entity.energyGrowth);
        Value("damageTakenEnergyGainMultiplier", entity.damageTakenEnergyGainMultiplier);
        Value("backLineJump", entity.backLineJump);
        Link("overrideTargetingInfo", entity.overrideTargetingInfo, m_content.m_targeting, "targeting");
        Value("timeBetweenRetargeting", entity.timeBetweenRetargeting);
        Value("passiveLinkVisual", entity.passiveLinkVisual);
        Link("trapSpellInfo", entity.trapSpellInfo, m_content.m_spells, "spells");
        Value("launchDuration", entity.launchDuration);
        Scaled("hpRatio", entity.hpRatio, true);
        Value("armorRatio", entity.armorRatio);
        Value("magicalResistanceRatio", entity.magicalResistanceRatio);
        Value("attackSpeed", entity.attackSpeed);
        Value("range", entity.range);
        Value("moveSpeed", entity.moveSpeed);
        Scaled("attackRatioRef", entity.attackRatioRef, true);
        Scaled("apRatioSource", entity.apRatioSource, true);
        Value("maxDuration", entity.maxDuration);

        using Kind = EntityTemplate::Kind;
        // Looking into the active spell for its targeting relies on the spells section having been
        // read before the entities. In an earlier pass the pointer would be set but the spell
        // still empty, and every hero would be reported.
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
        // Zero is allowed. The three values share one problem at the entity's own path, so the
        // message does not tell which of them is negative.
        if (entity.attackCastTime < 0.0f || entity.passiveAttackCastTime < 0.0f ||
            entity.spellCastTime < 0.0f)
            Error(m_in.path(), "cast times are not below 0");
    }

private:
    static int ExpectedTag(const EffectInfo& effect)
    {
        // Compares the dynamic type behind the reference, so it works even for an effect whose
        // members are unfilled. A class without a row gives the same -1 as a row that allows any
        // tag.
        for (const EffectClass& effectClass : EffectClasses())
            if (*effectClass.type == typeid(effect))
                return effectClass.tag;
        return -1;
    }

    // Over-time effects tick by their frequency: it must have a rule, so it cannot be 0.
    void RequireOverTime(const Scaling& duration, const Scaling& frequency)
    {
        // The two rules are tested separately, so an effect lacking both gets two problems. Both
        // scalings must already be filled, which holds because the checks calling this run after
        // the field table.
        if (!frequency.scalingInfo)
            Error(Path("frequencyScaling"), "an over-time effect needs a frequency rule");
        if (!duration.scalingInfo)
            Error(Path("durationScaling"), "an over-time effect needs a duration rule");
    }

    // Used for looking up links and handed on to nested readers. The asset being filled arrives
    // separately as a mutable reference, and the content must outlive the reader.
    const CombatContent& m_content;
    JsonReader<Json> m_in;
};

namespace
{

using Reader = CombatContent::Reader;

// Has no body and is used only inside decltype, where it recovers the class from a pointer to
// member. The result is wrapped in type_identity so that the class itself never has to be returned
// by value. For an inherited member this is the base class that declares it, which the cast in
// FieldOf handles just as well.
template <class Owner, class T>
std::type_identity<Owner> OwnerOf(T Owner::*);

// Fills the member `M` of an effect of M's own class.
template <auto M, bool TargetFree = true>
void FieldOf(Reader& in, std::string_view key, EffectInfo& effect)
{
    using Owner = typename decltype(OwnerOf(M))::type;
    // The cast is unchecked, so a field table must be paired with its own class in EffectClasses.
    // ReadEffect picks the row by exact dynamic type, which keeps the cast valid as long as the
    // rows are right.
    in.Field(key, static_cast<Owner&>(effect).*M, TargetFree);
}

// A scaled value that is evaluated against the effect's target.
template <auto M>
constexpr auto kWithTarget = FieldOf<M, false>;

// Wraps a Reader method taking a concrete effect into the plain function signature that
// EffectClass::more stores. The method is a template argument, so no state has to be captured. As
// in FieldOf, the downcast trusts the row it is used in.
template <class Effect, void (Reader::*More)(Effect&)>
void MoreOf(Reader& in, EffectInfo& effect)
{
    (in.*More)(static_cast<Effect&>(effect));
}

// The amount and the secondary value may depend on the target being hit, so they use kWithTarget.
// Duration and frequency use the default, which makes a rule that reads a target an error there.
const EffectField kDamageFields[] = {
    {"type", FieldOf<&DamageInfo::type>},
    {"time", FieldOf<&DamageInfo::time>},
    {"other", FieldOf<&DamageInfo::other>},
    {"triggerOnHit", FieldOf<&DamageInfo::triggerOnHit>},
    {"disableCrit", FieldOf<&DamageInfo::disableCrit>},
    {"disableLifeSteal", FieldOf<&DamageInfo::disableLifeSteal>},
    {"disableIndicator", FieldOf<&DamageInfo::disableIndicator>},
    {"index", FieldOf<&DamageInfo::index>},
    {"valueScaling", kWithTarget<&DamageInfo::valueScaling>},
    {"otherValueScaling", kWithTarget<&DamageInfo::otherValueScaling>},
    {"durationScaling", FieldOf<&DamageInfo::durationScaling>},
    {"frequencyScaling", FieldOf<&DamageInfo::frequencyScaling>},
    {"overTimeIdle", FieldOf<&DamageInfo::overTimeIdle>},
    {"overTimeBurst", FieldOf<&DamageInfo::overTimeBurst>},
};

const EffectField kHealFields[] = {
    {"time", FieldOf<&HealInfo::time>},
    {"valueScaling", kWithTarget<&HealInfo::valueScaling>},
    {"durationScaling", FieldOf<&HealInfo::durationScaling>},
    {"frequencyScaling", FieldOf<&HealInfo::frequencyScaling>},
    {"overTimeIdle", FieldOf<&HealInfo::overTimeIdle>},
    {"overTimeBurst", FieldOf<&HealInfo::overTimeBurst>},
};

// The list of stat modifications is missing from the table because it is not a plain member;
// ReadShieldModifications reads it afterwards.
const EffectField kShieldFields[] = {
    {"valueScaling", kWithTarget<&ShieldInfo::valueScaling>},
    {"visualSystem", FieldOf<&ShieldInfo::visualSystem>},
    {"position", FieldOf<&ShieldInfo::position>},
};

// The modification itself may scale with the target, but its maximum and its duration may not.
const EffectField kStatsModificationFields[] = {
    {"stat", FieldOf<&StatsModificationInfo::stat>},
    {"sign", FieldOf<&StatsModificationInfo::sign>},
    {"type", FieldOf<&StatsModificationInfo::type>},
    {"isCumulative", FieldOf<&StatsModificationInfo::isCumulative>},
    {"maximumType", FieldOf<&StatsModificationInfo::maximumType>},
    {"isStealing", FieldOf<&StatsModificationInfo::isStealing>},
    {"stealType", FieldOf<&StatsModificationInfo::stealType>},
    {"valueScaling", kWithTarget<&StatsModificationInfo::valueScaling>},
    {"maximumValueScaling", FieldOf<&StatsModificationInfo::maximumValueScaling>},
    {"durationScaling", FieldOf<&StatsModificationInfo::durationScaling>},
};

// Both the buff and the debuff type are read whatever the sign says, so authoring the one that
// does not fit the sign raises no problem.
const EffectField kBuffFields[] = {
    {"sign", FieldOf<&BuffInfo::sign>},
    {"buffType", FieldOf<&BuffInfo::buffType>},
    {"debuffType", FieldOf<&BuffInfo::debuffType>},
    {"durationScaling", FieldOf<&BuffInfo::durationScaling>},
};

const EffectField kCrowdControlFields[] = {
    {"type", FieldOf<&CrowdControlInfo::type>},
    {"durationScaling", FieldOf<&CrowdControlInfo::durationScaling>},
    {"visualSystem", FieldOf<&CrowdControlInfo::visualSystem>},
    {"position", FieldOf<&CrowdControlInfo::position>},
};

// The count limit and duration are target-free. The events that trigger the mark are a list and
// come from ReadMark, which also insists on the linked spell.
const EffectField kMarkFields[] = {
    {"type", FieldOf<&MarkInfo::type>},
    {"applyOnSource", FieldOf<&MarkInfo::applyOnSource>},
    {"consumeOnTrigger", FieldOf<&MarkInfo::consumeOnTrigger>},
    {"triggerAtEndDuration", FieldOf<&MarkInfo::triggerAtEndDuration>},
    {"maxCountScaling", FieldOf<&MarkInfo::maxCountScaling>},
    {"durationScaling", FieldOf<&MarkInfo::durationScaling>},
    {"spellToCastInfo", FieldOf<&MarkInfo::spellToCastInfo>},
    {"visualSystem", FieldOf<&MarkInfo::visualSystem>},
};

// Unlike the values of damage, heals and shields, this valueScaling is target-free, so a rule that
// reads a target is refused.
const EffectField kAutoAttackFields[] = {
    {"type", FieldOf<&AutoAttackSpellInfo::type>},
    {"valueScaling", FieldOf<&AutoAttackSpellInfo::valueScaling>},
    {"durationScaling", FieldOf<&AutoAttackSpellInfo::durationScaling>},
    {"spellToCastInfo", FieldOf<&AutoAttackSpellInfo::spellToCastInfo>},
};

const EffectField kMovementFields[] = {
    {"who", FieldOf<&MovementInfo::who>},
    {"direction", FieldOf<&MovementInfo::direction>},
    {"durationType", FieldOf<&MovementInfo::durationType>},
};

const EffectField kInvocationFields[] = {
    {"invocationTemplate", FieldOf<&InvocationInfo::invocationTemplate>},
    {"attachVessel", FieldOf<&InvocationInfo::attachVessel>},
    {"isTemporary", FieldOf<&InvocationInfo::isTemporary>},
    {"durationScaling", FieldOf<&InvocationInfo::durationScaling>},
    {"offset", FieldOf<&InvocationInfo::offset>},
};

const EffectField kSetTargetFields[] = {
    {"who", FieldOf<&SetTargetInfo::who>},
};

const EffectField kSoundFields[] = {
    {"type", FieldOf<&SoundEffectInfo::type>},
};

const EffectField kVisualFields[] = {
    {"duration", FieldOf<&VisualEffectInfo::duration>},
    {"delay", FieldOf<&VisualEffectInfo::delay>},
};

// Builds one table row for the class T. The lambda fixes the concrete type to create, so callers
// can make an effect from its row while knowing only the base class. The extra step defaults to
// null and the fields to none.
template <typename T>
EffectClass Class(std::string_view name, int tag, std::span<const EffectField> fields = {},
                  void (*more)(Reader&, EffectInfo&) = nullptr)
{
    return {name, tag, &typeid(T), [] { return std::make_unique<T>(); }, fields, more};
}

const std::vector<EffectClass>& EffectClasses()
{
    using T = SpellInfo::EffectInfoType;
    // Built on the first call and kept from then on, so pointers to its rows may be held. A new
    // effect class needs a row here before content can name it. CleanseInfo has neither fields nor
    // an extra step, so the members it accepts are the ones ReadEffect reads for all effects.
    static const std::vector<EffectClass> classes = {
        Class<DamageInfo>("DamageInfo", static_cast<int>(T::Damage), kDamageFields,
                          MoreOf<DamageInfo, &Reader::CheckDamage>),
        Class<HealInfo>("HealInfo", static_cast<int>(T::Heal), kHealFields,
                        MoreOf<HealInfo, &Reader::CheckHeal>),
        Class<InvocationInfo>("InvocationInfo", static_cast<int>(T::Invocation), kInvocationFields,
                              MoreOf<InvocationInfo, &Reader::CheckInvocation>),
        Class<RecursionInfo>("RecursionInfo", static_cast<int>(T::Recursion), {},
                             MoreOf<RecursionInfo, &Reader::ReadRecursionEffect>),
        Class<MovementInfo>("MovementInfo", static_cast<int>(T::Movement), kMovementFields,
                            MoreOf<MovementInfo, &Reader::ReadMovementEffect>),
        Class<CrowdControlInfo>("CrowdControlInfo", static_cast<int>(T::CrowdControl), kCrowdControlFields),
        Class<BuffInfo>("BuffInfo", static_cast<int>(T::Buff), kBuffFields),
        Class<StatsModificationInfo>("StatsModificationInfo", static_cast<int>(T::StatModification),
                                     kStatsModificationFields),
        Class<ShieldInfo>("ShieldInfo", static_cast<int>(T::Shield), kShieldFields,
                          MoreOf<ShieldInfo, &Reader::ReadShieldModifications>),
        Class<MarkInfo>("MarkInfo", static_cast<int>(T::Mark), kMarkFields,
                        MoreOf<MarkInfo, &Reader::ReadMark>),
        Class<AutoAttackSpellInfo>("AutoAttackSpellInfo", static_cast<int>(T::AutoAttackSpell),
                                   kAutoAttackFields, MoreOf<AutoAttackSpellInfo, &Reader::CheckAutoAttack>),
        Class<VisualEffectInfo>("VisualEffectInfo", static_cast<int>(T::VisualEffect), kVisualFields,
                                MoreOf<VisualEffectInfo, &Reader::ReadInstantiateInfo>),
        Class<CleanseInfo>("CleanseInfo", static_cast<int>(T::Cleanse)),
        Class<SetTargetInfo>("SetTargetInfo", static_cast<int>(T::SetTarget), kSetTargetFields),
        Class<SoundEffectInfo>("SoundEffectInfo", -1, kSoundFields),
    };
    return classes;
}

} // namespace

void CombatContent::Reader::ReadEffect(EffectInfo& effect)
{
    // The class was already used to create the object. Asking for it again only marks the key as
    // read; otherwise every effect would be reported for an unknown class key.
    Member("class");
    Scaled("chanceScaling", effect.chanceScaling, true);
    // Exactly one row is applied: the first whose type equals the effect's dynamic type. Effects
    // come from a row's factory in the first place, so the row found here is the one that made
    // them.
    for (const EffectClass& effectClass : EffectClasses())
    {
        if (*effectClass.type != typeid(effect))
            continue;
        for (const EffectField& field : effectClass.fields)
            field.read(*this, field.key, effect);
        // Must follow the field loop, because these steps test links and modes that the loop
        // fills. Run first, CheckDamage would see the default time and ReadMark a mark without its
        // spell.
        if (effectClass.more)
            effectClass.more(*this, effect);
        return;
    }
}

namespace
{

// Creates every asset of one section before anything is read, so that references resolve in any
// order; identities follow the sections' order and, inside one, the ids' order.
template <typename T, typename Make>
void CreateSection(const Json& root, std::string_view section,
                   std::map<std::string, std::unique_ptr<T>, std::less<>>& assets, std::int32_t& identity,
                   std::vector<std::string>& errors, Make make)
{
    // A section may be left out entirely; it then has no assets and takes no identities.
    const auto found = root.find(section);
    if (found == root.end())
        return;
    if (!found->is_object())
    {
        errors.push_back(std::string(section) + ": expected an object of ids");
        return;
    }
    // The JSON object iterates in sorted key order, so identities do not depend on how the file is
    // laid out. They do shift when content changes: an id added early in the order moves every
    // identity after it up by one, so they are not fit to be stored between content revisions.
    for (const auto& [id, value] : found->items())
    {
        std::unique_ptr<T> asset = make(value, std::string(section) + "." + id);
        // The factory has already reported why it made nothing. The id is left out of the map and
        // uses up no number, so links to it are later reported as unknown.
        if (!asset)
            continue;
        asset->name = id;
        // The counter belongs to the caller and runs on through the sections. With two scaling
        // rules, they get kFirstIdentity and the next number, and the first targeting asset gets
        // kFirstIdentity + 2.
        asset->identity = identity++;
        assets.emplace(id, std::move(asset));
    }
}

template <typename T>
std::unique_ptr<T> MakePlain(const Json&, const std::string&)
{
    // The arguments exist to fit the factory signature of CreateSection; for these sections the
    // type does not depend on the JSON.
    return std::make_unique<T>();
}

template <typename T, typename Read>
void ReadSection(const CombatContent& content, const Json& root, std::string_view section,
                 std::map<std::string, std::unique_ptr<T>, std::less<>>& assets, JsonProblems& problems,
                 Read read)
{
    // A section of the wrong kind is passed over quietly here because CreateSection has already
    // reported it.
    const auto found = root.find(section);
    if (found == root.end() || !found->is_object())
        return;
    for (const auto& [id, value] : found->items())
    {
        const auto asset = assets.find(id);
        // Skips ids whose creation failed, such as an effect with an unknown class, so they do not
        // produce further problems.
        if (asset == assets.end())
            continue;
        CombatContent::Reader reader(content, value, std::string(section) + "." + id, problems);
        read(reader, *asset->second);
    }
}

// The spells a spell can cast in turn: follow-ups, mark and auto-attack spells, movement spells.
std::vector<const SpellInfo*> FollowUps(const SpellInfo& spell)
{
    // Gathers direct follow-ups alone; ReportCycles does the walking. The same spell may appear
    // more than once when several effects lead to it.
    std::vector<const SpellInfo*> spells;
    auto addRecursions = [&](const std::vector<SpellInfo::Recursion>& recursions)
    {
        for (const auto& recursion : recursions)
            spells.push_back(recursion.spellInfo);
    };
    addRecursions(spell.aoe.endTravelRecursions);
    for (const auto& entry : spell.aoe.effects2)
    {
        // The effect's class decides where its spell link sits, and an effect matches at most one
        // branch. Effects of the other classes add nothing. A movement can contribute several
        // spells: the one cast by the movement and those at the end of its travel.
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
    // Optional links that were not authored and links that failed to resolve are null. They are
    // removed in one go so that the caller can dereference every result.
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
        // Must stay first, with the value 0: the map creates missing entries with a zero value,
        // and this is how a spell not yet met counts as unseen.
        Unseen,
        // The spell is on the current trail, so reaching it again closes a loop.
        Open,
        // Everything below the spell has been walked, so meeting it again from another parent is
        // no loop and costs no second walk.
        Done,
    };
    std::map<const SpellInfo*, Visit> visits;
    std::vector<const SpellInfo*> trail;
    // A depth-first walk. It is held in a std::function so that the lambda can call itself through
    // the captured name.
    std::function<void(const SpellInfo&)> visit = [&](const SpellInfo& spell)
    {
        visits[&spell] = Visit::Open;
        trail.push_back(&spell);
        for (const SpellInfo* next : FollowUps(spell))
        {
            const Visit state = visits[next];
            if (state == Visit::Open)
            {
                // The trail is cut at the repeated spell so that the lead-in does not show. If A
                // casts B, B casts C and C casts B, the trail is A, B, C and the problem reads:
                // spells.B: casts itself again (B -> C -> B).
                std::string loop;
                for (auto step = std::find(trail.begin(), trail.end(), next); step != trail.end(); ++step)
                    loop += (*step)->name + " -> ";
                // The loop is reported but not broken: the links stay in the content, so code that
                // follows them has to respect the error list.
                errors.push_back("spells." + next->name + ": casts itself again (" + loop + next->name + ")");
            }
            else if (state == Visit::Unseen)
                visit(*next);
        }
        trail.pop_back();
        visits[&spell] = Visit::Done;
    };
    // Starting from every spell still unseen covers groups that no other spell leads to, including
    // loops that have no entry from outside.
    for (const auto& [id, spell] : spells)
        if (visits[spell.get()] == Visit::Unseen)
            visit(*spell);
}

} // namespace

// Reads one file holding all sections. An unreadable file gives an empty content rather than null.
// Models are not part of this; ReadModels loads them separately.
std::unique_ptr<CombatContent> CombatContent::Load(const std::filesystem::path& file,
                                                   std::vector<std::string>& errors)
{
    const std::string where = file.filename().string();
    JsonProblems problems;
    const auto json = JsonText::ReadFile(file, where, problems);
    if (!json)
    {
        problems.AppendLinesTo(errors);
        return std::make_unique<CombatContent>();
    }
    // A list of its own lets the file name be put before the problems of this file alone; lines
    // the caller already had in the list stay as they were.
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
        // The row is added before its slots are checked, so a hero with a malformed entry is still
        // present, with no slots.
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
            // Each slot gets at most one problem, the first that applies, and is stored only when
            // none does. The id may name a spell, a passive or an effect regardless of the slot's
            // name, and it is kept as text, not as a link. The lookups need all assets to exist,
            // hence the call near the end of FromJson.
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

// Returns a content object in every case, filled as far as the input allows. Errors are appended
// in the order of the stages: unknown sections, creation, reading, spell cycles, balancing.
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
    // An unknown section is reported and otherwise ignored, so a misspelt name also shows up as
    // unresolved links to the assets it was meant to hold.
    for (const auto& [key, value] : root.items())
        if (std::find(sections.begin(), sections.end(), key) == sections.end())
            errors.push_back(key + ": unknown section");

    // One counter for all sections makes identities unique across the whole content, not just
    // within a section. The order of the calls below is therefore part of the numbering. Shield
    // modifications continue from where the assets stop.
    std::int32_t identity = kFirstIdentity;
    CreateSection(root, "scalingRules", content->m_scalingRules, identity, errors, MakePlain<ScalingInfo>);
    CreateSection(root, "targeting", content->m_targeting, identity, errors, MakePlain<TargetingInfo>);
    CreateSection(root, "areas", content->m_areas, identity, errors, MakePlain<AreaOfEffectInfo>);
    CreateSection(root, "travels", content->m_travels, identity, errors, MakePlain<TravelingInfo>);
    // Effects need a factory of their own because the concrete type has to be known when the
    // object is created. The class is read here from the raw JSON, before any Reader exists for
    // the effect.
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
    JsonProblems problems;
    ReadSection(links, root, "scalingRules", content->m_scalingRules, problems,
                [](Reader& in, ScalingInfo& rule) { in.ReadScalingRule(rule); });
    ReadSection(links, root, "targeting", content->m_targeting, problems,
                [](Reader& in, TargetingInfo& targeting) { in.ReadTargeting(targeting); });
    // Areas and travels must be filled before the spells, whose checks look at an area's zone and
    // progression and at a travel's kind.
    ReadSection(links, root, "areas", content->m_areas, problems,
                [](Reader& in, AreaOfEffectInfo& area) { in.ReadArea(area); });
    ReadSection(links, root, "travels", content->m_travels, problems,
                [](Reader& in, TravelingInfo& travel) { in.ReadTravel(travel); });
    // Effects may come before spells although marks, recursions and movements link to them: only
    // the address of the spell is stored, and nothing in these readers looks inside it.
    ReadSection(links, root, "effects", content->m_effects, problems,
                [](Reader& in, EffectInfo& effect) { in.ReadEffect(effect); });
    // Has to precede the entities, since a hero is checked for an active spell that has its
    // targeting.
    ReadSection(links, root, "spells", content->m_spells, problems,
                [](Reader& in, SpellInfo& spell) { in.ReadSpell(spell); });
    ReadSection(links, root, "passives", content->m_passives, problems,
                [](Reader& in, PassiveInfo& passive) { in.ReadPassive(passive); });
    ReadSection(links, root, "entities", content->m_entities, problems,
                [](Reader& in, EntityTemplate& entity) { in.ReadEntity(entity); });

    problems.AppendLinesTo(errors);

    // A shield's modifications are recognised by identities of their own, issued after all assets.
    for (auto& [id, effect] : content->m_effects)
        if (auto* shield = dynamic_cast<ShieldInfo*>(effect.get()))
            for (auto& modification : shield->statModifications)
                modification.identity = identity++;

    // Needs both effects and spells filled, because the chain from one spell to the next runs
    // through the effects it lists.
    ReportCycles(content->m_spells, errors);
    if (const auto balancing = root.find("balancing"); balancing != root.end())
        content->ReadBalancing(*balancing, errors);
    return content;
}

// Like the other lookups below, gives null for an unknown id. The content owns the asset, so the
// pointer must not be used after the content is gone.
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

// Returned as the base class; code that needs the concrete kind of effect has to test for it, as
// FollowUps does with dynamic_cast.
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

const CharacterModelRecord* CombatContent::FindModel(const EntityTemplate& entity) const
{
    // Without an authored model the entity's own name is used, which is its id in the content
    // file. An entity Kops with no model member thus picks up the model record Kops. Until
    // ReadModels has run there are no records and the result is null.
    return m_models.Find(entity.model.empty() ? std::string_view(entity.name)
                                              : std::string_view(entity.model));
}

void CombatContent::ReadModels(const std::filesystem::path& contentFolder, std::vector<std::string>& errors)
{
    JsonProblems problems;
    // Replaces any records loaded before. The entities must already be in place, as the loop below
    // checks each of them against the new records.
    m_models = CharacterModelRecords::Load(contentFolder, problems);
    problems.AppendLinesTo(errors);
    for (const auto& [id, entity] : m_entities)
    {
        const CharacterModelRecord* model = FindModel(*entity);
        // Only a model that was named and not found is an error. An entity that names none and has
        // no record under its own name is simply without a model.
        if (!entity->model.empty() && !model)
            errors.push_back(std::string(CharacterModelRecords::kPath) + ": no model " + entity->model +
                             " for the entity " + id);
        // Applies to a model found by the entity's own name too, so adding a record for an
        // existing entity can turn its authored cast times into an error.
        if (model && entity->authorsCastTimes)
            errors.push_back("entities." + id + ": the cast times of a fighter with a model are its model's");
    }
}

std::unique_ptr<CombatContent> CombatContent::LoadFolder(const std::filesystem::path& folder,
                                                         std::vector<std::string>& errors)
{
    std::vector<std::filesystem::path> files;
    // Receives the failure of opening the folder, which would otherwise be thrown. The iterator is
    // then already at its end, so the loop finds no files and the problem is reported below.
    std::error_code listing;
    // Looks at the folder itself and not at its subfolders, so the models file in staging is not
    // merged as content. The extension is compared as written, and a file ending in .JSON is
    // passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, listing))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (listing)
        errors.push_back(folder.string() + ": cannot be listed");
    // The order in which a directory is listed is unspecified. Sorting makes it predictable which
    // file wins when two define the same id, and in which order problems appear.
    std::sort(files.begin(), files.end());
    nlohmann::json merged = nlohmann::json::object();
    for (const auto& file : files)
    {
        JsonProblems problems;
        const auto content = JsonText::ReadFile(file, file.string(), problems);
        problems.AppendLinesTo(errors);
        // A file that cannot be used does not stop the others; its assets are missing and links to
        // them are reported later.
        if (!content)
            continue;
        if (!content->is_object())
        {
            errors.push_back(file.string() + ": not a JSON object");
            continue;
        }
        for (const auto& [section, assets] : content->items())
        {
            if (!assets.is_object())
            {
                errors.push_back(file.string() + ": " + section + ": expected an object");
                continue;
            }
            // Indexing creates a null member the first time a section is met, and it becomes an
            // object at once. A section that is present but empty thus stays an object, which
            // CreateSection accepts.
            nlohmann::json& target = merged[section];
            if (target.is_null())
                target = nlohmann::json::object();
            for (const auto& [id, asset] : assets.items())
            {
                // The first definition is kept. If a.json and b.json both define spells.Fire, the
                // one in a.json is used and the problem names b.json. The same holds for a hero's
                // balancing entry, since balancing is merged like any other section.
                if (target.contains(id))
                    errors.push_back(file.string() + ": " + section + "." + id +
                                     ": defined in another file too");
                else
                    target[id] = asset;
            }
        }
    }
    // Links are resolved after merging, so assets may refer to ones in other files. The merged
    // object no longer knows its sources, and problems from here on name the section and id but no
    // file.
    return FromJson(merged, errors);
}

} // namespace ostrel
