// The vault's sections on the real game against the backend stand-in, driven by touches with the
// UTC clock moving both: a free pack waits its time after an opening, open-now costs what the
// backend charges, a video shortens the wait, and the item limit holds on both sides of its edge.
#include "tests/screens/campaign/VaultGame.h"

#include "engine/json/JsonProblems.h"
#include "engine/json/JsonText.h"
#include "engine/locale/Culture.h"
#include "progression/rules/ItemCap.h"
#include "progression/rules/ServerAmounts.h"
#include "screens/campaign/MainMenuTopCanvas.h"
#include "services/ads/LocalMediation.h"

namespace ostrel::testing
{
namespace
{

constexpr int kHeroUnlock = 14400;
constexpr int kHeroPackBase = 150;

class VaultPanelTest : public ::testing::Test
{
protected:
    ~VaultPanelTest() override { HubGame::ForgetProcessState(); }

    static bool Interactable(const Ref<PushButton>& button)
    {
        return button && button->isInteractable() && button->GetObject().activeInHierarchy();
    }
    static bool Shown(const Ref<Object>& object) { return object && object->activeInHierarchy(); }
    std::string TimeText() const { return vault.heroes().m_timeText->text(); }
    // A section's redraw as the next frame would do it.
    void Redraw() { vault.game().player().AdvanceFrames(1); }

    VaultGame vault;
};

TEST_F(VaultPanelTest, AFreeHeroPackWaitsAfterAnOpeningAndOpenNowCostsWhatTheBackendCharges)
{
    ASSERT_TRUE(vault.ready());
    ASSERT_TRUE(
        vault.PrepareAccount({{"offers", {"Item:CharacterContainerReward:3"}}, {"add", {{"HC", 400}}}}));
    ASSERT_TRUE(vault.EnterVault());
    VaultPackSection& heroes = vault.heroes();
    EXPECT_EQ(heroes.availablePackList(), std::vector<std::string>{"CharacterContainerReward"});
    EXPECT_EQ(heroes.m_countText->text(), "x4");
    EXPECT_FALSE(heroes.IsLocked()) << "a new account's hero pack is due at once";
    EXPECT_EQ(heroes.m_rarityText->term(), "RARE");

    ASSERT_TRUE(vault.TapAndWait("HeroPacksOpen"));
    ASSERT_TRUE(vault.OpenBooster());
    ASSERT_TRUE(vault.OpenAllAndCollect());

    // Just opened: the whole wait is left, and the whole base is the price.
    EXPECT_EQ(heroes.m_countText->text(), "x3");
    ASSERT_TRUE(heroes.IsLocked());
    EXPECT_TRUE(Shown(heroes.m_lockedSection));
    EXPECT_FALSE(Shown(heroes.m_unlockedSection));
    EXPECT_EQ(TimeText(), "04:00:00");
    struct Moment
    {
        std::uint32_t advance;
        const char* countdown;
        int price;
    };
    // 1800 of 14400 s left at a base of 150: 18 (whole division); 10 s left: 1, never 0.
    const Moment moments[] = {{0, "04:00:00", 150}, {12600, "00:30:00", 18}, {14390, "00:00:10", 1}};
    for (const Moment& moment : moments)
    {
        vault.game().clock().Advance(moment.advance);
        Redraw();
        EXPECT_EQ(TimeText(), moment.countdown);
        EXPECT_EQ(heroes.OpenNowPrice(), moment.price);
        EXPECT_EQ(heroes.OpenNowPrice(),
                  ServerAmounts::GetOpenNowPrice(heroes.GetRemainingTime(), kHeroPackBase, kHeroUnlock));
        EXPECT_EQ(
            heroes.m_openNowButtonCurrency->GetObject().FindChild("Price")->GetComponent<Text>()->text(),
            std::to_string(moment.price));
        ASSERT_TRUE(Interactable(heroes.m_openNowButtonCurrency));
        const int before = vault.Balance("HC");
        ASSERT_TRUE(vault.TapAndWait("HeroPacksOpenNow"));
        ASSERT_TRUE(vault.OpenBooster());
        EXPECT_EQ(before - vault.Balance("HC"), moment.price) << "the backend charged what the button showed";
        ASSERT_TRUE(vault.OpenAllAndCollect());
        if (!heroes.container())
            break;
    }
    EXPECT_TRUE(heroes.availablePackList().empty()) << "four openings used the four packs";
    EXPECT_EQ(heroes.m_countText->text(), "x0");
    EXPECT_FALSE(Shown(heroes.m_lockedSection));
}

TEST_F(VaultPanelTest, WaitingOutTheTimerOpensForFreeAndAVideoShortensTheWait)
{
    ASSERT_TRUE(vault.ready());
    ASSERT_TRUE(vault.PrepareAccount({{"offers", {"Item:CharacterContainerReward:2"}}}));
    ASSERT_TRUE(vault.EnterVault());
    VaultPackSection& heroes = vault.heroes();
    ASSERT_TRUE(vault.TapAndWait("HeroPacksOpen"));
    ASSERT_TRUE(vault.OpenBooster());
    ASSERT_TRUE(vault.OpenAllAndCollect());
    ASSERT_TRUE(heroes.IsLocked());
    const std::int64_t waiting = heroes.GetRemainingTime();

    // No video to watch: nothing is sent and the buttons take taps again at once.
    vault.game().run().services().mediation().SetRewardedVideoAvailable(false);
    vault.game().Read();
    ASSERT_TRUE(vault.player().ClickNode("HeroPacksReduceTime"));
    Redraw();
    EXPECT_FALSE(heroes.lockButtons());
    EXPECT_EQ(heroes.GetRemainingTime(), waiting);

    // A watched video: the backend moves the last opening back by half an hour. Its answer comes
    // after the video has closed: until then the buttons stay locked and the busy indicator up.
    constexpr std::uint32_t kSlowAnswerFrames = 120;
    vault.transport().SetLatency(
        [](const BackendRequest& request) -> std::uint32_t
        {
            return request.argument.value("FunctionName", std::string()) == "reducePackOpeningTime"
                       ? kSlowAnswerFrames
                       : 1;
        });
    vault.game().run().services().mediation().SetRewardedVideoAvailable(true);
    vault.game().Read();
    ASSERT_TRUE(vault.player().ClickNode("HeroPacksReduceTime"));
    EXPECT_TRUE(heroes.lockButtons());
    vault.player().AdvanceFrames(kSlowAnswerFrames / 2);
    EXPECT_TRUE(heroes.lockButtons());
    EXPECT_TRUE(vault.game().ui().isProcessingPopupOpen());
    EXPECT_FALSE(Interactable(heroes.m_openNowButtonCurrency));
    EXPECT_EQ(heroes.GetRemainingTime(), waiting);
    ASSERT_TRUE(vault.game().AdvanceUntil([&heroes] { return !heroes.lockButtons(); }));
    EXPECT_FALSE(vault.game().ui().isProcessingPopupOpen());
    EXPECT_EQ(waiting - heroes.GetRemainingTime(), 1800);
    vault.transport().SetLatency({});

    // Waiting out the rest: the pack is due and opens without paying.
    vault.game().clock().Advance(static_cast<std::uint32_t>(heroes.GetRemainingTime()));
    Redraw();
    EXPECT_FALSE(heroes.IsLocked());
    EXPECT_TRUE(Shown(heroes.m_unlockedSection));
    const int hc = vault.Balance("HC");
    ASSERT_TRUE(vault.TapAndWait("HeroPacksOpen"));
    EXPECT_TRUE(HubGame::Shown(vault.vault().m_vaultPanelPreview.Get()));
    EXPECT_EQ(vault.Balance("HC"), hc);
}

TEST_F(VaultPanelTest, TheItemLimitRefusesItemPacksFrom950HeldItemsOnBothButtonsAndTheBackend)
{
    ASSERT_TRUE(vault.ready());
    // 946 swords and the item pack: 947 held; the account's hero pack does not count.
    ASSERT_TRUE(vault.PrepareAccount(
        {{"offers", {"Item:ItemContainerReward:2", "Item:Sword_Rare:946"}}, {"add", {{"HC", 1000}}}}));
    ASSERT_TRUE(vault.EnterVault());
    VaultPackSection& items = vault.items();
    EXPECT_EQ(VaultPackSection::HeldItemCount(), 947);
    EXPECT_TRUE(ItemCap::MayOpenItemPack(VaultPackSection::HeldItemCount()));
    EXPECT_TRUE(Interactable(items.m_openButton));
    ASSERT_TRUE(vault.TapAndWait("ItemPacksOpen"));
    ASSERT_TRUE(vault.OpenBooster()) << "the backend opened the pack at 947";
    ASSERT_TRUE(vault.OpenAllAndCollect());

    // Three items more: 950 held, the limit. The pack waits, and open-now is refused though it is
    // affordable.
    EXPECT_EQ(VaultPackSection::HeldItemCount(), 950);
    ASSERT_TRUE(items.IsLocked());
    EXPECT_GE(vault.Balance("HC"), items.OpenNowPrice());
    EXPECT_FALSE(Interactable(items.m_openNowButtonCurrency));
    vault.game().clock().Advance(7200);
    Redraw();
    EXPECT_FALSE(items.IsLocked());
    EXPECT_FALSE(Interactable(items.m_openButton));
    EXPECT_TRUE(Interactable(vault.heroes().m_openButton)) << "hero packs have no limit";

    // The backend agrees: a tap that got through anyway is refused and nothing opens.
    items.m_openButton->SetInteractable(true);
    items.m_openButton->onClick.Invoke();
    vault.game().AdvanceUntil([this] { return !vault.game().ui().isProcessingPopupOpen(); });
    vault.game().Read();
    EXPECT_FALSE(HubGame::Shown(vault.vault().m_vaultPanelPreview.Get()));
    EXPECT_EQ(items.m_countText->text(), "x1");
}

TEST_F(VaultPanelTest, PagingWrapsOnePackShowsNoDotsAndABoughtPackIsNeverTimed)
{
    ASSERT_TRUE(vault.ready());
    ASSERT_TRUE(vault.PrepareAccount());
    ASSERT_TRUE(vault.EnterVault());
    VaultPackSection& heroes = vault.heroes();
    EXPECT_EQ(heroes.availablePackList().size(), 1u);
    EXPECT_FALSE(HubGame::Shown(heroes.m_nextPackButton.Get()));
    EXPECT_FALSE(Shown(heroes.m_pointParent));

    // Two more instances reach the mirror as the backend client reports them.
    PlayerProfileManager& profile = vault.game().profile();
    for (const char* instance : {"pack-b", "pack-c"})
        profile.AddItem({"CharacterContainerReward", instance, "Container", "Characters", 1});
    heroes.CheckAvailablePacks();
    Redraw();
    ASSERT_EQ(heroes.availablePackList().size(), 3u);
    EXPECT_TRUE(HubGame::Shown(heroes.m_nextPackButton.Get()));
    EXPECT_EQ(heroes.m_pointParent->children().size(), 3u);
    std::vector<int> selected;
    for (int tap = 0; tap < 3; ++tap)
    {
        ASSERT_TRUE(vault.player().ClickNode("HeroPacksNext"));
        selected.push_back(heroes.selectedPack());
    }
    EXPECT_EQ(selected, (std::vector<int>{1, 2, 0})) << "past the last comes the first";
    ASSERT_TRUE(vault.player().ClickNode("HeroPacksPrevious"));
    EXPECT_EQ(heroes.selectedPack(), 2);
    EXPECT_FLOAT_EQ(heroes.m_pointParent->children()[2]->transform().localScale.x,
                    VaultPackSection::kSelectedPointScale);
    EXPECT_FLOAT_EQ(heroes.m_pointParent->children()[0]->transform().localScale.x, 1.0f);

    // A bought pack is never timed, whatever the last opening.
    profile.AddItem({"CharacterContainerHC", "pack-hc", "Container", "Characters", 1});
    profile.lastHeroesPackOpenTime = static_cast<std::uint64_t>(vault.game().clock().NowSeconds()) * 1000;
    heroes.CheckAvailablePacks();
    EXPECT_TRUE(heroes.IsLocked()) << "the free pack, just opened";
    ASSERT_TRUE(vault.player().ClickNode("HeroPacksPrevious"));
    ASSERT_EQ(heroes.container()->id, "CharacterContainerHC");
    EXPECT_FALSE(heroes.IsLocked());
    Redraw();
    EXPECT_TRUE(Shown(heroes.m_unlockedSection));

    // The odds button shows the pack's odds over the vault; leaving the vault hides them.
    ASSERT_TRUE(vault.player().ClickNode("HeroPacksNext"));
    ASSERT_TRUE(vault.player().ClickNode("HeroPacksOdds"));
    ASSERT_TRUE(heroes.m_oddsToolTip->isOpen());
    EXPECT_EQ(heroes.m_oddsToolTip->m_description->term(), "ODDS_HERO_PACK");
    ASSERT_TRUE(vault.player().ClickNode("CampaignTab")) << "the tap closes the tooltip";
    EXPECT_FALSE(heroes.m_oddsToolTip->isOpen());
}

TEST_F(VaultPanelTest, TheVaultTabsBadgeFollowsTheFreeHeroPacksWait)
{
    ASSERT_TRUE(vault.ready());
    ASSERT_TRUE(vault.PrepareAccount({{"offers", {"Item:CharacterContainerReward:1"}}}));
    ASSERT_TRUE(vault.EnterVault());
    ASSERT_TRUE(vault.TapAndWait("HeroPacksOpen"));
    ASSERT_TRUE(vault.OpenBooster());
    ASSERT_TRUE(vault.OpenAllAndCollect());
    ASSERT_TRUE(vault.player().ClickNode("CampaignTab"));
    vault.game().Read();
    ASSERT_TRUE(vault.game().InHub());
    const MainMenuTopCanvas& menu = vault.game().ui().GetTopCanvas<MainMenuTopCanvas>();
    const Object& badge = *menu.m_listTab[3]->m_notificationParent;
    EXPECT_FALSE(badge.activeSelf()) << "the pack waits";
    vault.game().clock().Advance(kHeroUnlock);
    Redraw();
    EXPECT_TRUE(badge.activeSelf()) << "the pack is due";
}

TEST_F(VaultPanelTest, EachSectionWaitsAsLongAsTheBackendAndChargesItsCurrency)
{
    ASSERT_TRUE(vault.ready());
    ASSERT_TRUE(vault.PrepareAccount());
    ASSERT_TRUE(vault.EnterVault());
    JsonProblems problems;
    const std::optional<nlohmann::json> rules = JsonText::ReadFile(
        ContentFolder::Path() / "backend" / "server-rules.json", "backend/server-rules.json", problems);
    ASSERT_TRUE(rules) << problems.Lines().front();
    const nlohmann::json& unlock = rules->at("packUnlockSeconds");
    EXPECT_EQ(vault.heroes().m_unlockTime, unlock.at("CharacterContainerReward").get<int>());
    EXPECT_EQ(vault.items().m_unlockTime, unlock.at("ItemContainerReward").get<int>());
    for (VaultPackSection* section : {&vault.heroes(), &vault.items()})
        EXPECT_EQ(section->m_openNowCurrency, rules->at("openNowCurrency").get<std::string>());
}

} // namespace
} // namespace ostrel::testing
