// The store offer of a hub visit on the real game against the backend stand-in: the starter pack
// once, later offers only after the title data's interval, the popup's title, rewards and buttons,
// and an offer the catalog lacks.
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "framework/UiTheme.h"
#include "tests/screens/campaign/HubGame.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

using testing::HubGame;

// Campaign position 10 (the third world's first level) with the tutorial's third phase saved.
void OffersOpen(PlayerProfileManager& profile)
{
    // Both counters start at zero, so world 2 with level 0 is the third world's first level.
    profile.currentWorld = 2;
    profile.currentLevel = 0;
    profile.tutoStepIndex = 3;
}

// Sets up nothing itself: each test builds its own HubGame. The destructor puts the process-wide
// state back, and since a test's local game is destroyed when its body returns, the reset runs
// with that game already gone.
class IAPFocusPopupTest : public ::testing::Test
{
protected:
    ~IAPFocusPopupTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }
};

TEST_F(IAPFocusPopupTest, AtPositionTenTheStarterPackShowsOnceAndALaterOfferWaitsForTheInterval)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub(OffersOpen));
    ASSERT_TRUE(game.OfferShown());
    EXPECT_EQ(game.offer().shownOffer(), CampaignPanel::kStarterPackOffer);
    EXPECT_EQ(game.offer().m_titleLoc->term(), "STARTER_PACK");
    EXPECT_EQ(game.offer().m_itemsParent->children().size(), 3u) << "a card a line of the offer";
    EXPECT_TRUE(game.profile().starterPackPromoShown);
    // The profile keeps milliseconds while the start time counts seconds. Widening to 64 bits
    // comes before the factor of 1000, so the product is not cut to a narrower type.
    EXPECT_EQ(game.profile().lastPromoShownTime, std::uint64_t{HubGame::kStartTime} * 1000u);

    game.Read();
    ASSERT_TRUE(game.player().ClickNode("OfferClose"));
    EXPECT_FALSE(game.OfferShown());
    // The echo of the keys' write leaves the mirror as the hub set it.
    EXPECT_TRUE(game.profile().starterPackPromoShown);
    EXPECT_EQ(game.profile().lastPromoShownTime, std::uint64_t{HubGame::kStartTime} * 1000u);

    // The wait is read from the loaded catalog, so the test follows a change of the title data. It
    // must be positive: the cast to unsigned below would turn a negative value into a huge jump of
    // the clock.
    const std::int32_t interval = game.catalog().timeBetweenIAPOffer;
    ASSERT_GT(interval, 0);
    // Lands exactly on the end of the interval, which still counts as waiting. With an interval of
    // 100 seconds, a visit 100 seconds after the last offer shows nothing and one after 101
    // seconds shows the next offer.
    game.clock().Advance(static_cast<std::uint32_t>(interval));
    game.ReopenHub();
    EXPECT_FALSE(game.OfferShown()) << "not more than once an interval";

    game.clock().Advance(1);
    game.ReopenHub();
    ASSERT_TRUE(game.OfferShown());
    // With the starter pack already shown, the next offer comes from the hub's promotion list. The
    // test asks only that it is in the list, so it does not depend on which entry is picked.
    const std::vector<std::string>& promotions = game.hub().m_iAPPromoList;
    EXPECT_NE(std::find(promotions.begin(), promotions.end(), game.offer().shownOffer()), promotions.end())
        << game.offer().shownOffer();
    // Showing the second offer restarts the wait from its own moment, the interval plus the one
    // extra second after the start.
    EXPECT_EQ(game.profile().lastPromoShownTime,
              (std::uint64_t{HubGame::kStartTime} + static_cast<std::uint64_t>(interval) + 1) * 1000u);

    // A touch beside the offer closes it.
    game.Read();
    game.player().Tap({270.0f, 40.0f});
    EXPECT_FALSE(game.OfferShown());
}

TEST_F(IAPFocusPopupTest, BelowTheThirdTutorialPhaseNoOfferShows)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub(
        [](PlayerProfileManager& profile)
        {
            // The open state is applied first and the phase lowered after it. In the other order
            // OffersOpen would set the phase back to 3 and the offer would be allowed. Only the
            // phase then differs from the setup that shows an offer.
            OffersOpen(profile);
            profile.tutoStepIndex = 2;
        }));
    EXPECT_FALSE(game.OfferShown());
    EXPECT_FALSE(game.profile().starterPackPromoShown);
}

TEST_F(IAPFocusPopupTest, AnOfferTitleTakesItsNumberAndTheShopButtonLeadsToTheShop)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub(
        [&game](PlayerProfileManager& profile)
        {
            OffersOpen(profile);
            // Marking the starter pack as shown sends the choice on to the promotion list, and a
            // list of one entry makes the chosen offer certain.
            profile.starterPackPromoShown = true;
            game.hub().m_iAPPromoList = {"com.qzv.ostrelfane.hcpack_small"};
        }));
    ASSERT_TRUE(game.OfferShown());
    EXPECT_EQ(game.offer().m_titleLoc->term(), "HC_PACK");
    // The term alone does not prove that the number arrived. The Text on the same object holds the
    // finished words, with 100 put into the translated title.
    EXPECT_EQ(game.offer().m_titleLoc->GetObject().GetComponent<Text>()->text(), "100 gems");
    EXPECT_TRUE(game.offer().m_itemsParent->children().empty()) << "the pack holds no item lines";

    game.ui().Back(false);
    EXPECT_TRUE(game.OfferShown()) << "the back key does not close an offer";
    game.Read();
    ASSERT_TRUE(game.player().ClickNode("Items"));
    EXPECT_TRUE(game.OfferShown()) << "a touch on the offer itself";
    game.Read();
    ASSERT_TRUE(game.player().ClickNode("OfferShop"));
    EXPECT_FALSE(game.OfferShown());
    EXPECT_EQ(game.screens().shop.opened, 1);
}

TEST_F(IAPFocusPopupTest, AnOfferTheCatalogLacksClosesThePopupWithAWarning)
{
    HubGame game;
    // The entry is split in two steps here so that the profile, the promotion list and the log
    // capture are in place before the touch that opens the hub. The expected warning must
    // therefore come from entering the hub, not from the loading before it.
    ASSERT_TRUE(game.ReachTouchToStart());
    OffersOpen(game.profile());
    game.profile().starterPackPromoShown = true;
    game.hub().m_iAPPromoList = {"com.qzv.ostrelfane.retired_offer"};
    LogCapture log;
    ASSERT_TRUE(game.TouchIntoHub());
    EXPECT_FALSE(game.OfferShown());
    // A hidden popup that stayed registered as the active one would pass the check above, so the
    // manager's own record is checked too.
    EXPECT_EQ(game.ui().activePopup(), nullptr);
    EXPECT_TRUE(
        testing::Logged(log, LogLevel::Warning, {"IAPFocusPopup", "com.qzv.ostrelfane.retired_offer"}));
}

TEST_F(IAPFocusPopupTest, TheStarterPackLeavesAPictureThatShowsIt)
{
    std::string error;
    // A null game means that pictures cannot be drawn on this machine. The test is then skipped
    // with the reason, not failed.
    std::unique_ptr<HubGame> game = HubGame::Pictured(error);
    if (!game)
        GTEST_SKIP() << "no software renderer: " << error;
    ASSERT_TRUE(game->EnterHub(OffersOpen));
    ASSERT_TRUE(game->OfferShown());
    game->Read();
    const std::optional<Image> shown = game->TakePicture("campaign-offer.png");
    ASSERT_TRUE(shown);
    for (const char* node : {"Reward0", "Reward1", "Reward2"})
        EXPECT_TRUE(Canvas::FindNodeInputPoint(game->engine(), node)) << node << " does not show";
    for (const char* button : {"OfferClose", "OfferShop"})
        EXPECT_TRUE(HubGame::Near(game->ColourAt(*shown, button, {0.0f, 28.0f}), UiTheme::kButton)) << button;
}

TEST(IAPFocusPopupRules, TheTitleOfALocName)
{
    struct Case
    {
        // An absent number and an empty one are different results: a name without a colon gives
        // nullopt, while "HC_PACK:" gives an empty string. "HC_PACK:550" splits into the term
        // "HC_PACK" and the number "550".
        const char* locName;
        const char* term;
        std::optional<std::string> number;
    };
    for (const Case& title : {Case{"STARTER_PACK", "STARTER_PACK", std::nullopt},
                              Case{"HC_PACK:550", "HC_PACK", "550"}, Case{"HC_PACK:", "HC_PACK", ""}})
    {
        const IAPFocusPopup::Title split = IAPFocusPopup::SplitLocName(title.locName);
        EXPECT_EQ(split.term, title.term) << title.locName;
        EXPECT_EQ(split.number, title.number) << title.locName;
    }
}

TEST(IAPFocusPopupRules, TheRewardsOfAnOffer)
{
    InAppDefinition offer;
    offer.name = "EquipmentChest_%0";
    // A line reads as type, id and count, separated by colons. "Item:Sword_%0:2" becomes two of
    // "Sword_Epic", with %0 filled in for the value 70. The helmet line has no count and gives
    // one, and the bare "Item" has no id and gives no reward, so three lines yield two rewards.
    offer.items = {"Item:Sword_%0:2", "Item:Helmet_%0", "Item"};
    const std::vector<RewardInfo> rewards = IAPFocusPopup::RewardsOf(offer, 70);
    EXPECT_EQ(rewards, (std::vector<RewardInfo>{{RewardType::Item, 2, "Sword_Epic"},
                                                {RewardType::Item, 1, "Helmet_Epic"}}));
}

} // namespace
} // namespace ostrel
