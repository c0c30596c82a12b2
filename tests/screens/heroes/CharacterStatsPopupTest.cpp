// The hero stat popup against the backend stand-in: the sixteen rows of a known hero wearing
// items the server put on it, and of a hero wearing nothing.
#include "tests/screens/heroes/HeroPanelsFixture.h"

#include "engine/render/sdl/SdlOffscreenBackend.h"

#include <filesystem>

namespace ostrel::testing
{
namespace
{

class CharacterStatsPopupTest : public HeroPanelsFixture
{
protected:
    using HeroPanelsFixture::HeroPanelsFixture;

    void SetUp() override
    {
        StartAccount({{"SC", 1000}, {"HC", 100}, {"HE", 0}, {"QP", 0}},
                     {"Character:Kops:1", "Character:Lyra:1", "Item:Sword_Rare:1", "Item:Helmet_Rare:1",
                      "Item:Armor_Rare:1", "Item:Ring_Rare:1", "Item:Amulet_Epic:1"});
    }

    struct Row
    {
        std::string name;
        std::string base;
        std::string bonus;
        bool plus;
        bool operator==(const Row&) const = default;
        friend void PrintTo(const Row& row, std::ostream* out)
        {
            *out << row.name << " " << row.base << (row.plus ? " +" : " ") << row.bonus;
        }
    };

    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        for (const Ref<StatDisplayInfo>& row : stats->statDisplayList())
            rows.push_back({row->statName->text(), row->baseStat->text(), row->bonusStat->text(),
                            row->plus->GetObject().activeSelf()});
        return rows;
    }

    void Open(const std::string& heroId)
    {
        OpenHero(heroId);
        uiManager->OpenPopup<CharacterStatsPopup>().Init(heroId);
        driver.AdvanceFrames(1);
    }
};

// Kops at level 1 wears a sword (attack 18, ability 9, critical chance 4), a helmet (health 88,
// magic resistance 2.2), an armour (health 132, armour 3.3), a ring (ability 13, energy 11,
// critical multiplier 0.22) and an amulet (life steal 0.096, tenacity 0.16, attack speed 0.16,
// armour penetration 3.2). Every figure is cut to a whole number, the items' armour and magic
// resistance before they count ten times; a bonus that would read 0 is not shown.
TEST_F(CharacterStatsPopupTest, TheSixteenRowsOfAKnownHeroWithItsItems)
{
    for (const char* item : {"Sword_Rare", "Helmet_Rare", "Armor_Rare", "Ring_Rare", "Amulet_Epic"})
        Equip("Kops", item);
    Open("Kops");
    ASSERT_EQ(uiManager->activePopup(), stats);
    EXPECT_EQ(Rows(), (std::vector<Row>{
                          {"HEALTH POINTS", "115", "220", true},
                          {"ATTACK DAMAGE", "28", "18", true},
                          {"ABILITY POWER", "0", "22", true},
                          {"ARMOR", "40", "30", true},
                          {"MAGIC RESISTANCE", "20", "20", true},
                          {"ARMOR PENETRATION", "0%", "3%", true},
                          {"MAGIC PENETRATION", "0%", "", false},
                          {"CRITICAL CHANCE", "10%", "4%", true},
                          {"CRITICAL DAMAGE", "x1", "", false},
                          {"ATTACK SPEED", "0", "", false},
                          {"LIFE STEAL", "0%", "", false},
                          {"DODGE CHANCE", "0%", "", false},
                          {"TENACITY", "0%", "", false},
                          {"ENERGY", "120", "11", true},
                          {"MOVE SPEED", "1", "", false},
                          {"RANGE", "1", "", false},
                      }));

    // Each row shows its stat's icon, on backgrounds of alternating strength.
    const auto& rows = stats->statDisplayList();
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i]->statIcon->sprite.texture,
                  content.assets.GetStatsInfo(CharacterStatsPopup::kStatRows[i]).icon)
            << i;
        EXPECT_FLOAT_EQ(rows[i]->background->color.a, i % 2 == 0 ? 0.83f : 0.6f) << i;
    }
    ASSERT_TRUE(driver.ClickNode("Close"));
    EXPECT_EQ(uiManager->activePopup(), nullptr);
    EXPECT_EQ(uiManager->currentPanel(), hero);
}

TEST_F(CharacterStatsPopupTest, AHeroWearingNothingShowsNoBonusAndAReopeningRefillsTheRows)
{
    Equip("Kops", "Sword_Rare");
    Open("Kops");
    ASSERT_TRUE(driver.ClickNode("Close"));
    uiManager->OpenPopup<CharacterStatsPopup>().Init("Lyra");
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), CharacterStatsPopup::kStatCount);
    EXPECT_EQ(rows[0], (Row{"HEALTH POINTS", "80", "", false}));
    EXPECT_EQ(rows[15], (Row{"RANGE", "5", "", false}));
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.bonus, "") << row.name;
        EXPECT_FALSE(row.plus) << row.name;
    }
}

class CharacterStatsPictureTest : public CharacterStatsPopupTest
{
protected:
    CharacterStatsPictureTest()
        : CharacterStatsPopupTest(SdlOffscreenBackend::Create(UiTheme::kScreenSize, error))
    {
    }

    std::string error;
};

TEST_F(CharacterStatsPictureTest, TheSixteenRowsFitInsideThePopup)
{
    if (!render)
        GTEST_SKIP() << "no software renderer: " << error;
    Equip("Kops", "Sword_Rare");
    Open("Kops");
    driver.AdvanceFrames(2);
    const std::string path = (std::filesystem::current_path() / "hero-stats.png").string();
    ASSERT_TRUE(render->backend().SaveScreenshot(path));
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    const Color frame = image->GetPixel(270, 95);
    const Vec2 first = *Canvas::FindNodeInputPoint(engine, "StatRow");
    EXPECT_NE(image->GetPixel(static_cast<int>(first.x), static_cast<int>(first.y)), frame)
        << "the first row";
    // The close button sits under the last row, inside the frame.
    const Vec2 close = *Canvas::FindNodeInputPoint(engine, "Close");
    EXPECT_GT(close.y, first.y + 15.0f * 43.0f);
    EXPECT_LT(close.y, 960.0f);
}

} // namespace
} // namespace ostrel::testing
