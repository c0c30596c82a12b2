#include "combat/HeadlessFight.h"

#include "combat/AHeroicEntity.h"
#include "combat/CombatManager.h"
#include "combat/FightSpawner.h"
#include "combat/FormationGrid.h"
#include "combat/SpellExecutor.h"
#include "engine/core/Engine.h"
#include "progression/rules/HeroEnum.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace ostrel
{

namespace
{

class CatalogFightCatalog final : public AFightCatalog
{
public:
    explicit CatalogFightCatalog(const CatalogData& catalog) : m_catalog(catalog) {}

    const CatalogCharacter* GetCharacterOrMonster(std::string_view id) const override
    {
        return m_catalog.GetCharacterOrMonster(id);
    }
    StatGrowth GetStatGrowth() const override { return m_catalog.GetStatGrowth(); }
    std::optional<ClassType> GetHeroClassType(std::string_view id) const override
    {
        const auto found = m_catalog.characterCatalog.find(id);
        if (found == m_catalog.characterCatalog.end())
            return std::nullopt;
        return found->second.classType;
    }

private:
    const CatalogData& m_catalog;
};

// The squad as the account would hold it: the chosen levels, ascension 0, no items.
class SquadRoster final : public AFightRoster
{
public:
    explicit SquadRoster(const std::vector<HeadlessFight::HeroChoice>& heroes)
    {
        for (const auto& hero : heroes)
            m_levels[hero.id] = hero.level;
    }

    std::optional<HeroRecord> GetCharacterData(std::string_view heroId) const override
    {
        const auto found = m_levels.find(heroId);
        if (found == m_levels.end())
            return std::nullopt;
        return HeroRecord{found->second, 0};
    }
    CatalogItem GetCompiledItemForCharacter(std::string_view) const override { return {}; }

private:
    std::map<std::string, std::int32_t, std::less<>> m_levels;
};

double TwoDecimals(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// The status lines of one entity's trace: what it healed, the shields it got and lost, the
// crowd controls, buffs and stat modifications it received. Enum values are written as numbers.
void TraceStatus(HeadlessFight::Trace& trace, Engine& engine, ASensibleEntity& entity)
{
    const auto line = [&trace, &engine, &entity](const char* kind, const std::string& rest)
    {
        trace.events +=
            std::to_string(engine.time().frameCount) + " " + kind + " " + entity.id + " " + rest + "\n";
    };
    entity.onHpHealed.Add([line](std::int32_t amount, float, float)
                          { line("heal", std::to_string(amount)); });
    entity.onShieldGained.Add([line](std::int32_t value, float, float)
                              { line("shield", std::to_string(value)); });
    entity.onShieldDamaged.Add([line](std::int32_t absorbed, float, float)
                               { line("absorb", std::to_string(absorbed)); });
    entity.onCrowdControlTaken.Add([line](CrowdControl2::Type type)
                                   { line("cc", std::to_string(static_cast<std::int32_t>(type))); });
    entity.onBuffStart.Add(
        [line](const Buff& buff)
        {
            const auto type = buff.sign == Sign::Positive ? static_cast<std::int32_t>(buff.buffType)
                                                          : static_cast<std::int32_t>(buff.debuffType);
            line("buff", std::to_string(static_cast<std::int32_t>(buff.sign)) + " " + std::to_string(type));
        });
    entity.onStatsModificationReceive.Add(
        [line](StatsModification& modification)
        {
            line("stat", std::to_string(static_cast<std::int32_t>(modification.stat)) + " " +
                             std::to_string(static_cast<std::int32_t>(modification.sign)) + " " +
                             std::to_string(modification.amount));
        });
}

// Every trace line about one entity from now on; with `announce`, first a "summon" line for an
// entity that joined the fight after its set-up.
void TraceEntity(HeadlessFight::Trace& trace, Engine& engine, ASensibleEntity& entity, bool announce)
{
    if (announce)
        trace.events += std::to_string(engine.time().frameCount) + " summon " + entity.id + "\n";
    if (auto* hero = dynamic_cast<AHeroicEntity*>(&entity))
        hero->onSpellCast.Add(
            [&trace, &engine, hero]
            { trace.events += std::to_string(engine.time().frameCount) + " cast " + hero->id + "\n"; });
    entity.onHpLost.Add(
        [&trace, &engine, &entity](std::int32_t amount, float, const Damage& damage)
        {
            const ASensibleEntity* source = damage.damageSource.Get();
            trace.events += std::to_string(engine.time().frameCount) + " damage " +
                            (source ? source->id : std::string("-")) + " " + entity.id + " " +
                            std::to_string(amount) + "\n";
        });
    TraceStatus(trace, engine, entity);
}

// The fight's sounds and spell visuals as trace lines.
class TracingPresentation final : public ACombatSoundSink, public ASpellVisuals
{
public:
    TracingPresentation(HeadlessFight::Trace& trace, Engine& engine) : m_trace(trace), m_engine(engine) {}

    void PlaySfx(std::string_view key) override { Line("sound " + std::string(key)); }

    void PlaySpellVisual(const VisualEffectInfo& info, Vec3 position, Vec3, AEntity*, AEntity*, float,
                         std::int32_t) override
    {
        Line("visual " + info.name + Where(position));
    }

    void PlayParticleAt(const std::string& particleTemplate, Vec3 position) override
    {
        Line("particle " + particleTemplate + Where(position));
    }

private:
    static std::string Where(Vec3 position)
    {
        char where[64];
        std::snprintf(where, sizeof where, " %.2f %.2f", static_cast<double>(position.x),
                      static_cast<double>(position.y));
        return where;
    }

    void Line(const std::string& text)
    {
        m_trace.events += std::to_string(m_engine.time().frameCount) + " " + text + "\n";
    }

    HeadlessFight::Trace& m_trace;
    Engine& m_engine;
};

// One placed entity's share of the fight, as the summary lists it.
struct EntityTally
{
    std::string id;
    bool player = false;
    std::int32_t level = 0;
    bool alive = false;
    long damageDealt = 0;
    long damageTaken = 0;
    long healing = 0;
    std::int32_t kills = 0;
};

// How a fight ended, read off the manager before its engine goes.
struct FightTally
{
    bool won = false;
    const char* reason = "time";
    double fightTime = 0.0;
    std::uint64_t frames = 0;
    std::vector<EntityTally> entities;
};

using Kills = std::map<const ASensibleEntity*, std::int32_t>;

// The chosen heroes on the first ally spots, the level's spot bonuses and enemies on theirs;
// false, with `error` set, for an unknown level or hero, a hero listed twice or a squad larger
// than the grid takes.
bool PlaceSquads(const HeadlessFight::Options& options, const CatalogData& catalog,
                 const FightSpawner& spawner, StandInFormationGrid& grid, std::string& error)
{
    const auto& worlds = catalog.GetWorlds();
    if (options.world < 1 || static_cast<std::size_t>(options.world) > worlds.size() || options.level < 1 ||
        static_cast<std::size_t>(options.level) >
            worlds[static_cast<std::size_t>(options.world) - 1].levels.size())
    {
        error = "unknown level " + std::to_string(options.world) + "-" + std::to_string(options.level);
        return false;
    }
    const LevelSO& level = worlds[static_cast<std::size_t>(options.world) - 1]
                               .levels[static_cast<std::size_t>(options.level) - 1];
    const auto maxHeroes =
        std::min(grid.allySpots().size(), static_cast<std::size_t>(std::max(0, grid.maxAllyCount)));
    if (options.heroes.size() > maxHeroes)
    {
        error = "at most " + std::to_string(maxHeroes) + " heroes fit on the grid";
        return false;
    }
    for (std::size_t i = 0; i < options.heroes.size(); ++i)
    {
        const HeadlessFight::HeroChoice& hero = options.heroes[i];
        for (std::size_t j = 0; j < i; ++j)
            if (options.heroes[j].id == hero.id)
            {
                error = "hero \"" + hero.id + "\" is listed twice";
                return false;
            }
        if (!catalog.characterCatalog.contains(hero.id) ||
            spawner.KindOf(hero.id) != AFightSpawner::Kind::Hero)
        {
            error = "unknown hero \"" + hero.id + "\"";
            return false;
        }
        grid.Place(FormationSpot::SpotType::Ally, i, {hero.id, hero.level});
    }
    for (std::size_t i = 0; i < grid.allySpots().size() && i < level.allyBonusList.size(); ++i)
        grid.SetBonus(i, level.allyBonusList[i]);
    for (std::size_t i = 0; i < grid.enemySpots().size() && i < level.idEnemies.size(); ++i)
    {
        const std::string_view id = HeroEnum::Id(level.idEnemies[i]);
        if (level.idEnemies[i] == HeroEnum::Heroes::none || id.empty())
            continue;
        const std::int32_t enemyLevel = i < level.enemyLevels.size() ? std::max(1, level.enemyLevels[i]) : 1;
        grid.Place(FormationSpot::SpotType::Enemy, i, {std::string(id), enemyLevel});
    }
    return true;
}

// Steps the engine until the fight ends or kMaxFrames have run; the number of frames run.
std::uint64_t StepToTheEnd(Engine& engine, CombatManager& manager, HeadlessFight::Trace* trace)
{
    // The entities in the side lists that the trace follows. Summons join the lists during the
    // fight and leave them when they die, so the lists are read again after every frame; an
    // entity that left is dropped here before its object can go.
    std::set<const ASensibleEntity*> traced;
    const auto followNewcomers = [trace, &engine, &manager, &traced](bool announce)
    {
        std::set<const ASensibleEntity*> present;
        for (const bool isPlayer : {true, false})
            for (const auto& ref : manager.GetEntities(isPlayer))
                if (ASensibleEntity* entity = ref.Get())
                {
                    present.insert(entity);
                    if (!traced.contains(entity))
                        TraceEntity(*trace, engine, *entity, announce);
                }
        traced = std::move(present);
    };
    const auto watch = [trace, &manager](std::uint64_t frame)
    {
        if (trace && trace->watch)
            trace->watch(frame, manager);
    };
    if (trace)
        followNewcomers(false);
    watch(0);
    std::uint64_t frames = 0;
    while (manager.GetCombatState() != ACombatManager::CombatState::End && frames < HeadlessFight::kMaxFrames)
    {
        engine.Step();
        ++frames;
        if (trace)
            followNewcomers(true);
        watch(frames);
    }
    return frames;
}

// The outcome and every placed entity's numbers, heroes first, in spawn order.
FightTally Tally(const CombatManager& manager, const Kills& kills, std::uint64_t frames)
{
    FightTally tally;
    tally.won = manager.playerWon.value_or(false);
    const bool ended = manager.GetCombatState() == ACombatManager::CombatState::End && manager.playerWon;
    tally.reason = tally.won ? "enemies" : (ended && manager.timerFight() > 0.0f ? "heroes" : "time");
    tally.fightTime = TwoDecimals(static_cast<double>(ACombatManager::FIGHT_TIME - manager.timerFight()));
    tally.frames = frames;
    for (const auto* side : {&manager.m_playerEntityCombatInfos, &manager.m_enemyEntityCombatInfos})
        for (const auto& info : *side)
        {
            const ASensibleEntity* entity = info.entity.Get();
            if (!entity)
                continue;
            const EntityAnalytics* analytics = entity->entityAnalytics.Get();
            EntityTally& row = tally.entities.emplace_back();
            row.id = entity->id;
            row.player = side == &manager.m_playerEntityCombatInfos;
            row.level = entity->level;
            row.alive = !entity->IsDead();
            row.damageDealt = analytics ? std::lround(analytics->damageDone) : 0;
            row.damageTaken = analytics ? std::lround(analytics->totalDamageReceived) : 0;
            row.healing = analytics ? std::lround(analytics->healingDone) : 0;
            const auto found = kills.find(entity);
            row.kills = found == kills.end() ? 0 : found->second;
        }
    return tally;
}

// Fights the squads placed on `grid` in auto-play: the tally of the fight, and its trace when
// asked for.
FightTally RunFight(const HeadlessFight::Options& options, const CatalogData& catalog, FightSpawner& spawner,
                    StandInFormationGrid& grid, HeadlessFight::Trace* trace)
{
    CatalogFightCatalog fightCatalog(catalog);
    SquadRoster roster(options.heroes);
    FightContext fight(options.seed);
    SpellExecutor spellExecutor;
    fight.catalog = &fightCatalog;
    fight.spellExecutor = &spellExecutor;
    // Before the engine: the fight's objects may still play while the engine takes them down.
    std::optional<TracingPresentation> presentation;
    Engine engine;
    CombatManager::Ports ports;
    ports.grid = &grid;
    ports.spawner = &spawner;
    ports.roster = &roster;
    if (trace)
    {
        presentation.emplace(*trace, engine);
        fight.sounds = &*presentation;
        ports.spellVisuals = &*presentation;
    }
    auto* manager = engine.CreateObject("CombatManager")->AddComponent<CombatManager>(fight, ports, false);
    manager->enteringFieldDelay = 1.0f;
    manager->startCombatDelay = 0.4f;
    manager->backLineJumpPhaseDuration = 0.6f;
    manager->autoPlayCombat = true;

    Kills kills;
    fight.onEntityKilled.Add(
        [&kills, manager](ASensibleEntity* killer)
        {
            // A summon's kills go to the entity that summoned it (summons of summons included,
            // bounded in case content ever makes a loop).
            for (int depth = 0; killer && depth < 8; ++depth)
                if (ALivingEntity* summoner = manager->GetSummoner(*killer))
                    killer = summoner;
                else
                    break;
            if (killer)
                ++kills[killer];
        });
    if (trace)
        fight.onEntityDeath.Add(
            [trace, &engine](ASensibleEntity& dead)
            { trace->events += std::to_string(engine.time().frameCount) + " death " + dead.id + "\n"; });
    manager->SetCombatState(ACombatManager::CombatState::Waiting);
    manager->SetUpCombaInfos();
    const std::uint64_t frames = StepToTheEnd(engine, *manager, trace);
    if (trace)
        trace->draws = fight.random.DrawCount();
    return Tally(*manager, kills, frames);
}

// The summary line: result, reason, fight time, frames, seed and one row an entity.
std::string WriteSummary(const FightTally& tally, std::uint64_t seed)
{
    nlohmann::ordered_json result;
    result["result"] = tally.won ? "win" : "loss";
    result["reason"] = tally.reason;
    result["fightTime"] = tally.fightTime;
    result["frames"] = tally.frames;
    result["seed"] = seed;
    nlohmann::ordered_json entities = nlohmann::ordered_json::array();
    for (const EntityTally& entity : tally.entities)
    {
        nlohmann::ordered_json row;
        row["id"] = entity.id;
        row["side"] = entity.player ? "player" : "enemy";
        row["level"] = entity.level;
        row["alive"] = entity.alive;
        row["damageDealt"] = entity.damageDealt;
        row["damageTaken"] = entity.damageTaken;
        row["healing"] = entity.healing;
        row["kills"] = entity.kills;
        entities.push_back(row);
    }
    result["entities"] = entities;
    return result.dump();
}

} // namespace

std::optional<std::string> HeadlessFight::Run(const Options& options, const CatalogData& catalog,
                                              const CombatContent& content, std::string& error, Trace* trace)
{
    FightSpawner spawner(content, options.presentation);
    StandInFormationGrid grid;
    if (!PlaceSquads(options, catalog, spawner, grid, error))
        return std::nullopt;
    return WriteSummary(RunFight(options, catalog, spawner, grid, trace), options.seed);
}

} // namespace ostrel
