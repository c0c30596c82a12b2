// Fights on the shipped catalogs, title data and combat content, for the tests that check what
// the sample heroes, monsters and worlds do in a real fight.
#pragma once

#include "combat/ACombatManager.h"
#include "combat/HeadlessFight.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "progression/rules/CatalogEntry.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ostrel::testing
{

// One trace line: its frame, and its fields after the kind ("<frame> stat Neit 8 0 2.000000"
// gives 8 0 2.000000 after the id Neit).
struct TraceLine
{
    std::uint64_t frame = 0;
    std::string id;
    std::vector<std::string> fields;

    std::int64_t Number(std::size_t field) const { return std::stoll(fields.at(field)); }
};

// The lines of one kind whose first field is `id` (any id when empty), in trace order.
inline std::vector<TraceLine> TraceLines(const HeadlessFight::Trace& trace, const std::string& kind,
                                         const std::string& id = {})
{
    std::vector<TraceLine> found;
    std::istringstream lines(trace.events);
    std::string text;
    while (std::getline(lines, text))
    {
        std::istringstream fields(text);
        TraceLine line;
        std::string lineKind;
        if (!(fields >> line.frame >> lineKind >> line.id) || lineKind != kind ||
            (!id.empty() && line.id != id))
            continue;
        for (std::string field; fields >> field;)
            line.fields.push_back(field);
        found.push_back(std::move(line));
    }
    return found;
}

struct CoverageOutcome
{
    nlohmann::json summary;
    HeadlessFight::Trace trace;

    bool Saw(const std::string& line) const { return trace.events.find(line) != std::string::npos; }
};

// The test-only heroes of tests/combat/fixtures: every hero template in a fixture file gets a
// sturdy level-1 catalog record, so that its auto attack (or passive) carrying the one effect a
// coverage test looks for is what decides the fight.
inline std::vector<CatalogEntry> FixtureHeroRecords(const std::filesystem::path& fixtureFolder)
{
    std::vector<CatalogEntry> records;
    for (const auto& file : std::filesystem::directory_iterator(fixtureFolder))
    {
        if (file.path().extension() != ".json")
            continue;
        std::ifstream in(file.path());
        const auto content = nlohmann::json::parse(in);
        const auto entities = content.find("entities");
        if (entities == content.end())
            continue;
        for (const auto& [id, entity] : entities->items())
        {
            const std::string kind = entity.value("kind", "Character");
            if (kind != "Character" && kind != "Yola")
                continue;
            CatalogEntry& record = records.emplace_back();
            record.itemId = id;
            record.itemClass = "Character";
            record.displayName = id;
            record.catalogVersion = "Characters";
            record.tags = {"Warrior", "Rare"};
            record.customData =
                R"({"baseHealth":4000,"baseAbilityPower":0,"baseAttackDamage":10,"baseArmor":4,)"
                R"("baseMagicResistance":2,"energy":100000,"attackSpeed":1.0,"attackRange":1.5,)"
                R"("criticalChance":0,"criticalMultiplier":1.5,"moveSpeed":1.2})";
        }
    }
    std::sort(records.begin(), records.end(),
              [](const CatalogEntry& a, const CatalogEntry& b) { return a.itemId < b.itemId; });
    return records;
}

inline std::filesystem::path FixtureFolder()
{
    return ContentFolder::Path().parent_path() / "tests/combat/fixtures";
}

// The shipped combat content with every fixture file beside it, as one content (read from a
// copy of both folders); problems go to `errors`.
inline std::unique_ptr<CombatContent> LoadContentWithFixtures(std::vector<std::string>& errors)
{
    const TempDataDir folder;
    for (const auto& source : {ContentFolder::Path() / "combat", FixtureFolder()})
        for (const auto& file : std::filesystem::directory_iterator(source))
            if (file.path().extension() == ".json")
                std::filesystem::copy_file(file.path(), folder.path() / file.path().filename());
    return CombatContent::LoadFolder(folder.path(), errors);
}

class ShippedFight
{
public:
    // With `withFixtures`, the fights also know the test-only heroes of the fixture files.
    explicit ShippedFight(bool withFixtures = false)
    {
        const auto root = ContentFolder::Path();
        auto characters = LoadCatalogFile(root / "backend/catalogs/Characters.json", m_report);
        const auto titleData = LoadTitleDataFile(root / "backend/title-data.json", m_report);
        if (withFixtures)
        {
            m_content = LoadContentWithFixtures(errors);
            if (characters)
                for (CatalogEntry& record : FixtureHeroRecords(FixtureFolder()))
                    characters->push_back(std::move(record));
        }
        else
            m_content = CombatContent::LoadFolder(root / "combat", errors);
        if (characters && titleData)
        {
            m_catalog.ReadCharacterCatalog(*characters, m_report);
            m_catalog.ReadTitleData(*titleData, titleData->at("currentVersion"), m_report);
        }
        loaded = characters && titleData && m_content && errors.empty();
    }

    // `watch`, when given, sees the side lists after the set-up and after every frame.
    CoverageOutcome Fight(std::int32_t world, std::int32_t level,
                          std::vector<HeadlessFight::HeroChoice> heroes, std::uint64_t seed = 1,
                          std::function<void(std::uint64_t, const ACombatManager&)> watch = {})
    {
        HeadlessFight::Options options;
        options.world = world;
        options.level = level;
        options.heroes = std::move(heroes);
        options.seed = seed;
        std::string error;
        CoverageOutcome outcome;
        outcome.trace.watch = std::move(watch);
        const auto json = HeadlessFight::Run(options, m_catalog, *m_content, error, &outcome.trace);
        EXPECT_TRUE(json) << error;
        if (json)
            outcome.summary = nlohmann::json::parse(*json);
        return outcome;
    }

    std::vector<std::string> errors;
    bool loaded = false;

private:
    LogCapture m_quiet;
    CatalogReport m_report;
    CatalogData m_catalog;
    std::unique_ptr<CombatContent> m_content;
};

} // namespace ostrel::testing
