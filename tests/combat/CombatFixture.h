// A small fight for entity tests: an engine on the manual clock, one fight context with a fake
// catalog and a recording spell executor and mind control, and helpers that place entities.
#pragma once

#include "combat/ACombatManager.h"
#include "combat/ALivingEntity.h"
#include "combat/ASensibleEntity.h"
#include "engine/core/Engine.h"
#include "tests/support/StillFighter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::testing
{

class FakeCatalog final : public AFightCatalog
{
public:
    const CatalogCharacter* GetCharacterOrMonster(std::string_view id) const override
    {
        const auto found = records.find(std::string(id));
        return found == records.end() ? nullptr : &found->second;
    }
    StatGrowth GetStatGrowth() const override { return growth; }
    std::optional<ClassType> GetHeroClassType(std::string_view id) const override
    {
        const auto found = records.find(std::string(id));
        if (found == records.end())
            return std::nullopt;
        return found->second.classType;
    }

    std::map<std::string, CatalogCharacter> records;
    StatGrowth growth;
};

class RecordingSpellExecutor final : public ASpellExecutor
{
public:
    struct Cast
    {
        ASensibleEntity* caster;
        const SpellInfo* spell;
        std::vector<ASensibleEntity*> targets;
        ASensibleEntity* from;
        std::int32_t markCount;
    };

    void ExecuteSpellAOE(ASensibleEntity& caster, const SpellInfo& spell, const EntityList& targets,
                         ASensibleEntity* from, std::int32_t markCount, const EntityList*) override
    {
        Cast cast{&caster, &spell, {}, from, markCount};
        for (const auto& target : targets)
            cast.targets.push_back(target.Get());
        casts.push_back(cast);
        if (onCast)
            onCast(cast);
    }

    std::vector<Cast> casts;
    std::function<void(const Cast&)> onCast;
};

class RecordingMindControl final : public AMindControl
{
public:
    void MindControlStart(ASensibleEntity& entity) override { started.push_back(&entity); }
    void MindControlEnd(ASensibleEntity& entity) override { ended.push_back(&entity); }

    std::vector<ASensibleEntity*> started;
    std::vector<ASensibleEntity*> ended;
};

class RecordingSounds final : public ACombatSoundSink
{
public:
    void PlaySfx(std::string_view key) override { played.emplace_back(key); }
    std::vector<std::string> played;
};

class CombatFixture : public ::testing::Test
{
protected:
    CombatFixture()
    {
        fight.catalog = &catalog;
        fight.spellExecutor = &executor;
        fight.mindControl = &mindControl;
        fight.sounds = &sounds;
    }

    // An entity with the given hit points and resistances, alive on its own object.
    ASensibleEntity& MakeEntity(std::int32_t hp = 1000, float armor = 0.0f, float magicResistance = 0.0f,
                                CombatSide side = CombatSide::Player)
    {
        Object* object = engine.CreateObject("entity");
        auto* entity = object->AddComponent<ASensibleEntity>(fight);
        entity->m_hp = hp;
        entity->m_currentHp = hp;
        entity->m_armor = armor;
        entity->m_magicalResistance = magicResistance;
        entity->SetEntitySide(side);
        return *entity;
    }

    // A still fighter of this fight (PlaceStillFighter): at (x, 0) under the manager's object and
    // in its side list, with 1000 hit points, standing still and not swinging.
    template <typename T = ALivingEntity>
    T& MakeStillFighter(ACombatManager& manager, float x, CombatSide side)
    {
        return PlaceStillFighter<T>(engine, fight, manager, x, side);
    }

    static Damage MakeDamage(ASensibleEntity* source, std::int32_t amount,
                             DamageType type = DamageType::Physical)
    {
        Damage damage;
        damage.damageSource = source;
        damage.damage = amount;
        damage.damageType = type;
        damage.disableLifeSteal = true;
        return damage;
    }

    static std::shared_ptr<StatsModification> MakeModification(StatsModification::Stat stat, Sign sign,
                                                               StatsModification::Type type, float amount,
                                                               std::int32_t index, float duration = -1.0f)
    {
        return std::make_shared<StatsModification>(stat, sign, type, amount, duration, 0.0f,
                                                   StatsModification::Type::Flat, false, index);
    }

    // Runs frames of the manual clock until `seconds` of game time have passed.
    void RunSeconds(float seconds)
    {
        const auto frames = static_cast<std::uint64_t>(seconds * 60.0f + 0.5f);
        engine.RunFrames(frames);
    }

    FakeCatalog catalog;
    RecordingSpellExecutor executor;
    RecordingMindControl mindControl;
    RecordingSounds sounds;
    FightContext fight{42};
    // Last, so that its entities go before the fight they belong to.
    Engine engine;
};

} // namespace ostrel::testing
