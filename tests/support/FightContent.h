// The fight content the combat tests and the fight benchmark read: the shipped character
// catalog, title data and combat content, and the test-only records of tests/combat/fixtures
// beside them.
#pragma once

#include "combat/CombatContent.h"
#include "progression/rules/CatalogData.h"
#include "progression/rules/CatalogEntry.h"
#include "progression/rules/HeroEnum.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::testing
{

// tests/combat/fixtures of this source tree.
std::filesystem::path FixtureFolder();

// The test-only heroes of the fixture files: every hero template in a fixture file gets a sturdy
// level-1 catalog record, so that its auto attack (or passive) carrying the one effect a test
// looks for is what decides the fight. In id order.
std::vector<CatalogEntry> FixtureHeroRecords(const std::filesystem::path& fixtureFolder);

// The shipped combat content with every fixture file beside it, as one content (read from a
// copy of both folders); problems go to `errors`.
std::unique_ptr<CombatContent> LoadContentWithFixtures(std::vector<std::string>& errors);

// LoadContentWithFixtures read once for the whole test program and kept to its end, since fight
// objects point into it. Every call while it has loading problems fails the calling test with
// the first of them; content that cannot be read at all reads as empty.
const CombatContent& SharedContentWithFixtures();

// The shipped catalogs and combat content read into what a headless fight takes.
struct FightData
{
    CatalogReport report;
    CatalogData catalog;
    std::unique_ptr<CombatContent> content;
    // Problems of the combat content; a catalog or title data that cannot be read leaves
    // `loaded` false with the reasons in `report`.
    std::vector<std::string> errors;
    bool loaded = false;
};

struct FightDataOptions
{
    // The fights also know the test-only heroes of the fixture files, and fight the campaign of
    // tests/combat/fixtures/campaign/worlds.json (the levels the rule tests were written against)
    // in place of the shipped one, so that a change of the game's balancing leaves them alone.
    bool withFixtures = false;
    // Called on the title data before the catalog reads it (a test's or a benchmark's own worlds).
    std::function<void(TitleDataMap&)> editTitleData;
};

// One enemy of a test level: who stands on its enemy spot and at which level.
struct LevelEnemy
{
    HeroEnum::Heroes hero = HeroEnum::Heroes::none;
    std::int32_t level = 1;
};

// A FightDataOptions::editTitleData that replaces the shipped campaign with one world of one
// level (1-1) holding `enemies` on the first enemy spots (at most 12), without spot bonuses: a
// fight that shows a rule then does not hang on the shipped campaign's numbers.
std::function<void(TitleDataMap&)> OneLevelCampaign(std::vector<LevelEnemy> enemies);

// Reads the character catalog, title data and combat content under ContentFolder::Path().
std::unique_ptr<FightData> LoadFightData(const FightDataOptions& options = {});

} // namespace ostrel::testing
