#include "progression/rules/CatalogData.h"
#include "progression/rules/HeroEnum.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace ostrel
{
namespace
{

const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path() / "../../../content";

std::string Lines(const CatalogReport& report)
{
    std::string text;
    for (const auto& message : report.messages())
        text += message.text + "\n";
    return text;
}

CatalogData LoadShippedContent(CatalogReport& report)
{
    CatalogData data;
    const auto backend = kContent / "backend";
    if (const auto characters = LoadCatalogFile(backend / "catalogs/Characters.json", report))
        data.ReadCharacterCatalog(*characters, report);
    for (const char* file : {"catalogs/Items.json", "catalogs/InAppPurchases.json"})
        if (const auto items = LoadCatalogFile(backend / file, report))
            data.ReadItemCatalog(*items, report);
    if (const auto titleData = LoadTitleDataFile(backend / "title-data.json", report))
    {
        EXPECT_EQ(data.ReadTitleData(*titleData, "1.0", report), CatalogData::TitleDataResult::Read);
    }
    return data;
}

std::set<std::string> AssetNames(const char* file)
{
    std::ifstream in(kContent / "assets" / file);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    std::set<std::string> names;
    if (json.is_array())
        for (const auto& record : json)
            names.insert(record.value("name", ""));
    return names;
}

TEST(CatalogContentTest, ShippedCatalogsAndTitleDataLoadWithoutARefusal)
{
    CatalogReport report;
    const CatalogData data = LoadShippedContent(report);
    data.Validate(report);
    EXPECT_TRUE(report.empty()) << Lines(report);

    EXPECT_EQ(data.characterCatalog.size(), 11u);
    EXPECT_EQ(data.monsterCatalog.size(), 5u);
    EXPECT_EQ(data.GetWorlds().size(), 3u);
    EXPECT_EQ(data.currentWorldCount, 3);
    for (const auto& world : data.GetWorlds())
        for (const auto& level : world.levels)
            for (auto enemy : level.idEnemies)
                EXPECT_TRUE(HeroEnum::IsNamed(static_cast<std::int32_t>(enemy)));
    // Every equipment slot in every rarity.
    for (const char* base : {"Sword", "Helmet", "Armor", "Boots", "Ring", "Amulet"})
        for (const char* rarity : {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Mythic"})
            EXPECT_EQ(data.itemCatalog.count(std::string(base) + "_" + rarity), 1u) << base << "_" << rarity;
    // The loading consumes "Inapp" and opens "Bundle" store items: the no-ads item must be neither.
    const std::string noAdsClass = [&]
    {
        CatalogReport ignored;
        const auto store = LoadCatalogFile(kContent / "backend/catalogs/InAppPurchases.json", ignored);
        for (const auto& entry : store.value_or(std::vector<CatalogEntry>{}))
            if (entry.itemId == "com.qzv.ostrelfane.noads")
                return entry.itemClass + (entry.usageCount ? " with uses" : "");
        return std::string("missing");
    }();
    EXPECT_NE(noAdsClass, "missing");
    EXPECT_NE(noAdsClass.rfind("Inapp", 0), 0u);
    EXPECT_NE(noAdsClass.rfind("Bundle", 0), 0u);
    EXPECT_EQ(noAdsClass.find("with uses"), std::string::npos);
}

TEST(CatalogContentTest, EveryCatalogIdHasItsAsset)
{
    CatalogReport report;
    const CatalogData data = LoadShippedContent(report);
    const auto heroes = AssetNames("characters.json");
    const auto monsters = AssetNames("monsters.json");
    const auto items = AssetNames("items.json");
    const auto currencies = AssetNames("currencies.json");
    for (const auto& [id, hero] : data.characterCatalog)
        EXPECT_EQ(heroes.count(id), 1u) << id;
    for (const auto& [id, monster] : data.monsterCatalog)
        EXPECT_EQ(monsters.count(id), 1u) << id;
    // Equipment and packs can be granted and drawn; store products never are.
    for (const auto& [id, item] : data.itemCatalog)
    {
        if (item.catalogVersion != "InAppPurchases")
        {
            EXPECT_EQ(items.count(id), 1u) << id;
        }
    }
    for (const char* code : {"SC", "HC", "HE", "QP"})
        EXPECT_EQ(currencies.count(code), 1u) << code;
}

} // namespace
} // namespace ostrel
