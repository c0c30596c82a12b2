// The authored combat data (scaling rules, targeting, areas, travel paths, effects, spells,
// passives, entity templates), read from JSON, cross-linked by id, checked, and given run-time
// identities. Loaded once and kept for the whole run, since fight objects point into it.
#pragma once

#include "combat/CharacterModelRecord.h"
#include "combat/EffectInfo.h"
#include "combat/SpellInfo.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class CombatContent
{
public:
    // An entity's authored template: the class that plays it, anchors, authored base stats with
    // their growth per level (debug set-up and summons), its spells and model timings.
    struct EntityTemplate
    {
        enum class Kind : std::int32_t
        {
            Character = 0,
            Yola = 1,
            Monster = 2,
            RunarTrap = 3,
            SahatorInvocation = 4,
            ZhangInvocation = 5,
        };

        std::string name;
        std::int32_t identity = 0;
        Kind kind = Kind::Character;
        std::array<float, 3> pivotOffset{};
        std::array<float, 3> projectileSpawnOffset{};
        std::array<float, 3> spellSpawnOffset{};
        std::array<float, 3> feetOffset{};
        std::array<float, 3> baseModelScale{1.0f, 1.0f, 1.0f};
        std::int32_t hp = 0;
        std::int32_t hpGrowth = 0;
        float armor = 0.0f;
        std::int32_t armorGrowth = 0;
        float magicalResistance = 0.0f;
        std::int32_t magicalResistanceGrowth = 0;
        float dodgeChance = 0.0f;
        float tenacity = 0.0f;
        std::int32_t attackDamage = 0;
        std::int32_t attackDamageGrowth = 0;
        std::int32_t abilityPower = 0;
        std::int32_t abilityPowerGrowth = 0;
        std::string damageTakenParticle;
        const SpellInfo* activeSpell = nullptr;
        const PassiveInfo* passive = nullptr;
        const SpellInfo* autoAttack = nullptr;
        // The record of content/staging/models.json that times this fighter's attacks: "model",
        // or the template's own name. Only a fighter without a model record authors its cast
        // times here (seconds).
        std::string model;
        float attackCastTime = 0.4f;
        float passiveAttackCastTime = 0.4f;
        bool authorsCastTimes = false;
        float spellCastTime = 0.0f; // seconds of real time
        float energyGrowth = 0.0f;
        float damageTakenEnergyGainMultiplier = 1.0f;
        // Jumps to the back line of the other side when the fight starts.
        bool backLineJump = false;
        // Special heroes and summons.
        const TargetingInfo* overrideTargetingInfo = nullptr;
        float timeBetweenRetargeting = 5.0f;
        std::string passiveLinkVisual; // optional; no link visual when absent
        const SpellInfo* trapSpellInfo = nullptr;
        float launchDuration = 0.0f;
        SpellInfo::SimpleScaling hpRatio;
        float armorRatio = 0.0f;
        float magicalResistanceRatio = 0.0f;
        // A fighting summon's own fighting stats (attacks per second, world units, world units
        // per second).
        float attackSpeed = 1.0f;
        float range = 1.0f;
        float moveSpeed = 1.0f;
        SpellInfo::SimpleScaling attackRatioRef;
        SpellInfo::SimpleScaling apRatioSource;
        float maxDuration = 0.0f;
    };

    // One row of the balancing spreadsheet's hero list: the assets its numbers go to, by slot.
    struct BalancingHero
    {
        std::string name;
        std::map<std::string, std::string, std::less<>> slots; // slot name to asset id
    };

    // Reads one content file; problems are appended to `errors` ("<file>: spells.X.aoe.delay:
    // ..."), and the content is still returned with the problem fields at their defaults. A
    // missing or unreadable file gives empty content and an error.
    static std::unique_ptr<CombatContent> Load(const std::filesystem::path& file,
                                               std::vector<std::string>& errors);
    static std::unique_ptr<CombatContent> FromJson(const nlohmann::json& content,
                                                   std::vector<std::string>& errors);

    CombatContent() = default;
    CombatContent(const CombatContent&) = delete;
    CombatContent& operator=(const CombatContent&) = delete;

    // Lookups by content id; nullptr when absent.
    const ScalingInfo* FindScalingRule(std::string_view id) const;
    const TargetingInfo* FindTargeting(std::string_view id) const;
    const AreaOfEffectInfo* FindArea(std::string_view id) const;
    const TravelingInfo* FindTravel(std::string_view id) const;
    const EffectInfo* FindEffect(std::string_view id) const;
    const SpellInfo* FindSpell(std::string_view id) const;
    const PassiveInfo* FindPassive(std::string_view id) const;
    const EntityTemplate* FindEntity(std::string_view id) const;
    // The model record timing an entity's attacks, or nullptr when it has none.
    const CharacterModelRecord* FindModel(const EntityTemplate& entity) const;
    const std::vector<BalancingHero>& balancing() const { return m_balancing; }

    // The first identity issued; identities count up from it in a fixed order.
    static constexpr std::int32_t kFirstIdentity = 1000000;

private:
    void ReadBalancing(const nlohmann::json& balancing, std::vector<std::string>& errors);

public:
    // Reads one object of the file; internal to the loader.
    class Reader;

private:
    template <typename T>
    using Assets = std::map<std::string, std::unique_ptr<T>, std::less<>>;

    Assets<ScalingInfo> m_scalingRules;
    Assets<TargetingInfo> m_targeting;
    Assets<AreaOfEffectInfo> m_areas;
    Assets<TravelingInfo> m_travels;
    Assets<EffectInfo> m_effects;
    Assets<SpellInfo> m_spells;
    Assets<PassiveInfo> m_passives;
    Assets<EntityTemplate> m_entities;
    std::vector<BalancingHero> m_balancing;
    CharacterModelRecords m_models;

public:
    // Every content file of the fights (*.json in `folder`, in name order) merged into one content;
    // a folder that cannot be listed, a file that is not a JSON object, a section that is not an
    // object and an id defined in two files are reported in `errors` ("<file>: <section>.<id>: ...").
    static std::unique_ptr<CombatContent> LoadFolder(const std::filesystem::path& folder,
                                                     std::vector<std::string>& errors);

    // Reads the character models of `contentFolder` (staging/models.json), whose records time the
    // fighters' attacks. An entity naming a model that does not exist, and an entity with a model
    // record that also authors cast times, are reported in `errors`.
    void ReadModels(const std::filesystem::path& contentFolder, std::vector<std::string>& errors);
};

} // namespace ostrel
