// The hero panel's story tab against the backend stand-in: the hero's words and pictures, and the
// reward for a first reading, paid once per hero, asked for only once the biography is marked
// read on the server, and shown only when it was paid.
#include "tests/screens/heroes/HeroPanelsFixture.h"

namespace ostrel::testing
{
namespace
{

using Type = HeroPanel::HeroPanelType;

class HeroStoryPanelTest : public HeroPanelsFixture
{
protected:
    void SetUp() override
    {
        StartAccount({{"SC", 1000}, {"HC", 100}, {"HE", 0}, {"QP", 0}},
                     {"Character:Kops:1", "Character:Lyra:1"});
    }

    bool Read(const std::string& heroId) const { return profile->GetCharacterData(heroId)->biographyRead; }
    bool RewardShown() const { return uiManager->activePopup() == rewardPopup; }
    // Refuses every request named `name` (a server function's name for those).
    void RefuseAll(const std::string& name)
    {
        refuse = [name](const BackendRequest& request)
        { return request.name == name || request.argument.value("FunctionName", "") == name; };
    }
};

TEST_F(HeroStoryPanelTest, TheStoryShowsTheHerosWordsPicturesAndFaction)
{
    OpenHero("Kops", Type::StoryPanel);
    EXPECT_TRUE(story->isShown());
    EXPECT_EQ(story->m_characterName->text(), "Kops");
    EXPECT_EQ(story->m_characterTitle->text(), "The Jaguar Blade");
    EXPECT_EQ(story->m_characterStory->text(), words.Translate("HERO/KOPS_STORY"));
    EXPECT_EQ(story->m_characterPreview->sprite.texture,
              content.assets.GetCharacterAssets("Kops")->characterSprite);
    const GameAssets::Faction& quetzal = content.assets.GetFaction(FactionType::Quetzal);
    EXPECT_EQ(story->m_factionBackground->sprite.texture, quetzal.factionStorySprite);
    EXPECT_EQ(story->m_factionIcon->sprite.texture, quetzal.factionStoryIconSprite);
    EXPECT_EQ(money->currencies, (std::vector<std::string>{"HC"}));
}

TEST_F(HeroStoryPanelTest, EveryShippedHeroHasATitleAndABiography)
{
    for (const GameAssets::CharacterAssetsSO& hero : content.assets.characters())
        for (const char* suffix : {"_TITLE", "_STORY"})
            EXPECT_TRUE(words.Has("HERO/" + LocalisationTable::ToUpperAscii(hero.name) + suffix))
                << hero.name << suffix;
}

// The reward used to be asked for before the biography was marked read: the server, which pays
// only for a biography it knows is read, refused it every time.
TEST_F(HeroStoryPanelTest, AFirstReadingMarksTheBiographyReadThenPaysTheRewardOnce)
{
    OpenHero("Kops", Type::StoryPanel);
    EXPECT_TRUE(uiManager->isProcessingPopupOpen());
    Settle();
    EXPECT_EQ(sent, (std::vector<std::string>{BackendRequestName::UpdateCharacterData,
                                              BackendRequestName::AddCurrency}));
    EXPECT_TRUE(Read("Kops"));
    EXPECT_EQ(Balance("HC"), 200);
    EXPECT_FALSE(uiManager->isProcessingPopupOpen());
    ASSERT_TRUE(RewardShown());
    EXPECT_EQ(rewardPopup->rewardList().size(), 1u);
    EXPECT_EQ(rewardPopup->rewardList()[0]->m_countText->text(), "x100");
    ASSERT_TRUE(driver.ClickNode("Close"));
    EXPECT_FALSE(RewardShown());
    EXPECT_FALSE(rewardPopup->GetObject().activeSelf());

    // Read now: a second opening sends nothing.
    sent.clear();
    ASSERT_TRUE(driver.ClickNode("EquipmentTab"));
    ASSERT_TRUE(driver.ClickNode("StoryTab"));
    Settle();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Balance("HC"), 200);
    EXPECT_FALSE(RewardShown());

    // Another hero's biography pays once more.
    ASSERT_TRUE(driver.ClickNode("NextHero"));
    Settle();
    EXPECT_EQ(hero->idCharacter(), "Lyra");
    EXPECT_EQ(Balance("HC"), 300);
    EXPECT_TRUE(RewardShown());
}

TEST_F(HeroStoryPanelTest, AFailedWriteAsksForNoRewardAndTheNextOpeningTriesAgain)
{
    RefuseAll(BackendRequestName::UpdateCharacterData);
    OpenHero("Kops", Type::StoryPanel);
    Settle();
    EXPECT_EQ(SentCount(BackendRequestName::AddCurrency), 0);
    EXPECT_FALSE(Read("Kops"));
    EXPECT_EQ(Balance("HC"), 100);
    EXPECT_FALSE(uiManager->isProcessingPopupOpen());
    EXPECT_FALSE(RewardShown());

    refuse = nullptr;
    ASSERT_TRUE(driver.ClickNode("EquipmentTab"));
    ASSERT_TRUE(driver.ClickNode("StoryTab"));
    Settle();
    EXPECT_TRUE(Read("Kops"));
    EXPECT_EQ(Balance("HC"), 200);
    EXPECT_TRUE(RewardShown());
}

TEST_F(HeroStoryPanelTest, ARefusedRewardShowsNoPopup)
{
    RefuseAll(BackendRequestName::AddCurrency);
    OpenHero("Kops", Type::StoryPanel);
    Settle();
    EXPECT_TRUE(Read("Kops"));
    EXPECT_EQ(Balance("HC"), 100);
    EXPECT_FALSE(uiManager->isProcessingPopupOpen());
    EXPECT_FALSE(RewardShown());
}

TEST_F(HeroStoryPanelTest, OpeningTheStoryAgainWhileItsRequestsAreOutSendsNothingMore)
{
    OpenHero("Kops", Type::StoryPanel);
    story->Init("Kops");
    Settle();
    EXPECT_EQ(SentCount(BackendRequestName::UpdateCharacterData), 1);
    EXPECT_EQ(SentCount(BackendRequestName::AddCurrency), 1);
    EXPECT_EQ(Balance("HC"), 200);
}

} // namespace
} // namespace ostrel::testing
