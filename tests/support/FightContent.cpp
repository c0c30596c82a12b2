/*
 * Assembles the data a fight test needs: combat content, character catalog and title data, from
 * the shipped files alone or with the test fixtures added. LoadFightData is the full path, where
 * the fixture heroes and campaign join the raw catalog and title data before the catalog manager's
 * data is read from them. SharedContentWithFixtures offers just the combat content, loaded once
 * per process. Problems are collected in lists for the caller instead of ending the load at the
 * first one.
 */
#include "tests/support/FightContent.h"

#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace ostrel::testing
{

std::filesystem::path FixtureFolder()
{
    return ContentFolder::Path().parent_path() / "tests/combat/fixtures";
}

// Makes up a catalog record for each fixture entity of kind "Character" or "Yola", all with the
// same tags and stats. An entity without a kind counts as a character.
std::vector<CatalogEntry> FixtureHeroRecords(const std::filesystem::path& fixtureFolder)
{
    std::vector<CatalogEntry> records;
    // The iterator does not enter subfolders, so campaign/worlds.json is not taken for a combat
    // file.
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
    // Directory order is unspecified; sorting by id gives the same records in the same order on
    // each machine.
    std::sort(records.begin(), records.end(),
              [](const CatalogEntry& a, const CatalogEntry& b) { return a.itemId < b.itemId; });
    return records;
}

std::unique_ptr<CombatContent> LoadContentWithFixtures(std::vector<std::string>& errors)
{
    // LoadFolder reads a single folder, so the shipped and fixture files are first copied side by
    // side. copy_file throws when the name is already there, so a fixture cannot silently replace
    // a shipped file.
    const TempDataDir folder;
    for (const auto& source : {ContentFolder::Path() / "combat", FixtureFolder()})
        for (const auto& file : std::filesystem::directory_iterator(source))
            if (file.path().extension() == ".json")
                std::filesystem::copy_file(file.path(), folder.path() / file.path().filename());
    std::unique_ptr<CombatContent> content = CombatContent::LoadFolder(folder.path(), errors);
    // Models come from the real content folder, since the temporary one holds only the combat
    // files.
    content->ReadModels(ContentFolder::Path(), errors);
    return content;
}

const CombatContent& SharedContentWithFixtures()
{
    // Declared before the content because the content's initializer fills it.
    static std::vector<std::string> errors;
    static const std::unique_ptr<CombatContent> content = []
    {
        const LogCapture quiet;
        auto loaded = LoadContentWithFixtures(errors);
        return loaded ? std::move(loaded) : std::make_unique<CombatContent>();
    }();
    // Runs on each call, not just the first, so every test that uses broken content fails.
    if (!errors.empty())
        ADD_FAILURE() << errors.size() << " problems in the fight content, first: " << errors.front();
    return *content;
}

namespace
{

void RemoveWorlds(TitleDataMap& titleData)
{
    std::erase_if(titleData, [](const auto& entry) { return entry.first.starts_with("World"); });
}

// Replaces the campaign's worlds with the fixture campaign's; false when it cannot be read.
bool UseFixtureCampaign(TitleDataMap& titleData)
{
    std::ifstream in(FixtureFolder() / "campaign/worlds.json");
    // With exceptions off, unreadable text gives a discarded value, which is not an object. The
    // function then returns before any shipped world is removed.
    const nlohmann::json worlds = nlohmann::json::parse(in, nullptr, false);
    if (!worlds.is_object())
        return false;
    RemoveWorlds(titleData);
    for (const auto& [key, world] : worlds.items())
    {
        // Worlds read before this one are already in the map; LoadFightData records the failure as
        // an error, so its result does not count as loaded.
        if (!world.is_string())
            return false;
        titleData[key] = world.get<std::string>();
    }
    return true;
}

} // namespace

// Returns an edit for FightDataOptions that leaves a campaign of one world with one level. Spots
// without an enemy keep id 0 and level 0, and enemies past the twelfth are ignored: two enemies
// fill spots 0 and 1 and leave ten zeros.
std::function<void(TitleDataMap&)> OneLevelCampaign(std::vector<LevelEnemy> enemies)
{
    constexpr std::size_t kSpots = 12;
    std::vector<std::int32_t> ids(kSpots, 0);
    std::vector<std::int32_t> levels(kSpots, 0);
    for (std::size_t i = 0; i < enemies.size() && i < kSpots; ++i)
    {
        ids[i] = static_cast<std::int32_t>(enemies[i].hero);
        levels[i] = enemies[i].level;
    }
    const nlohmann::json level{{"allyBonusList", std::vector<std::int32_t>(kSpots, 0)},
                               {"idEnemies", ids},
                               {"m_lockLevel", false},
                               {"enemyLevels", levels},
                               {"itemRewardID", ""}};
    // The nesting is text within text: the level is dumped to a string inside the world, which is
    // itself dumped to a string, as title data values are strings.
    const std::string world =
        nlohmann::json{{"name", "Test"}, {"environmentID", 0}, {"levelJsons", {level.dump()}}}.dump();
    // Captured by value, because the edit runs after this function has returned.
    return [world](TitleDataMap& titleData)
    {
        RemoveWorlds(titleData);
        titleData["World1"] = world;
    };
}

std::unique_ptr<FightData> LoadFightData(const FightDataOptions& options)
{
    auto data = std::make_unique<FightData>();
    const auto root = ContentFolder::Path();
    auto characters = LoadCatalogFile(root / "backend/catalogs/Characters.json", data->report);
    auto titleData = LoadTitleDataFile(root / "backend/title-data.json", data->report);
    if (options.withFixtures)
    {
        data->content = LoadContentWithFixtures(data->errors);
        if (characters)
            for (CatalogEntry& record : FixtureHeroRecords(FixtureFolder()))
                characters->push_back(std::move(record));
        if (titleData && !UseFixtureCampaign(*titleData))
            data->errors.push_back("tests/combat/fixtures/campaign/worlds.json cannot be read");
    }
    else
    {
        data->content = CombatContent::LoadFolder(root / "combat", data->errors);
        data->content->ReadModels(root, data->errors);
    }
    if (characters && titleData)
    {
        // Runs after the fixture campaign is in place, so a test's edit has the last word, and
        // before the catalog reads the title data.
        if (options.editTitleData)
            options.editTitleData(*titleData);
        data->catalog.ReadCharacterCatalog(*characters, data->report);
        const auto version = titleData->find("currentVersion");
        data->catalog.ReadTitleData(*titleData, version == titleData->end() ? std::string{} : version->second,
                                    data->report);
    }
    // Entries in the report do not clear this flag by themselves; a missing catalog, title data or
    // content does, as does any entry in errors.
    data->loaded = characters && titleData && data->content && data->errors.empty();
    return data;
}

} // namespace ostrel::testing
