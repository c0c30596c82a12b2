// The opening of a pack on the real game against the backend stand-in, driven by touches: the
// closed pack waits for a touch (which the tutorial hears), the cards come face down and turn one
// tap each, open all turns the rest, collect goes back; a turned hero card's second tap shows the
// hero and the vault comes back to its cards; however the cards are left, they stop being heard.
#include "tests/screens/campaign/VaultGame.h"

#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "framework/UiTheme.h"

namespace ostrel::testing
{
namespace
{

// Every test calls Start first, because the helpers use game without checking it. A card is
// reached in two ways by the same index: as an object through Card, and as a node name for touches
// through CardName.
class VaultBoosterTest : public ::testing::Test
{
protected:
    ~VaultBoosterTest() override
    {
        // The listener captures this fixture while the event is static, so it has to be removed
        // before the fixture goes.
        VaultPanelPreview::onOpenPack.Remove(m_openToken);
        HubGame::ForgetProcessState();
    }

    VaultPanel& panel() const { return game->vault(); }
    // at() throws on an index past the cards, so a pack smaller than expected fails the test at
    // once.
    VaultReward& Card(std::size_t index) const { return *panel().m_vaultRewards.at(index); }
    static std::string CardName(std::size_t index) { return "VaultReward" + std::to_string(index); }
    // A missing object counts as not shown, and so does an active one under an inactive parent.
    bool Shown(const Ref<Object>& object) const { return object && object->activeInHierarchy(); }
    bool FaceShown(std::size_t index) const
    {
        return Shown(Card(index).m_frontContainer) && !Shown(Card(index).m_backContainer);
    }
    // Opens the selected pack of `section` through its button, up to its cards.
    bool OpenPack(const std::string& section)
    {
        // The button's request must be answered before the closed pack can be touched. The section
        // name forms the node name: "HeroPacks" gives "HeroPacksOpen".
        return game->TapAndWait(section + "Open") && game->OpenBooster();
    }
    // Taps card `index` and lets its turn end.
    bool TurnCard(std::size_t index)
    {
        // Meant for a face-down card; on a turned hero card the same tap opens the showcase
        // instead.
        if (!game->player().ClickNode(CardName(index)))
            return false;
        game->game().AdvanceUntil([this, index] { return !Card(index).isTurning(); });
        return Card(index).isClicked();
    }
    // Begins by tapping OpenAll, which is hidden once all cards are turned, so at least one card
    // must still be face down.
    bool Collect() { return game->OpenAllAndCollect() && panel().m_vaultMenuCanvasGroup->alpha() == 1.0f; }
    // The order matters: the account is prepared before the game logs in and reads it, and the
    // listener comes last so that opened starts counting from the test's own packs.
    void Start(const nlohmann::json& setUp = nlohmann::json::object(), bool pictured = false)
    {
        game = std::make_unique<VaultGame>(pictured);
        ASSERT_TRUE(game->ready());
        ASSERT_TRUE(game->PrepareAccount(setUp));
        ASSERT_TRUE(game->EnterVault());
        m_openToken = VaultPanelPreview::onOpenPack.Add([this] { ++opened; });
    }

    std::unique_ptr<VaultGame> game;
    int opened = 0;
    EventToken m_openToken = 0;
};

TEST_F(VaultBoosterTest, TheClosedPackWaitsForATouchThenItsCardsTurnOneTapEachAndCollectGoesBack)
{
    Start();
    ASSERT_TRUE(game->TapAndWait("HeroPacksOpen"));
    VaultPanelPreview& preview = *panel().m_vaultPanelPreview;
    ASSERT_TRUE(HubGame::Shown(&preview));
    EXPECT_TRUE(preview.canClick());
    // The card group may be active while fully transparent; either way no card is visible.
    EXPECT_FALSE(HubGame::Shown(panel().m_vaultRewardsCanvasGroup.Get()) &&
                 panel().m_vaultRewardsCanvasGroup->alpha() > 0.0f);
    EXPECT_LT(panel().m_vaultMenuCanvasGroup->alpha(), 1.0f) << "the sections make way for the pack";
    game->game().Read();
    EXPECT_EQ(opened, 0) << "nothing opens before the touch";

    ASSERT_TRUE(game->OpenBooster());
    EXPECT_EQ(opened, 1);
    const std::size_t count = panel().shownCardCount();
    ASSERT_EQ(count, panel().itemIds().size());
    // Three cards are needed below: one turned by hand, one turned first by open-all, and a last
    // one that is still waiting.
    ASSERT_GT(count, 2u);
    EXPECT_TRUE(panel().isCharacterPack());
    for (std::size_t i = 0; i < count; ++i)
    {
        EXPECT_FALSE(Card(i).isClicked()) << i;
        EXPECT_FALSE(FaceShown(i)) << i;
        EXPECT_EQ(Card(i).GetItemID(), panel().itemIds()[i]);
    }
    // The rarity announced by the pack must be at least that of every hero in it.
    const RarityType best = panel().rarityToOpen();
    for (const std::string& id : panel().itemIds())
        EXPECT_LE(game->game().catalog().characterCatalog.at(id).rarity, best) << id;

    ASSERT_TRUE(TurnCard(0));
    EXPECT_TRUE(FaceShown(0));
    EXPECT_FALSE(FaceShown(1));
    EXPECT_EQ(panel().numRewardClicked(), 1);
    EXPECT_TRUE(HubGame::Shown(panel().m_openAllButton.Get()));
    EXPECT_FALSE(HubGame::Shown(panel().m_collectButton.Get()));

    // Open all turns the rest one after the other, never showing a hero.
    ASSERT_TRUE(game->player().ClickNode("OpenAll"));
    // Card 0 is already turned, so open-all begins with card 1. At 0.15 s per card the last one is
    // still waiting after three frames; in a pack of five, card 4 comes 0.45 s after card 1.
    game->player().AdvanceFrames(3);
    EXPECT_TRUE(Card(1).isClicked());
    EXPECT_FALSE(Card(count - 1).isClicked()) << "one card every 0.15 s";
    ASSERT_TRUE(game->game().AdvanceUntil([this] { return HubGame::Shown(panel().m_collectButton.Get()); }));
    // The card turned by hand is part of the total, so open-all must not count it a second time.
    EXPECT_EQ(panel().numRewardClicked(), static_cast<int>(count));
    EXPECT_FALSE(HubGame::Shown(panel().m_openAllButton.Get()));
    EXPECT_EQ(game->game().ui().currentPanel(), &panel());
    game->game().Read();
    EXPECT_EQ(opened, 1);

    ASSERT_TRUE(game->player().ClickNode("Collect"));
    game->game().Read();
    EXPECT_EQ(panel().m_vaultMenuCanvasGroup->alpha(), 1.0f);
    EXPECT_EQ(panel().m_vaultRewardsCanvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(panel().listensToCards());
    EXPECT_FALSE(HubGame::Shown(&preview));
}

TEST_F(VaultBoosterTest, ASecondTapOnATurnedHeroCardShowsTheHeroAndTheVaultComesBackToItsCards)
{
    Start();
    ASSERT_TRUE(OpenPack("HeroPacks"));
    ASSERT_TRUE(TurnCard(0));
    const std::string hero = Card(0).GetItemID();
    // Read before the showcase opens, because seeing the hero clears the flag. The comparison
    // holds for a new hero and for one already owned.
    const bool wasNew = Shown(Card(0).m_newCharacterFlag);
    EXPECT_EQ(wasNew, std::find(panel().newCharacterIds().begin(), panel().newCharacterIds().end(), hero) !=
                          panel().newCharacterIds().end());

    ASSERT_TRUE(game->player().ClickNode(CardName(0)));
    game->game().Read();
    CharacterShowcasePanel& showcase = game->showcase();
    ASSERT_EQ(game->game().ui().currentPanel(), &showcase);
    EXPECT_EQ(showcase.idCharacter(), hero);
    // Remembers where the showcase was opened from, so that the Back key below leads to the vault.
    EXPECT_EQ(showcase.panelTypeToReturnTo(), CharacterShowcasePanel::PanelTypeToReturn::Vault);
    EXPECT_TRUE(Shown(showcase.m_unlockedTxt));
    EXPECT_EQ(panel().numRewardClicked(), 1) << "a second tap is not a turn";

    game->player().PressKey(KeyCode::Back);
    game->game().Read();
    ASSERT_EQ(game->game().ui().currentPanel(), &panel());
    EXPECT_FALSE(Shown(Card(0).m_newCharacterFlag)) << "the hero was seen";
    EXPECT_TRUE(FaceShown(0));
    EXPECT_EQ(panel().m_vaultRewardsCanvasGroup->alpha(), 1.0f);
    ASSERT_TRUE(TurnCard(1));
    // Leaving and returning must not add a second listener: a tap heard twice would give 3 here.
    EXPECT_EQ(panel().numRewardClicked(), 2) << "the cards are heard again, once";
    EXPECT_TRUE(Collect());
}

TEST_F(VaultBoosterTest, CardsLeftByTheBackKeyAreNoLongerHeardAndTheNextOpeningCountsEachTapOnce)
{
    // Grants an item pack because the new account has a single hero pack, which the first opening
    // uses up.
    Start({{"offers", {"Item:ItemContainerReward:1"}}});
    ASSERT_TRUE(OpenPack("HeroPacks"));
    ASSERT_TRUE(TurnCard(0));
    game->player().PressKey(KeyCode::Back);
    game->game().Read();
    ASSERT_NE(game->game().ui().currentPanel(), &panel());
    EXPECT_FALSE(panel().listensToCards());

    ASSERT_TRUE(game->player().ClickNode("VaultTab"));
    game->game().Read();
    ASSERT_EQ(game->game().ui().currentPanel(), &panel());
    EXPECT_EQ(panel().m_vaultMenuCanvasGroup->alpha(), 1.0f) << "the vault opens on its sections";
    ASSERT_TRUE(OpenPack("ItemPacks"));
    EXPECT_FALSE(panel().isCharacterPack());
    ASSERT_TRUE(TurnCard(0));
    // The count starts again with each pack: the card turned in the first one is not carried over,
    // and a listener left from it would make this 2.
    EXPECT_EQ(panel().numRewardClicked(), 1);
    // A turned item card does nothing more.
    ASSERT_TRUE(game->player().ClickNode(CardName(0)));
    game->game().Read();
    EXPECT_EQ(panel().numRewardClicked(), 1);
    EXPECT_EQ(game->game().ui().currentPanel(), &panel());
    EXPECT_TRUE(Collect());
}

TEST_F(VaultBoosterTest, AFailedUnlockLeavesTheSectionsAsTheyWere)
{
    Start();
    // Set after Start so that login and entry succeed. Only the unlockContainer function fails;
    // returning nullopt lets other requests through.
    game->transport().SetFailure(
        [](const BackendRequest& request) -> std::optional<BackendError>
        {
            if (request.name == BackendRequestName::ExecuteFunction &&
                request.argument.value("FunctionName", std::string()) == "unlockContainer")
                return BackendError{BackendError::Code::Transport, "lost"};
            return std::nullopt;
        });
    const std::string count = game->heroes().m_countText->text();
    // A failed answer also takes the busy indicator down, so the wait succeeds and the checks
    // below look at the settled screen.
    ASSERT_TRUE(game->TapAndWait("HeroPacksOpen"));
    EXPECT_FALSE(HubGame::Shown(panel().m_vaultPanelPreview.Get()));
    EXPECT_EQ(panel().m_vaultMenuCanvasGroup->alpha(), 1.0f);
    // The text was copied before the tap, so this shows that no pack was taken off the count.
    EXPECT_EQ(game->heroes().m_countText->text(), count);
    EXPECT_FALSE(game->heroes().IsLocked());
    EXPECT_EQ(opened, 0);
}

TEST_F(VaultBoosterTest, APictureOfAnOpenedPackWithSomeCardsTurned)
{
    // Two item packs, so that after one is opened the other remains to be pictured in its locked
    // state.
    Start({{"offers", {"Item:ItemContainerReward:2"}}}, true);
    // The sections with the item pack waiting, for a person to look at.
    ASSERT_TRUE(OpenPack("ItemPacks"));
    ASSERT_TRUE(Collect());
    ASSERT_TRUE(game->items().IsLocked());
    ASSERT_TRUE(game->game().TakePicture("vault-sections.png"));
    ASSERT_TRUE(OpenPack("HeroPacks"));
    ASSERT_TRUE(TurnCard(0));
    ASSERT_TRUE(TurnCard(1));
    game->game().Read();
    const std::optional<Image> picture = game->game().TakePicture("vault.png");
    ASSERT_TRUE(picture);
    // Card 2 is deliberately left face down, to compare with the turned card 0.
    const Color back = game->game().ColourAt(*picture, CardName(2));
    EXPECT_TRUE(HubGame::Near(back, Color::FromRgb(0x3B4A7A)) || !HubGame::Near(back, UiTheme::kBackdrop))
        << "a face-down card shows its back";
    // Both cards are sampled at the same offset, so a difference comes from the side they show and
    // not from the place.
    EXPECT_FALSE(HubGame::Near(game->game().ColourAt(*picture, CardName(0), {0.0f, -60.0f}),
                               game->game().ColourAt(*picture, CardName(2), {0.0f, -60.0f})))
        << "a turned card does not look like a face-down one";
    EXPECT_FALSE(HubGame::Near(back, UiTheme::kBackdrop));
}

TEST_F(VaultBoosterTest, ASectionWithoutPacksCountsNoneWhileTheOtherCountsDownItsFreePack)
{
    Start({{"offers", {"Item:ItemContainerReward:2"}}}, true);
    ASSERT_TRUE(OpenPack("ItemPacks"));
    ASSERT_TRUE(Collect());
    ASSERT_TRUE(OpenPack("HeroPacks"));
    ASSERT_TRUE(Collect());
    game->game().Read();
    const std::optional<Image> picture = game->game().TakePicture("vault-empty-section.png");
    ASSERT_TRUE(picture);

    const VaultPackSection& heroes = game->heroes();
    // Checked first, because the empty look tested below is only meaningful when no hero pack is
    // left.
    ASSERT_TRUE(heroes.availablePackList().empty()) << "the new account's only hero pack is open";
    EXPECT_EQ(heroes.m_countText->text(), "x0");
    // With no pack there is nothing to wait for or to open, so neither part of the section shows.
    EXPECT_FALSE(Shown(heroes.m_lockedSection));
    EXPECT_FALSE(Shown(heroes.m_unlockedSection));

    const VaultPackSection& items = game->items();
    // Two packs were granted and one was opened, which leaves x1.
    EXPECT_EQ(items.m_countText->text(), "x1");
    ASSERT_TRUE(items.IsLocked());
    EXPECT_TRUE(Shown(items.m_lockedSection));
    EXPECT_EQ(items.m_timeText->text(), "02:00:00");
}

} // namespace
} // namespace ostrel::testing
