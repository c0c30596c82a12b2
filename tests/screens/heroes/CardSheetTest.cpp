// Every card kind in its looks on one sheet, drawn by the software renderer and left as
// build/card-sheet.png for a person to look at.
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "framework/UiBuilder.h"
#include "framework/UiTheme.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/CharacterCardBuilder.h"
#include "screens/heroes/EarningUI.h"
#include "screens/heroes/EarningUIBuilder.h"
#include "screens/heroes/HeroCharacterCard.h"
#include "screens/heroes/HeroCharacterCardBuilder.h"
#include "screens/heroes/ItemCard.h"
#include "screens/heroes/ItemCardBuilder.h"
#include "screens/heroes/ItemSelectCard.h"
#include "screens/heroes/ItemSelectCardBuilder.h"
#include "screens/heroes/RewardCard.h"
#include "screens/heroes/RewardCardBuilder.h"
#include "screens/heroes/StatDisplayInfo.h"
#include "screens/heroes/StatDisplayInfoBuilder.h"
#include "tests/screens/heroes/CardsFixture.h"

#include <cmath>
#include <filesystem>

namespace ostrel
{
namespace
{

// Lays out rows of cards on one canvas, renders them offscreen to a picture file, reads the file
// back and checks chosen pixels. Each row builder places its cards around a fixed height measured
// from the canvas centre, y up, and the pixel checks use the same constants, so moving a row moves
// its checks with it. The account is filled before the cards that show it are initialised. Frames
// have to run between building the sheet and saving it.
constexpr float kHeroRowY = 393.0f;
constexpr float kCollectionRowY = 218.0f;
constexpr float kItemRowY = 22.0f;
constexpr float kRewardRowY = -128.0f;
constexpr float kEarningRowY = -226.0f;
constexpr float kStatRowY = -279.0f;
constexpr float kChooserRowY = -388.0f;

bool Near(Color a, Color b)
{
    // Allows just under 8 of 255 steps in each channel, enough for rounding to 8 bits and back.
    // Alpha is not compared.
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

// The pixel of a canvas point (from the canvas centre, y up).
Color PixelAt(const Image& image, Vec2 point)
{
    // Image pixels count from the top left with y down, so y is subtracted. On the 540 by 960
    // screen the point (-265, 393) is column 5, row 87.
    return image.GetPixel(static_cast<int>(UiTheme::kScreenSize.x / 2.0f + point.x),
                          static_cast<int>(UiTheme::kScreenSize.y / 2.0f - point.y));
}

class CardSheetTest : public testing::CardsFixture
{
protected:
    void BuildSheet()
    {
        UiBuilder::AddBackdrop(*canvas, "Backdrop", UiTheme::kBackdrop);
        // Heroes come before the rows because the cards take their looks from the account. Izael
        // is left unowned, which gives the hero row its grey frame.
        OwnHero("Kops", 25, 1);
        OwnHero("Brutos", 7);
        OwnHero("Lyra", 60, 2);
        OwnHero("Damian", 3);
        HeroRow();
        CollectionRow();
        ItemRow();
        RewardRow();
        EarningUI& earning = EarningUIBuilder::Build(*canvas, "Earning", "currency_sc", {0.0f, kEarningRowY});
        earning.SetValue("12.5K");
        earning.SetSpeed("350/min");
        StatRow();
        OwnEquipment("chooser-ring", "Ring_Mythic", 8, 900);
        // Puts the ring on Lyra, under the id OwnHero gave her record, before the chooser row is
        // initialised for Kops, so the row has an item that another hero wears.
        profile->AddCharacter("char-Lyra", {{"ringItemID", {"chooser-ring"}}});
        ItemSelectCardBuilder::Build(*canvas, "Chooser", assets, {0.0f, kChooserRowY})
            .Init("chooser-ring", "Kops");
    }

    void HeroRow()
    {
        const float xs[] = {-202.0f, -67.0f, 68.0f, 203.0f};
        const char* heroes[] = {"Kops", "Brutos", "Izael", "Lyra"};
        for (int i = 0; i < 4; ++i)
        {
            CharacterCard& card = CharacterCardBuilder::Build(*canvas, std::string("Hero") + heroes[i],
                                                              assets, {xs[i], kHeroRowY});
            card.InitCharGraphics(heroes[i]);
            heroCards[i] = &card;
        }
        // Index 3 is Lyra. This comes after InitCharGraphics so that the Mythic look given here is
        // the one left on the card.
        heroCards[3]->InitRarityGraphics(RarityType::Mythic, 1);
    }

    void CollectionRow()
    {
        struct Look
        {
            const char* hero;
            const char* text;
            float fill;
            bool maxOut;
        };
        // Text and fill are separate inputs, so they are kept in step by hand: "2/3" goes with
        // 0.66 and "1/4" with 0.25. Lyra shows the maxed-out look, without a count.
        const Look looks[] = {
            {"Kops", "2/3", 0.66f, false},
            {"Damian", "3/3", 1.0f, false},
            {"Lyra", "", 1.0f, true},
            {"Zhang", "1/4", 0.25f, false},
        };
        const float xs[] = {-202.0f, -67.0f, 68.0f, 203.0f};
        for (int i = 0; i < 4; ++i)
            HeroCharacterCardBuilder::Build(*canvas, std::string("Collection") + looks[i].hero, assets,
                                            {xs[i], kCollectionRowY})
                .Init(looks[i].hero, looks[i].text, looks[i].fill, true, looks[i].maxOut);
    }

    void ItemRow()
    {
        const float xs[] = {-195.0f, -65.0f, 65.0f, 195.0f};
        // The instance must be in the profile before its card is initialised, since the card is
        // given no more than the instance id and two flags. The other owned items in this row
        // follow the same order.
        OwnEquipment("sheet-sword", "Sword_Epic", 4, 120);
        ItemCard& stacked = ItemCardBuilder::Build(*canvas, "ItemEquipment", assets, {xs[0], kItemRowY});
        stacked.InitItemGraphics("sheet-sword", true, true);
        stacked.IncreaseCount();
        OwnGeneralItem("sheet-pack", "ItemContainerReward", 3);
        ItemCardBuilder::Build(*canvas, "ItemGeneral", assets, {xs[1], kItemRowY})
            .InitItemGraphics("sheet-pack", true, true);
        OwnEquipment("sheet-boots", "Boots_Uncommon", 0, 0);
        ItemCard& picked = ItemCardBuilder::Build(*canvas, "ItemPicked", assets, {xs[2], kItemRowY});
        picked.InitItemGraphics("sheet-boots", true, false);
        picked.SetScrapPreviewed(true);
        emptySlot = &ItemCardBuilder::Build(*canvas, "ItemEmpty", assets, {xs[3], kItemRowY});
        emptySlot->InitItemGraphics("", true, false);
    }

    void RewardRow()
    {
        const RewardInfo rewards[] = {
            {RewardType::Character, 5, "Yola"},
            {RewardType::Item, 1, "Helmet_Legendary"},
            {RewardType::Currency, 1500, "SC"},
            {RewardType::Currency, 250, "HC"},
        };
        const float xs[] = {-180.0f, -60.0f, 60.0f, 180.0f};
        for (int i = 0; i < 4; ++i)
            RewardCardBuilder::Build(*canvas, "Reward" + std::to_string(i), assets, {xs[i], kRewardRowY})
                .Init(rewards[i]);
    }

    void StatRow()
    {
        StatDisplayInfo& row = StatDisplayInfoBuilder::Build(*canvas, "Stat", {0.0f, kStatRowY});
        row.SetStatsInfo(assets.attackDamage());
        row.statIcon->sprite.texture = assets.attackDamage().iconOutline;
        row.statIcon->color = assets.attackDamage().color;
        row.statName->SetText(words.Translate(assets.attackDamage().name));
        row.baseStat->SetText("128");
        row.plus->SetText("+");
        row.bonusStat->SetText("<b>24</b>");
    }

    // Filled by HeroRow in the order of its names, so 0 is Kops and 3 is Lyra. The scene owns the
    // cards, and the pointers are null until the sheet is built.
    CharacterCard* heroCards[4] = {};
    ItemCard* emptySlot = nullptr;
};

TEST_F(CardSheetTest, EveryCardKindIsDrawnInItsLooks)
{
    std::string error;
    auto backend = SdlOffscreenBackend::Create(UiTheme::kScreenSize, error);
    if (!backend)
        GTEST_SKIP() << "no software renderer: " << error;
    // The render system takes over the backend on the next line, which empties the unique_ptr.
    // This plain pointer keeps the screenshot call within reach and is good for as long as render
    // lives.
    SdlOffscreenBackend* offscreen = backend.get();
    RenderSystem render(engine, std::move(backend));
    BuildSheet();
    engine.RunFrames(3);

    const std::string path = (std::filesystem::current_path() / "card-sheet.png").string();
    // Stops the test if saving fails; otherwise a picture left by an earlier run could be loaded
    // and checked instead.
    ASSERT_TRUE(offscreen->SaveScreenshot(path));
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);

    // The frame's edge, inside the card's left border.
    const auto frame = [&](float x, float y) { return PixelAt(*image, {x - 63.0f, y}); };
    const Color kopsRarity = assets.GetRarity(heroCards[0]->rarityInfo.rarity).rarityColor;
    EXPECT_TRUE(Near(frame(-202.0f, kHeroRowY), kopsRarity)) << "an owned hero's frame in its rarity colour";
    const Color grey = frame(68.0f, kHeroRowY);
    // Compares the channels with each other, so any shade of grey passes and a rarity tint does
    // not.
    EXPECT_TRUE(std::fabs(grey.r - grey.g) < 0.03f && std::fabs(grey.g - grey.b) < 0.03f)
        << "the frame of a hero not owned is grey";
    EXPECT_FALSE(Near(PixelAt(*image, {-202.0f, kHeroRowY + 16.0f}), CardArt::kCardInside))
        << "the hero's portrait is drawn";
    EXPECT_TRUE(Near(PixelAt(*image, {195.0f - 40.0f, kItemRowY + 40.0f}), Color::FromRgb(0x2A3044)))
        << "the empty slot covers its card";
    // The point (-232, -188) is column 38, row 668, near the first reward card's lower left
    // corner. The check depends on Yola being Legendary in the shipped assets.
    EXPECT_TRUE(Near(PixelAt(*image, {-180.0f - 52.0f, kRewardRowY - 60.0f}),
                     assets.GetRarity(RarityType::Legendary).rarityColor))
        << "a hero reward on its rarity colour";
    // y = -478 is row 958 of 960, so a row that grew down to the bottom edge would cover the
    // backdrop here.
    EXPECT_TRUE(Near(PixelAt(*image, {0.0f, -478.0f}), UiTheme::kBackdrop))
        << "the sheet ends above the bottom";
}

} // namespace
} // namespace ostrel
