#include "progression/CatalogManager.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

CatalogEntry Hero(std::string id, std::string customData)
{
    CatalogEntry entry;
    entry.itemId = std::move(id);
    entry.itemClass = "Character";
    entry.tags = {"Mage", "Epic"};
    entry.customData = std::move(customData);
    return entry;
}

TEST(CatalogManagerTest, OneInstancePerSceneThatLogsWhatItRefuses)
{
    Engine engine;
    auto* catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
    ASSERT_EQ(CatalogManager::Instance(), catalog);

    LogCapture log;
    catalog->OnGetCharacterCatalog({Hero("Psilo", ""), Hero("Lyra", R"({"baseHealth":"many"})")});
    catalog->OnGetItemCatalog({Hero("Sword_Rare", "")});
    EXPECT_TRUE(testing::Logged(log, LogLevel::Error, {"character 0"}));
    EXPECT_TRUE(log.Contains("\"baseHealth\""));
    EXPECT_TRUE(testing::Logged(log, LogLevel::Warning, {"item 0"}));
    EXPECT_NE(catalog->GetCharacterOrMonster("Psilo"), nullptr);
    EXPECT_EQ(catalog->itemCatalog.count("Sword_Rare"), 1u);
}

TEST(CatalogManagerTest, VersionMismatchRaisesTheEventAndReadsNoBalancing)
{
    Engine engine;
    auto* catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
    int raised = 0;
    catalog->onVersionMissmatch.Add([&] { ++raised; });

    catalog->SetInstalledVersion("1.4");
    catalog->OnGetTitleData({{"currentVersion", "1.10"}, {"reviveButtonProbability", "50"}});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(catalog->reviveButtonProbability, 0);

    catalog->SetInstalledVersion("1.10");
    catalog->OnGetTitleData({{"currentVersion", "1.10"}, {"reviveButtonProbability", "50"}});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(catalog->reviveButtonProbability, 50);
}

} // namespace
} // namespace ostrel
