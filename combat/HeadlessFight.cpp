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
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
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

std::optional<std::int64_t> ParseInteger(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParsePositive(std::string_view text, std::int64_t maximum)
{
    const auto value = ParseInteger(text);
    if (!value || *value < 1 || *value > maximum)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

bool ParseHeroes(std::string_view list, std::vector<HeadlessFight::HeroChoice>& heroes)
{
    while (true)
    {
        const auto comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const auto colon = item.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return false;
        const auto level = ParsePositive(item.substr(colon + 1), 100000);
        if (!level)
            return false;
        heroes.push_back({std::string(item.substr(0, colon)), *level});
        if (comma == std::string_view::npos)
            return true;
        list.remove_prefix(comma + 1);
    }
}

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

    void PlaySpellVisual(const VisualEffectInfo& info, Vec3 position, Vec3, float, std::int32_t) override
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

} // namespace

std::optional<HeadlessFight::Options> HeadlessFight::ParseArguments(std::span<const std::string> arguments,
                                                                    std::string& error)
{
    Options options;
    bool hasLevel = false;
    bool hasHeroes = false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& name = arguments[i];
        if (name == "--json")
            continue;
        if (name != "--level" && name != "--heroes" && name != "--seed")
        {
            error = "unknown argument \"" + name + "\"";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size())
        {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string_view value = arguments[++i];
        if (name == "--level")
        {
            const auto dash = value.find('-');
            const auto world =
                dash == std::string_view::npos ? std::nullopt : ParsePositive(value.substr(0, dash), 1000);
            const auto level =
                dash == std::string_view::npos ? std::nullopt : ParsePositive(value.substr(dash + 1), 1000);
            if (!world || !level)
            {
                error = "--level expects W-L with 1-based numbers, got \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            options.world = *world;
            options.level = *level;
            hasLevel = true;
        }
        else if (name == "--heroes")
        {
            options.heroes.clear();
            if (!ParseHeroes(value, options.heroes))
            {
                error =
                    "--heroes expects ID:LEVEL,... with levels from 1, got \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            hasHeroes = true;
        }
        else
        {
            const auto seed = ParseInteger(value);
            if (!seed || *seed < 0)
            {
                error = "--seed expects a whole number from 0, got \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            options.seed = static_cast<std::uint64_t>(*seed);
        }
    }
    if (!hasLevel || !hasHeroes)
    {
        error = "usage: ostrelfane fight --level W-L --heroes ID:LEVEL,... [--seed S] [--json]";
        return std::nullopt;
    }
    return options;
}

std::optional<std::string> HeadlessFight::Run(const Options& options, const CatalogData& catalog,
                                              const CombatContent& content, std::string& error, Trace* trace)
{
    const auto& worlds = catalog.GetWorlds();
    if (options.world < 1 || static_cast<std::size_t>(options.world) > worlds.size() || options.level < 1 ||
        static_cast<std::size_t>(options.level) >
            worlds[static_cast<std::size_t>(options.world) - 1].levels.size())
    {
        error = "unknown level " + std::to_string(options.world) + "-" + std::to_string(options.level);
        return std::nullopt;
    }
    const LevelSO& level = worlds[static_cast<std::size_t>(options.world) - 1]
                               .levels[static_cast<std::size_t>(options.level) - 1];
    FightSpawner spawner(content);
    StandInFormationGrid grid;
    if (options.heroes.size() > grid.allySpots().size())
    {
        error = "at most " + std::to_string(grid.allySpots().size()) + " heroes fit on the grid";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < options.heroes.size(); ++i)
    {
        const HeroChoice& hero = options.heroes[i];
        for (std::size_t j = 0; j < i; ++j)
            if (options.heroes[j].id == hero.id)
            {
                error = "hero \"" + hero.id + "\" is listed twice";
                return std::nullopt;
            }
        if (!catalog.characterCatalog.contains(hero.id) ||
            spawner.KindOf(hero.id) != AFightSpawner::Kind::Hero)
        {
            error = "unknown hero \"" + hero.id + "\"";
            return std::nullopt;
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
    const bool wasDebug = CombatManager::debug;
    CombatManager::debug = false;
    auto* manager = engine.CreateObject("CombatManager")->AddComponent<CombatManager>(fight, ports);
    CombatManager::debug = wasDebug;
    manager->enteringFieldDelay = 1.0f;
    manager->startCombatDelay = 0.4f;
    manager->backLineJumpPhaseDuration = 0.6f;
    manager->autoPlayCombat = true;

    std::map<const ASensibleEntity*, std::int32_t> kills;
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
    // The entities in the side lists that the trace follows. Summons join the lists during the
    // fight and leave them when they die, so the lists are read again after every frame; an
    // entity that left is dropped here before its object can go.
    std::set<const ASensibleEntity*> traced;
    const auto followNewcomers = [trace, &engine, manager, &traced](bool announce)
    {
        std::set<const ASensibleEntity*> present;
        for (const bool isPlayer : {true, false})
            for (const auto& ref : manager->GetEntities(isPlayer))
                if (ASensibleEntity* entity = ref.Get())
                {
                    present.insert(entity);
                    if (!traced.contains(entity))
                        TraceEntity(*trace, engine, *entity, announce);
                }
        traced = std::move(present);
    };
    const auto watch = [trace, manager](std::uint64_t frame)
    {
        if (trace && trace->watch)
            trace->watch(frame, *manager);
    };
    if (trace)
        followNewcomers(false);
    watch(0);
    std::uint64_t frames = 0;
    while (manager->GetCombatState() != ACombatManager::CombatState::End && frames < kMaxFrames)
    {
        engine.Step();
        ++frames;
        if (trace)
            followNewcomers(true);
        watch(frames);
    }

    if (trace)
        trace->draws = fight.random.DrawCount();
    const bool won = manager->playerWon.value_or(false);
    nlohmann::ordered_json result;
    result["result"] = won ? "win" : "loss";
    const bool ended = manager->GetCombatState() == ACombatManager::CombatState::End && manager->playerWon;
    result["reason"] = won ? "enemies" : (ended && manager->timerFight() > 0.0f ? "heroes" : "time");
    result["fightTime"] =
        TwoDecimals(static_cast<double>(ACombatManager::FIGHT_TIME - manager->timerFight()));
    result["frames"] = frames;
    result["seed"] = options.seed;
    nlohmann::ordered_json entities = nlohmann::ordered_json::array();
    for (const auto* side : {&manager->m_playerEntityCombatInfos, &manager->m_enemyEntityCombatInfos})
        for (const auto& info : *side)
        {
            const ASensibleEntity* entity = info.entity.Get();
            if (!entity)
                continue;
            const EntityAnalytics* analytics = entity->entityAnalytics.Get();
            nlohmann::ordered_json row;
            row["id"] = entity->id;
            row["side"] = side == &manager->m_playerEntityCombatInfos ? "player" : "enemy";
            row["level"] = entity->level;
            row["alive"] = !entity->IsDead();
            row["damageDealt"] = analytics ? std::lround(analytics->damageDone) : 0;
            row["damageTaken"] = analytics ? std::lround(analytics->totalDamageReceived) : 0;
            row["healing"] = analytics ? std::lround(analytics->healingDone) : 0;
            const auto found = kills.find(entity);
            row["kills"] = found == kills.end() ? 0 : found->second;
            entities.push_back(row);
        }
    result["entities"] = entities;
    return result.dump();
}

std::unique_ptr<CombatContent> HeadlessFight::LoadContent(const std::filesystem::path& folder,
                                                          std::vector<std::string>& errors)
{
    std::vector<std::filesystem::path> files;
    std::error_code listing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, listing))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (listing)
        errors.push_back(folder.string() + ": cannot be listed");
    std::sort(files.begin(), files.end());
    nlohmann::json merged = nlohmann::json::object();
    for (const auto& file : files)
    {
        std::ifstream stream(file);
        const nlohmann::json content = nlohmann::json::parse(stream, nullptr, false);
        if (!content.is_object())
        {
            errors.push_back(file.string() + ": not a JSON object");
            continue;
        }
        for (const auto& [section, assets] : content.items())
        {
            if (!assets.is_object())
            {
                errors.push_back(file.string() + ": " + section + ": expected an object");
                continue;
            }
            nlohmann::json& target = merged[section];
            if (target.is_null())
                target = nlohmann::json::object();
            for (const auto& [id, asset] : assets.items())
            {
                if (target.contains(id))
                    errors.push_back(file.string() + ": " + section + "." + id +
                                     ": defined in another file too");
                else
                    target[id] = asset;
            }
        }
    }
    return CombatContent::FromJson(merged, errors);
}

int HeadlessFight::Main(std::span<const std::string> arguments, const std::filesystem::path& contentFolder,
                        std::ostream& out, std::ostream& err)
{
    std::string error;
    const auto options = ParseArguments(arguments, error);
    if (!options)
    {
        err << error << "\n";
        return kBadArguments;
    }
    CatalogReport report;
    CatalogData catalog;
    const auto characters =
        LoadCatalogFile(contentFolder / "backend" / "catalogs" / "Characters.json", report);
    const auto titleData = LoadTitleDataFile(contentFolder / "backend" / "title-data.json", report);
    std::vector<std::string> contentErrors;
    const auto content = LoadContent(contentFolder / "combat", contentErrors);
    if (!characters || !titleData || !contentErrors.empty())
    {
        err << "the fight content under " << contentFolder.string() << " cannot be read\n";
        for (const std::string& line : contentErrors)
            err << line << "\n";
        return 1;
    }
    catalog.ReadCharacterCatalog(*characters, report);
    const auto version = titleData->find("currentVersion");
    catalog.ReadTitleData(*titleData, version == titleData->end() ? std::string_view{} : version->second,
                          report);
    const auto json = Run(*options, catalog, *content, error);
    if (!json)
    {
        err << error << "\n";
        return kBadArguments;
    }
    out << *json << "\n";
    return 0;
}

} // namespace ostrel
