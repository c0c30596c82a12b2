#include "progression/GameAssets.h"

#include "engine/io/Log.h"
#include "engine/locale/LocalisationTable.h"
#include "progression/rules/HeroEnum.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ostrel
{
namespace
{

const std::filesystem::path kShippedContent = std::filesystem::path(__FILE__).parent_path() / "../../content";

nlohmann::json Hero(const std::string& id, const std::string& title)
{
    return {{"name", id},
            {"title", title},
            {"story", ""},
            {"factionType", "Norn"},
            {"classType", "Tank"},
            {"characterSprite", id + "_full"},
            {"characterPreviewSprite", id + "_preview"},
            {"characterPortraitSprite", id + "_portrait"},
            {"spellSprite", id + "_spell"},
            {"passiveSprite", id + "_passive"},
            {"characterPreview", ""},
            {"characterEntity", "entity_" + id},
            {"characterModel", "model_" + id},
            {"squadFightEntity", ""}};
}

bool HasErrorAt(const std::vector<std::string>& errors, const std::string& path)
{
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.rfind(path + ":", 0) == 0; });
}

TEST(GameAssets, ShippedRegistryLoadsWithoutErrors)
{
    std::vector<std::string> errors;
    GameAssets assets = GameAssets::Load(kShippedContent, errors);
    for (const auto& error : errors)
        ADD_FAILURE() << error;
    assets.Initialize();

    EXPECT_EQ(assets.GetRarity(RarityType::Mythic).rarityType, RarityType::Mythic);
    EXPECT_EQ(assets.GetClass(ClassType::Boss).classType, ClassType::Boss);
    EXPECT_EQ(assets.GetFaction(FactionType::Louxan).factionType, FactionType::Louxan);
    EXPECT_GE(assets.rewardSprites().size(), 3u);
    ASSERT_NE(assets.GetAvatar(0), nullptr);
    // Every currency a reward can carry must be drawable.
    for (const char* code : {"SC", "HC", "HE", "QP"})
        EXPECT_NE(assets.TryGetCurrencyAssets(code), nullptr) << code;
    for (int number = 0; number <= 38; ++number)
    {
        const std::string_view id = HeroEnum::Id(static_cast<HeroEnum::Heroes>(number));
        if (id.starts_with("Monster"))
        {
            EXPECT_NE(assets.TryGetMonsterAssets(id), nullptr) << id;
        }
    }

    // The terms the registry names must be in the shipped English table.
    std::vector<std::string> tableErrors;
    const auto english = LocalisationTable::Load(kShippedContent, "en", tableErrors);
    for (const auto& stat : assets.stats())
    {
        EXPECT_TRUE(english.Has(stat.name)) << stat.name;
        EXPECT_TRUE(english.Has(stat.shortName)) << stat.shortName;
        EXPECT_GE(stat.gradientColor.size(), 2u);
    }
    for (const auto& row : assets.classes())
        EXPECT_TRUE(english.Has(row.classDescription)) << row.classDescription;
    for (const auto& row : assets.factions())
        EXPECT_TRUE(english.Has(row.factionDescription)) << row.factionDescription;
}

TEST(GameAssets, LaterEntryOfOneIdIsFoundAndTheDuplicateReported)
{
    GameAssets assets;
    std::vector<std::string> errors;
    assets.ReadCharacters(
        nlohmann::json::array({Hero("Kops", "first"), Hero("Wei", "wei"), Hero("Kops", "second")}),
        "assets/characters.json", errors);
    assets.Initialize();
    ASSERT_NE(assets.TryGetCharacterAssets("Kops"), nullptr);
    EXPECT_EQ(assets.TryGetCharacterAssets("Kops")->title, "second");
    EXPECT_EQ(assets.TryGetCharacterAssets("Kops")->classType, ClassType::Tank);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(HasErrorAt(errors, "assets/characters.json[2].name"));

    // A second Initialize only overwrites: nothing read before goes away.
    errors.clear();
    assets.ReadCharacters(nlohmann::json::array({Hero("Theos", "theos")}), "assets/more.json", errors);
    assets.Initialize();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(assets.characterAssets().size(), 3u);
}

TEST(GameAssets, MissingIdFailsWithALineNamingIt)
{
    GameAssets assets;
    std::vector<std::string> errors;
    assets.ReadItems(nlohmann::json::parse(R"([{"name": "sword_01", "sprite": "sword"}])"),
                     "assets/items.json", errors);
    assets.Initialize();

    LogCapture log;
    EXPECT_EQ(assets.TryGetCurrencyAssets("QP"), nullptr);
    EXPECT_EQ(assets.TryGetMonsterAssets("MonsterSlime"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "a try-read is silent";

    EXPECT_EQ(assets.GetCurrencyAssets("QP"), nullptr);
    EXPECT_EQ(assets.GetCharacterAssets("Aponi"), nullptr);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("\"QP\""));
    EXPECT_TRUE(log.Contains("\"Aponi\""));
    ASSERT_NE(assets.GetItemAssets("sword_01"), nullptr);
    EXPECT_EQ(assets.GetItemAssets("sword_01")->sprite, "sword");
}

TEST(GameAssets, BadRecordsAreReportedWithTheirPathAndLeftOut)
{
    auto noClass = Hero("Kops", "t");
    noClass.erase("classType");
    auto allClass = Hero("Wei", "t");
    allClass["classType"] = "All";
    auto emptySprite = Hero("Theos", "t");
    emptySprite["spellSprite"] = "";
    auto misspelt = Hero("Wilhem", "t");
    misspelt["tilte"] = "t";

    GameAssets assets;
    std::vector<std::string> errors;
    assets.ReadCharacters(
        nlohmann::json::array({noClass, allClass, emptySprite, misspelt, 7, Hero("Gao", "ok")}),
        "assets/characters.json", errors);
    assets.ReadCurrencies(nlohmann::json::parse(R"([{"name": "SC", "sprite": "sc", "color": [1, 2, 0]}])"),
                          "assets/currencies.json", errors);
    assets.ReadMonsters(nlohmann::json::parse(R"({"name": "MonsterToad"})"), "assets/monsters.json", errors);

    for (const char* path :
         {"assets/characters.json[0].classType", "assets/characters.json[1].classType",
          "assets/characters.json[2].spellSprite", "assets/characters.json[3].tilte",
          "assets/characters.json[4]", "assets/currencies.json[0].color", "assets/monsters.json"})
        EXPECT_TRUE(HasErrorAt(errors, path)) << path;
    EXPECT_EQ(errors.size(), 7u);
    ASSERT_EQ(assets.characters().size(), 1u);
    EXPECT_EQ(assets.characters()[0].name, "Gao");
    EXPECT_TRUE(assets.currencies().empty());
}

nlohmann::json ClassRow(const char* type)
{
    return {{"classType", type},       {"classDescription", "D"},      {"classIconSprite", "i"},
            {"classIconOutline", "o"}, {"goldenClassIconSprite", "g"}, {"classColor", {1, 0, 0, 1}}};
}

TEST(GameAssets, PositionalTablesMustBeCompleteAndInEnumOrder)
{
    auto classes = nlohmann::json::array();
    for (const char* type : {"Warrior", "Ranger", "Tank", "Assassin", "Mage", "Support", "Boss"})
        classes.push_back(ClassRow(type));
    const nlohmann::json tables = {{"classes", classes},
                                   {"raritys", nlohmann::json::array()},
                                   {"avatars", {"avatar_0", "avatar_1"}},
                                   {"rewardSprites", {"chest_0", "chest_1"}}};

    GameAssets assets;
    std::vector<std::string> errors;
    assets.ReadTables(tables, "assets/tables.json", errors);

    for (const char* path :
         {"assets/tables.json.classes[1].classType", "assets/tables.json.classes[2].classType",
          "assets/tables.json.raritys", "assets/tables.json.rewardSprites", "assets/tables.json.factions",
          "assets/tables.json.stats"})
        EXPECT_TRUE(HasErrorAt(errors, path)) << path;

    // Rows in the wrong place keep their defaults; every row stays readable by position.
    EXPECT_EQ(assets.GetClass(ClassType::Warrior).classColor, Color(1, 0, 0, 1));
    EXPECT_EQ(assets.GetClass(ClassType::Ranger).classType, ClassType::Ranger);
    EXPECT_EQ(assets.GetClass(ClassType::Ranger).classIconSprite, "");
    EXPECT_EQ(assets.GetRarity(RarityType::Mythic).rarityType, RarityType::Mythic);
    EXPECT_EQ(assets.stats().size(), GameAssets::kStatRowCount);
    EXPECT_EQ(&assets.defense(), &assets.stats()[23]);
}

TEST(GameAssets, AvatarIndexFromTheSaveFileIsChecked)
{
    GameAssets assets;
    std::vector<std::string> errors;
    assets.ReadTables({{"avatars", {"avatar_0", "avatar_1"}}}, "assets/tables.json", errors);
    ASSERT_NE(assets.GetAvatar(1), nullptr);
    EXPECT_EQ(*assets.GetAvatar(1), "avatar_1");

    LogCapture log;
    EXPECT_EQ(assets.GetAvatar(2), nullptr);
    EXPECT_EQ(assets.GetAvatar(-1), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
} // namespace ostrel
