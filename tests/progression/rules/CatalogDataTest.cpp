/*
 * Feeds hand-built catalog entries and title data into CatalogData and checks the typed records,
 * the lists and the problem lines that come out. The helpers before the first test build the
 * input: one makes a catalog entry, the other two nest level texts inside a world text. The tests
 * then call the read methods in the order they need, with a CatalogReport passed along to collect
 * messages, and compare both the data and the report. Reading and checking are separate steps:
 * Validate runs last, on data that was read without complaint, and looks at references between
 * records. Much of the expected behaviour is about bad input, which leaves a default or the
 * earlier value in place and adds a line to the report.
 */
#include "progression/rules/CatalogData.h"

#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace ostrel
{
namespace
{

// Builds an entry from the four parts that the tests vary. Description, catalog version and prices
// stay as CatalogEntry sets them, so a test that needs those assigns them afterwards.
CatalogEntry Entry(std::string id, std::string itemClass, std::vector<std::string> tags,
                   std::string customData)
{
    CatalogEntry entry;
    entry.itemId = std::move(id);
    entry.itemClass = std::move(itemClass);
    // The name is derived from the id, so "Kops" gives "Kops name". This lets a test tell a
    // swapped id and name apart.
    entry.displayName = entry.itemId + " name";
    entry.tags = std::move(tags);
    entry.customData = std::move(customData);
    return entry;
}

// Returns one level as JSON text, not as a JSON value. The argument is pasted in unquoted, so it
// has to be valid JSON itself, such as "[36,0,0,0,0,0,0,0,0,0,0,0]" with its twelve numbers.
std::string Level(const std::string& enemies)
{
    return R"({"allyBonusList":[0,0,0,0,0,0,0,0,0,0,0,0],"idEnemies":)" + enemies +
           R"(,"m_lockLevel":false,"enemyLevels":[1,1,1,1,1,1,1,1,1,1,1,1],"itemRewardID":""})";
}

// Returns a world as text whose "levelJsons" array holds texts, because Level gives a string and
// push_back stores it as one. A reader therefore has to parse twice: once for the world and once
// for each level.
std::string World(const std::string& name, int levels)
{
    CatalogJson::Json world = {
        {"name", name}, {"environmentID", 1}, {"levelJsons", CatalogJson::Json::array()}};
    for (int i = 0; i < levels; ++i)
        world["levelJsons"].push_back(Level("[36,0,0,0,0,0,0,0,0,0,0,0]"));
    return world.dump();
}

// Reads one mixed list and checks where each item class lands: "Character" in the character map,
// "Monster" in the monster map, "Container" in the item map. "CharacterLocked" must stay out of
// the character map.
TEST(CatalogDataTest, CharacterCatalogSortsHeroesMonstersAndContainers)
{
    CatalogData data;
    CatalogReport report;
    data.ReadCharacterCatalog(
        {Entry("Kops", "Character", {"Warrior", "Rare"}, R"({"baseHealth":"120"})"),
         Entry("MonsterSlime", "Monster", {"Tank", "Common"}, R"({"energy":90})"),
         Entry("CharacterContainerReward", "Container", {"Epic"}, R"({"odds":{"rare":80}})"),
         Entry("Sahator", "CharacterLocked", {"Support", "Epic"}, "{}"),
         Entry("Psilo", "Character", {"Mage", "Epic"}, "")},
        report);

    // Asserted first, because at() throws on a missing key and would end the test with a less
    // useful message.
    ASSERT_EQ(data.characterCatalog.count("Kops"), 1u);
    const CatalogCharacter& kops = data.characterCatalog.at("Kops");
    EXPECT_EQ(kops.id, "Kops");
    EXPECT_EQ(kops.name, "Kops name");
    EXPECT_EQ(kops.classType, ClassType::Warrior);
    EXPECT_EQ(kops.rarity, RarityType::Rare);
    // The custom data gives the number as the text "120", and it still arrives as an integer.
    EXPECT_EQ(kops.baseHealth, 120);
    EXPECT_EQ(data.monsterCatalog.at("MonsterSlime").energy, 90);
    EXPECT_EQ(data.itemCatalog.at("CharacterContainerReward").odds.rare, 80);
    EXPECT_EQ(data.itemCatalog.at("CharacterContainerReward").rarity, RarityType::Epic);
    EXPECT_EQ(data.characterCatalog.count("Sahator"), 0u);
    // Empty custom data: the defaults, and the error line with the entry's index.
    EXPECT_EQ(data.characterCatalog.at("Psilo").baseHealth, 85);
    // The class comes from the tags, so it is right even though the custom data of this entry
    // could not be read.
    EXPECT_EQ(data.characterCatalog.at("Psilo").classType, ClassType::Mage);
    EXPECT_TRUE(report.Contains("Failed to import character 4 from Json"));
    // Only Psilo's empty text is worth a message. Sahator's "{}" is a valid empty object, and a
    // locked hero is left out silently.
    EXPECT_EQ(report.messages().size(), 1u);
    // The debug list keeps reading order and holds just the two playable heroes, so Psilo, the
    // fifth entry read, sits at index 1.
    ASSERT_EQ(data.characterCatalogDebug.size(), 2u);
    EXPECT_EQ(data.characterCatalogDebug[1].id, "Psilo");

    // Comparing addresses shows that the lookup returns a pointer into the catalog maps and not to
    // a copy. Callers must not keep it after the entry is erased. An unknown id gives null, so the
    // result needs a check before use.
    EXPECT_EQ(data.GetCharacterOrMonster("Kops"), &data.characterCatalog.at("Kops"));
    EXPECT_EQ(data.GetCharacterOrMonster("MonsterSlime"), &data.monsterCatalog.at("MonsterSlime"));
    EXPECT_EQ(data.GetCharacterOrMonster("Nobody"), nullptr);
}

// Runs a table of tag lists through ReadItemCatalog. An unknown tag falls back to Common, Weapon
// or Warrior, depending on which of the three it should have named, and makes the report
// non-empty.
TEST(CatalogDataTest, ItemTagsAndTheirFallbacks)
{
    struct Case
    {
        const char* itemClass;
        std::vector<std::string> tags;
        RarityType rarity;
        CatalogItem::Type type;
        ClassType classType;
        // True when the tags must leave at least one line in the report.
        bool warns;
    };
    // "Hat" is no type, so the second row ends as a Weapon with a warning, while its valid rarity
    // and class are kept. "epic" in lower case ends as Common, so tags are matched with their
    // case. The first row has no class tag and gets Warrior without a warning: a missing class is
    // accepted, an unknown one such as "Sorcerer" is reported.
    const Case cases[] = {
        {"Equipment", {"Epic", "Head"}, RarityType::Epic, CatalogItem::Type::Head, ClassType::Warrior, false},
        {"Equipment",
         {"Rare", "Hat", "Mage"},
         RarityType::Rare,
         CatalogItem::Type::Weapon,
         ClassType::Mage,
         true},
        {"Equipment",
         {"Shiny", "Ring", "Sorcerer"},
         RarityType::Common,
         CatalogItem::Type::Ring,
         ClassType::Warrior,
         true},
        {"Equipment",
         {"Mythic", "Artifact", "All"},
         RarityType::Mythic,
         CatalogItem::Type::Artifact,
         ClassType::All,
         false},
        {"Equipment",
         {"epic", "Body"},
         RarityType::Common,
         CatalogItem::Type::Body,
         ClassType::Warrior,
         true},
        // Type and class tags count only for equipment.
        {"Container",
         {"Legendary", "Head", "Mage"},
         RarityType::Legendary,
         CatalogItem::Type::None,
         ClassType::Warrior,
         false},
        {"Bundle", {}, RarityType::Common, CatalogItem::Type::None, ClassType::Warrior, false},
    };
    for (const Case& c : cases)
    {
        // The last row has no tags, so tags[0] may only be read after the empty() check.
        SCOPED_TRACE(std::string(c.itemClass) + " " + (c.tags.empty() ? "" : c.tags[0]));
        // Every row uses the id "Thing" and tests whether the report is empty, so data and report
        // must be new for each row.
        CatalogData data;
        CatalogReport report;
        data.ReadItemCatalog({Entry("Thing", c.itemClass, c.tags, "{}")}, report);
        const CatalogItem& item = data.itemCatalog.at("Thing");
        EXPECT_EQ(item.rarity, c.rarity);
        EXPECT_EQ(item.itemType, c.type);
        EXPECT_EQ(item.itemClass, c.classType);
        EXPECT_EQ(!report.empty(), c.warns);
    }
}

// Follows two entries through the item catalog, then reads one of them again to check replacement,
// and finally clears everything.
TEST(CatalogDataTest, ItemEntriesTakeTheCommonFieldsAndTheFirstPrice)
{
    CatalogData data;
    CatalogReport report;
    CatalogEntry sword =
        Entry("Sword_Rare", "Equipment", {"Rare", "Weapon", "All"}, R"({"baseAttackDamage":12})");
    sword.description = "A sword";
    sword.catalogVersion = "Items";
    // The order of this list matters: the first pair, 500 SC, becomes the price of the item and
    // the HC pair is not used.
    sword.virtualCurrencyPrices = {{"SC", 500}, {"HC", 5}};
    CatalogEntry pack = Entry("com.qzv.ostrelfane.starterpack", "Inapp", {}, "");
    pack.catalogVersion = "InAppPurchases";
    data.ReadItemCatalog({sword, pack}, report);

    const CatalogItem& item = data.itemCatalog.at("Sword_Rare");
    EXPECT_EQ(item.id, "Sword_Rare");
    EXPECT_EQ(item.name, "Sword_Rare name");
    EXPECT_EQ(item.description, "A sword");
    EXPECT_EQ(item.catalogVersion, "Items");
    EXPECT_EQ(item.priceCurrency, "SC");
    EXPECT_EQ(item.price, 500u);
    EXPECT_EQ(item.baseAttackDamage, 12);
    // An entry without prices leaves the currency empty. The lookup also shows that the pack was
    // stored although its custom data is an empty text.
    EXPECT_TRUE(data.itemCatalog.at("com.qzv.ostrelfane.starterpack").priceCurrency.empty());
    // The number in the message is the position in the list passed in, counted from 0, so the pack
    // is item 1.
    EXPECT_TRUE(report.Contains("Failed to import item 1 from Json"));
    // Unreadable custom data is a warning and not an error, in line with the entry being kept.
    EXPECT_EQ(report.messages().front().level, CatalogReport::Message::Level::Warning);

    // A later catalog replaces an entry of the same id.
    sword.customData = R"({"baseAttackDamage":20})";
    data.ReadItemCatalog({sword}, report);
    EXPECT_EQ(data.itemCatalog.at("Sword_Rare").baseAttackDamage, 20);
    // The map replaces by id but the debug list only appends: two entries from the first read and
    // one from the second make three, with the sword in it twice.
    EXPECT_EQ(data.itemCatalogDebug.size(), 3u);

    // Resetting has to empty the debug list along with the map, or old records would stay in it
    // after a reload.
    data.ResetCatalogs();
    EXPECT_TRUE(data.itemCatalog.empty());
    EXPECT_TRUE(data.itemCatalogDebug.empty());
}

// Covers three kinds of unusable custom data. "{not json" does not parse at all, while "[1,2]" and
// "\"text\"" are valid JSON but not objects. Each one is reported and none stops the read.
TEST(CatalogDataTest, CustomDataThatIsNotJsonFallsBackToDefaults)
{
    CatalogData data;
    CatalogReport report;
    data.ReadCharacterCatalog({Entry("Kops", "Character", {"Warrior", "Rare"}, "{not json"),
                               Entry("CharacterContainerReward", "Container", {"Rare"}, "[1,2]")},
                              report);
    data.ReadItemCatalog({Entry("Ring_Rare", "Equipment", {"Rare", "Ring"}, "\"text\"")}, report);
    EXPECT_EQ(data.characterCatalog.at("Kops").baseHealth, 85);
    EXPECT_TRUE(report.Contains("Failed to import character 0 from Json"));
    // A container inside the character catalog is read as an item, so its message names the item
    // by id and not as a character with an index.
    EXPECT_TRUE(report.Contains("item CharacterContainerReward"));
    EXPECT_TRUE(report.Contains("Failed to import item 0 from Json"));
    // The type survives because it is taken from the "Ring" tag and not from the custom data.
    EXPECT_EQ(data.itemCatalog.at("Ring_Rare").itemType, CatalogItem::Type::Ring);
}

// A member nested thousands of levels deep, followed by another one: once such a document made
// the reader copy the deep member recursively and crash at every start.
std::string DeepMember()
{
    // Gives two object members without the braces around them, so that callers can place them in
    // any object. The brackets are balanced, which makes the depth of 52500 the only thing to
    // object to. The "name" member after them matters, since the crash needed a member following
    // the deep one.
    return R"("extra":)" + std::string(52500, '[') + std::string(52500, ']') + R"(,"name":"Kops")";
}

// Sends the same deep member through all four ways in: title data, custom data, a catalog file and
// a title data file. Each must refuse it with a message and return normally.
TEST(CatalogDataTest, DocumentsNestedTooDeepAreRefusedWithAProblem)
{
    CatalogData data;
    CatalogReport report;
    data.ReadTitleData({{"dailyQuestRewards", "[{" + DeepMember() + "}]"}}, "1.0", report);
    EXPECT_TRUE(data.dailyQuestRewards.empty());
    EXPECT_TRUE(report.Contains("title data \"dailyQuestRewards\" is not a JSON array"));

    CatalogReport customReport;
    data.ReadCharacterCatalog({Entry("Kops", "Character", {"Warrior", "Rare"}, "{" + DeepMember() + "}")},
                              customReport);
    // Only the custom data is refused. The hero itself is still in the catalog, with the default
    // health of 85.
    EXPECT_EQ(data.characterCatalog.at("Kops").baseHealth, 85);
    EXPECT_TRUE(customReport.Contains("Failed to import character 0 from Json"));

    testing::TempDataDir folder;
    // The stream is a temporary that is destroyed at the end of the statement, which flushes and
    // closes the file before it is loaded below. A named stream would still be open at that point
    // and could hold unwritten text.
    std::ofstream(folder.path() / "catalog.json")
        << R"({"CatalogVersion":"Items","Catalog":[{"ItemId":"Sword_Rare",)" << DeepMember() << "}]}";
    std::ofstream(folder.path() / "title-data.json") << "{" << DeepMember() << "}";
    CatalogReport fileReport;
    EXPECT_FALSE(LoadCatalogFile(folder.path() / "catalog.json", fileReport).has_value());
    EXPECT_FALSE(LoadTitleDataFile(folder.path() / "title-data.json", fileReport).has_value());
    // One line per file: a refused document adds no follow-up messages.
    ASSERT_EQ(fileReport.messages().size(), 2u);
    EXPECT_TRUE(fileReport.Contains("catalog.json: nested deeper than 64 levels"));
    EXPECT_TRUE(fileReport.Contains("title-data.json: nested deeper than 64 levels"));
}

// Worlds are ordered by the number in their key. Ordered as text, "World10" would come before
// "World2".
TEST(CatalogDataTest, WorldsAreSortedByNumberAndReplacedOnEveryRead)
{
    CatalogData data;
    CatalogReport report;
    const TitleDataMap titleData{
        {"World10", World("Ten", 5)}, {"World2", World("Two", 3)}, {"World1", World("One", 5)}};
    EXPECT_EQ(data.ReadTitleData(titleData, "1.0", report), CatalogData::TitleDataResult::Read);
    ASSERT_EQ(data.GetWorlds().size(), 3u);
    // The world's name is the number from its key. The "name" member inside the JSON, "One" here,
    // does not end up in this field.
    EXPECT_EQ(data.GetWorlds()[0].name, "1");
    EXPECT_EQ(data.GetWorlds()[1].name, "2");
    EXPECT_EQ(data.GetWorlds()[2].name, "10");
    EXPECT_EQ(data.GetWorlds()[1].levels.size(), 3u);
    // Levels are named by their position counted from 0, so the third level is "Level2".
    EXPECT_EQ(data.GetWorlds()[1].levels[2].name, "Level2");
    EXPECT_EQ(data.GetWorlds()[0].environmentID, FactionType::Norn);
    EXPECT_TRUE(report.empty());

    // A read that has any world replaces the whole list: three worlds become one, and worlds 2 and
    // 10 are not carried over.
    data.ReadTitleData({{"World1", World("One", 5)}}, "1.0", report);
    ASSERT_EQ(data.GetWorlds().size(), 1u);
    // Title data without any world key keeps the worlds.
    data.ReadTitleData({{"currentWorldCount", "3"}}, "1.0", report);
    EXPECT_EQ(data.GetWorlds().size(), 1u);
}

// One good world is mixed with four entries that must not add a world: a key without a number, a
// number used twice, a text that is not JSON, and levels that are numbers where texts are
// expected. Each one is named in the report.
TEST(CatalogDataTest, BadWorldKeysAndTextsAreSkipped)
{
    CatalogData data;
    CatalogReport report;
    data.ReadTitleData({{"World1", World("One", 5)},
                        {"WorldMap", World("Map", 5)},
                        {"World01", World("Again", 5)},
                        {"World3", "not json"},
                        {"World4", R"({"levelJsons":[1,2]})"}},
                       "1.0", report);
    // "World1" and "World01" both give the number 1, so just one is kept. Both hold five levels,
    // so these checks pass whichever of the two it is.
    ASSERT_EQ(data.GetWorlds().size(), 1u);
    EXPECT_EQ(data.GetWorlds()[0].levels.size(), 5u);
    EXPECT_TRUE(report.Contains("\"WorldMap\""));
    EXPECT_TRUE(report.Contains("a second world numbered 1"));
    EXPECT_TRUE(report.Contains("\"World3\""));
    EXPECT_TRUE(report.Contains("\"World4\""));
}

// Checks that reading stops with VersionMismatch when the installed version is older than
// "currentVersion", and goes on when it is equal or newer.
TEST(CatalogDataTest, VersionGate)
{
    struct Case
    {
        const char* installed;
        const char* current;
        bool mismatch;
    };
    // Parts are compared as numbers: 1.4 is older than 1.10 because 4 is less than 10, although as
    // text it would sort after it. A missing part counts as 0, so 1.2 equals 1.2.0 but is older
    // than 1.2.1.
    const Case cases[] = {
        {"1.4", "1.10", true},   {"1.10", "1.9", false}, {"1.2", "1.2.1", true},
        {"1.2", "1.2.0", false}, {"2.0", "1.99", false}, {"1.0", "1.0", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.installed) + " vs " + c.current);
        CatalogData data;
        CatalogReport report;
        const auto result = data.ReadTitleData({{"currentVersion", c.current},
                                                {"giveFeedBackPopupLevel", "15"},
                                                {"World2", World("Two", 5)},
                                                {"World10", World("Ten", 5)}},
                                               c.installed, report);
        // Both sides are booleans, so this also fails when a mismatch is reported for a version
        // that is new enough.
        EXPECT_EQ(result == CatalogData::TitleDataResult::VersionMismatch, c.mismatch);
        // A mismatch reads no balancing value; the worlds were read before the gate, in the map's
        // order ("World10" before "World2"), and stay unsorted.
        EXPECT_EQ(data.giveFeedBackPopupLevel, c.mismatch ? 0 : 15);
        ASSERT_EQ(data.GetWorlds().size(), 2u);
        EXPECT_EQ(data.GetWorlds()[0].name, c.mismatch ? "10" : "2");
    }
}

// First reads a set of good values, then one bad value at a time into the same data, and checks
// that the good values are still there at the end.
TEST(CatalogDataTest, BalancingValuesParseStrictlyAndKeepTheirValueOnBadInput)
{
    CatalogData data;
    CatalogReport report;
    data.ReadTitleData({{"currentWorldCount", "3"},
                        {"heroLevelUpCostHE_coeff", "0.05"},
                        {"levelUpStatPercentage", "10"},
                        {"levelUpHpPercentage", "12"},
                        {"ascentionStatPercentage", "15"},
                        {"discordButtonEnabled", "TRUE"},
                        {"enableInterstitial", "false"},
                        {"BetaSurveyLink", "https://example.invalid/survey"},
                        {"timeBetweenIAPOffer", "3600"}},
                       "1.0", report);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(data.currentWorldCount, 3);
    EXPECT_FLOAT_EQ(data.heroLevelUpCostHE_coeff, 0.05f);
    // Percentages are stored as fractions, so "10" becomes 0.1. The coefficient above is stored as
    // written.
    EXPECT_FLOAT_EQ(data.levelUpStatPercentage, 0.1f);
    EXPECT_FLOAT_EQ(data.GetStatGrowth().levelUpHpPercentage, 0.12f);
    EXPECT_FLOAT_EQ(data.ascentionStatPercentage, 0.15f);
    // "TRUE" is accepted in capitals, but "yes" in the bad list below is not.
    EXPECT_TRUE(data.discordButtonEnabled);
    EXPECT_FALSE(data.enableInterstitial);
    EXPECT_EQ(data.betaSurveyLink, "https://example.invalid/survey");

    struct Bad
    {
        const char* key;
        const char* text;
    };
    // The numbers must match as a whole: "3.5" is no integer, "0,05" uses a comma, "10%" has a
    // trailing sign, and 99999999999 is above the 32-bit maximum of 2147483647. The lists fail on
    // an object in place of an array, a word for a number, a text where "items" needs an array,
    // and a quest type of 9.
    const Bad bad[] = {
        {"currentWorldCount", "3.5"},
        {"heroLevelUpCostHE_coeff", "0,05"},
        {"levelUpStatPercentage", "10%"},
        {"discordButtonEnabled", "yes"},
        {"timeBetweenIAPOffer", "99999999999"},
        {"dailyQuestRewards", R"({"type":1})"},
        {"dailyFreeRewards", R"([{"name":"SHOP_FREE","HC":"ten"}])"},
        {"InappDefinitions", R"([{"name":"x","items":"Item:Sword_%0"}])"},
        {"weeklyQuestRewards", R"([{"type":9}])"},
    };
    // Both lists get a marker record first. If they were empty, a refused list that was kept and
    // one that was cleared would look the same.
    data.dailyFreeRewards = {ShopFreeReward{"kept"}};
    data.inAppsDefinition = {InAppDefinition{"kept"}};
    for (const Bad& b : bad)
    {
        SCOPED_TRACE(b.key);
        // A new report per key makes sure the line found below belongs to this key. The data is
        // shared on purpose, so that damage from any bad value shows up after the loop.
        CatalogReport badReport;
        data.ReadTitleData({{b.key, b.text}}, "1.0", badReport);
        EXPECT_TRUE(badReport.Contains(std::string("\"") + b.key + "\"")) << "no line names the key";
    }
    EXPECT_EQ(data.currentWorldCount, 3);
    EXPECT_FLOAT_EQ(data.heroLevelUpCostHE_coeff, 0.05f);
    EXPECT_FLOAT_EQ(data.levelUpStatPercentage, 0.1f);
    EXPECT_TRUE(data.discordButtonEnabled);
    // Still the 3600 of the first read: the oversized number is neither stored nor clamped.
    EXPECT_EQ(data.timeBetweenIAPOffer, 3600);
    ASSERT_EQ(data.dailyFreeRewards.size(), 1u);
    EXPECT_EQ(data.dailyFreeRewards[0].name, "kept");
    EXPECT_EQ(data.inAppsDefinition[0].name, "kept");
}

// Reads one list of each record kind and spot-checks members, including a quest type given once as
// the number 1 and once as the name "WatchVideo".
TEST(CatalogDataTest, RecordListsReadEveryMemberWithEnumsAsNumbersOrNames)
{
    CatalogData data;
    CatalogReport report;
    data.ReadTitleData(
        {{"dailyQuestRewards",
          R"([{"type":1,"name":"StartBattle","SCbase":100,"SCscale":"50","HC":5,"QuestPoint":10,"objectiveCount":3},)"
          R"({"type":"WatchVideo","name":"Videos"}])"},
         {"dailyQuestProgressionRewards", R"([{"cost":20,"itemID":"Item:ItemContainerReward:1","HC":10}])"},
         {"dailyRVRewards",
          R"([{"name":"SHOP_RV_GOLD","rvCount":1,"limit":5,"itemReward":"","SCbase":500,"SCscale":100,"HC":0,)"
          R"("HEbase":0,"HEscale":0}])"},
         {"shopCurrencyDefinitions",
          R"([{"name":"SHOP_SC_PACK","priceCurrency":"HC","price":50,"SCbase":5000}])"},
         {"dailyCharacterSelection",
          R"([{"name":"SHOP_HERO_1","rvCount":3,"limit":1,"itemReward":"Kops","count":5}])"},
         {"InappDefinitions",
          R"([{"name":"com.qzv.ostrelfane.starterpack","locName":"STARTER_PACK","dailyLimit":0,"HC":500,)"
          R"("lockItem":"StarterPackLock","items":["Character:Zhang:10","Item:Sword_%0:1"]}])"}},
        "1.0", report);
    // The second quest has only a type and a name, and the currency pack leaves out members too,
    // so an absent member is no problem worth reporting.
    EXPECT_TRUE(report.empty());
    ASSERT_EQ(data.dailyQuestRewards.size(), 2u);
    EXPECT_EQ(data.dailyQuestRewards[0].type, QuestType::StartBattle);
    EXPECT_EQ(data.dailyQuestRewards[0].SCscale, 50);
    EXPECT_EQ(data.dailyQuestRewards[0].objectiveCount, 3);
    EXPECT_EQ(data.dailyQuestRewards[1].type, QuestType::WatchVideo);
    // at(0) throws if the list came out empty, where operator[] would read past its end.
    EXPECT_EQ(data.dailyQuestProgressionRewards.at(0).itemID, "Item:ItemContainerReward:1");
    EXPECT_EQ(data.dailyRVRewards.at(0).limit, 5);
    EXPECT_EQ(data.shopCurrencyDefinitions.at(0).SCbase, 5000);
    EXPECT_EQ(data.dailyCharacterSelection.at(0).count, 5);
    ASSERT_EQ(data.inAppsDefinition.size(), 1u);
    EXPECT_EQ(data.inAppsDefinition[0].lockItem, "StarterPackLock");
    // The offer strings are counted as they stand; "%0" is still accepted here, and Validate looks
    // at what it refers to.
    EXPECT_EQ(data.inAppsDefinition[0].items.size(), 2u);
}

// Reads data that is well formed but points at things that do not exist, then expects Validate to
// name every one of them.
TEST(CatalogDataTest, ValidateFindsWhatTheScreensWouldTripOn)
{
    CatalogData data;
    CatalogReport report;
    data.ReadCharacterCatalog({Entry("Kops", "Character", {"Warrior", "Rare"}, "{}"),
                               Entry("MonsterSlime", "Monster", {"Tank", "Common"}, "{}")},
                              report);
    CatalogEntry ring = Entry("Ring_Rare", "Equipment", {"Rare", "Ring"}, "{}");
    ring.virtualCurrencyPrices = {{"GOLD", 5}};
    data.ReadItemCatalog({ring}, report);
    // World1 has five levels on purpose, so that only World2 is reported for its number of levels.
    // The third level brings in an enemy that was not loaded, the fourth lacks its bonus list, and
    // the fifth has a reward without an entry.
    CatalogJson::Json world = {{"levelJsons",
                                {Level("[36,0,0,0,0,0,0,0,0,0,0,0]"), Level("[1,0,0,0,0,0,0,0,0,0,0,0]"),
                                 Level("[38,0,0,0,0,0,0,0,0,0,0,0]"), R"({"idEnemies":[36]})",
                                 R"({"itemRewardID":"Item:Sword_%0:1"})"}}};
    data.ReadTitleData(
        {{"World1", world.dump()},
         {"World2", World("Short", 4)},
         {"InappDefinitions",
          R"([{"name":"Ring_%0","items":["Item:Ring_%0:1","Character:Kops"],"lockItem":"Lock"}])"},
         {"dailyCharacterSelection", R"([{"itemReward":"Ring_Rare"}])"},
         {"dailyQuestProgressionRewards", R"([{"cost":1,"itemID":"nothing"}])"},
         {"shopCurrencyDefinitions", R"([{"name":"PACK","priceCurrency":"GEMS"}])"}},
        "1.0", report);
    // Reading must be silent here. It shows that the lines found below come from Validate, which
    // writes to the same report.
    ASSERT_TRUE(report.empty());

    EXPECT_FALSE(data.Validate(report));
    // These are parts of messages and are searched one by one, so neither the order nor extra
    // lines matter. "Ring_%0" stands for one id per rarity: "Ring_Rare" exists, but "Ring_Epic"
    // does not and is reported. "Ring_Rare" is listed again as a hero offer because it is an item.
    const char* expected[] = {
        "World1 Level2: enemy \"MonsterWolf\" is in no catalog", // a catalog id without its entry
        "World1 Level3: \"allyBonusList\" holds 0 entries",      // a short level
        "World1 Level4: \"Sword_Rare\" is in no catalog",        // a level reward
        "World2: holds 4 levels",
        "\"Ring_Epic\" is in no catalog", // every rarity word of "%0" must exist
        "lock item \"Lock\"",
        "\"Ring_Rare\" is no hero",
        "\"nothing\" is not an offer string",
        "unknown currency \"GEMS\"",
        "unknown currency \"GOLD\"",
    };
    for (const char* text : expected)
        EXPECT_TRUE(report.Contains(text)) << text;
}

} // namespace
} // namespace ostrel
