// The ascension tab played with injected touches against the backend stand-in: a hero whose
// tokens pay for the ascension, and one whose do not (the server refuses it and the confirmation
// stays open with its button usable); every close of the confirmation gives the tab its button.
#include "tests/screens/heroes/HeroLevelUpFixture.h"

namespace ostrel::testing
{
namespace
{

constexpr const char* kRankUp = "increaseCharacterRank";
// Longer than a button's cool-down between two clicks.
constexpr int kReadingFrames = 70;

class HeroAscensionTest : public HeroLevelUpFixture
{
protected:
    explicit HeroAscensionTest(std::unique_ptr<ARenderBackend> backend = nullptr)
        : HeroLevelUpFixture(std::move(backend))
    {
    }

    void Tap(const std::string& button) { HeroLevelUpFixture::Tap(button, kReadingFrames); }
    bool AscendUsable() const { return ascension->m_ascensionBtn->isInteractable(); }
    int TokenUses(const std::string& heroId) const
    {
        const PlayerItem* token = profile->GetItemByName("Characters", "Character", heroId);
        return token ? token->uses : 0;
    }
};

// Brutos is Rare with three token uses: two tokens against an ascension of one.
TEST_F(HeroAscensionTest, EnoughTokensAscendTheHeroAndRaiseItsCap)
{
    RaiseLevel("Brutos", 30);
    OpenHero("Brutos", HeroPanel::HeroPanelType::AscensionPanel);
    EXPECT_EQ(ascension->m_charPieceCurrencyText->text(), "2/1");
    EXPECT_EQ(ascension->m_xpBarFillImg->fillAmount(), 1.0f);
    EXPECT_TRUE(AscendUsable());
    EXPECT_EQ(ascension->m_characterRarityTxtList[0]->text(), "RARE");
    EXPECT_EQ(ascension->m_characterRarityTxtList[1]->text(), "RARE +1");
    EXPECT_EQ(ascension->m_ascensionCanvasGroup->alpha(), 1.0f);
    EXPECT_EQ(ascension->m_maxOutCanvasGroup->alpha(), 0.0f);

    Tap("Ascend");
    ASSERT_EQ(uiManager->activePopup(), ascensionPopup);
    EXPECT_FALSE(AscendUsable()) << "the button waits for the confirmation";
    const CatalogCharacter& brutos = catalog->characterCatalog.at("Brutos");
    const StatGrowth growth = catalog->GetStatGrowth();
    EXPECT_EQ(ascensionPopup->m_currentMaxLevel->text(), "120");
    EXPECT_EQ(ascensionPopup->m_ascendedMaxLevel->text(), "140");
    EXPECT_EQ(ascensionPopup->m_currentHealth->text(), std::to_string(brutos.GetHealth(30, 0, growth)));
    EXPECT_EQ(ascensionPopup->m_ascendedHealth->text(), std::to_string(brutos.GetHealth(30, 1, growth)));
    EXPECT_EQ(ascensionPopup->m_ascendedArmor->text(), std::to_string(brutos.GetArmor(30, 1, growth)));
    EXPECT_EQ(ascensionPopup->m_currentRarity->text(), words.Translate("RARE"));
    EXPECT_EQ(ascensionPopup->m_ascendedRarity->text(), words.Translate("RARE") + " +1");

    ASSERT_TRUE(driver.ClickNode("ConfirmAscension"));
    EXPECT_TRUE(Busy());
    EXPECT_FALSE(ascensionPopup->m_confirmButton->isInteractable());
    SettleLevelUp();
    EXPECT_EQ(SentCount(kRankUp), 1);
    EXPECT_FALSE(Shown(ascensionPopup->GetObject())) << "a granted ascension closes the confirmation";
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Hero("Brutos").ascensionLevel, 1);
    EXPECT_EQ(TokenUses("Brutos"), 2);
    EXPECT_EQ(ascension->rarityInfo().ascensionBonus, 1);
    EXPECT_EQ(ascension->m_charPieceCurrencyText->text(), "1/2");
    EXPECT_FALSE(AscendUsable()) << "one token does not pay the next ascension of two";

    ReloadAccount();
    EXPECT_EQ(Hero("Brutos").ascensionLevel, 1);
    EXPECT_EQ(TokenUses("Brutos"), 2);
}

// Kops has no spare token: the button is locked, and a confirmation sent anyway is refused.
TEST_F(HeroAscensionTest, TooFewTokensAreRefusedAndTheConfirmationStaysOpen)
{
    OpenHero("Kops", HeroPanel::HeroPanelType::AscensionPanel);
    EXPECT_EQ(ascension->m_charPieceCurrencyText->text(), "0/1");
    EXPECT_EQ(ascension->m_xpBarFillImg->fillAmount(), 0.0f);
    EXPECT_FALSE(AscendUsable());
    Tap("Ascend");
    EXPECT_EQ(uiManager->activePopup(), nullptr) << "a locked button opens nothing";

    uiManager->OpenPopup(*ascensionPopup);
    ascensionPopup->Init("Kops", *ascension);
    driver.AdvanceFrames(2);
    ASSERT_TRUE(driver.ClickNode("ConfirmAscension"));
    SettleLevelUp();
    EXPECT_EQ(SentCount(kRankUp), 1);
    EXPECT_TRUE(Shown(ascensionPopup->GetObject()));
    EXPECT_TRUE(ascensionPopup->m_confirmButton->isInteractable());
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Hero("Kops").ascensionLevel, 0);

    Tap("CloseAscension");
    EXPECT_FALSE(Shown(ascensionPopup->GetObject()));
    EXPECT_FALSE(AscendUsable()) << "the close gives the button back only when the tokens pay";
    ReloadAccount();
    EXPECT_EQ(Hero("Kops").ascensionLevel, 0);
}

// The back key closes the confirmation like its close button: the tab gets its button back.
TEST_F(HeroAscensionTest, EveryCloseOfTheConfirmationGivesTheButtonBack)
{
    OpenHero("Brutos", HeroPanel::HeroPanelType::AscensionPanel);
    Tap("Ascend");
    ASSERT_EQ(uiManager->activePopup(), ascensionPopup);
    ASSERT_FALSE(AscendUsable());
    driver.PressKey(KeyCode::Back);
    EXPECT_FALSE(Shown(ascensionPopup->GetObject()));
    EXPECT_TRUE(AscendUsable());
    EXPECT_EQ(SentCount(kRankUp), 0);
}

class HeroAscensionPictureTest : public HeroAscensionTest
{
protected:
    HeroAscensionPictureTest() : HeroAscensionTest(Offscreen(error)) {}

    std::string error;
};

TEST_F(HeroAscensionPictureTest, TheAscensionTabIsDrawnWhole)
{
    if (!render)
        GTEST_SKIP() << "no software renderer: " << error;
    RaiseLevel("Brutos", 30);
    OpenHero("Brutos", HeroPanel::HeroPanelType::AscensionPanel);
    SavePicture("ascension.png");
}

} // namespace
} // namespace ostrel::testing
