// The shop on the real game against the backend stand-in, through injected touches: the daily
// free rewards across a UTC day change, the video and random-hero cards, the currency packs, the
// store and catalog purchases with their follow-up calls, and the picture of the shop.
#include "app/PurchasingManagerDialog.h"
#include "engine/io/DataFolder.h"
#include "engine/json/JsonProblems.h"
#include "engine/json/JsonText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/UiTheme.h"
#include "progression/rules/RewardRules.h"
#include "services/backend/InProcessTransport.h"
#include "services/store/LocalStore.h"
#include "tests/screens/campaign/ShopGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

using testing::HubGame;
using testing::ShopGame;

// Plays the shop in a running game and compares cards, balances and the reward popup with the
// catalog's own records, so that most expected values follow the shipped data. ShopGame carries
// the touches: a purchase is a Tap, which scrolls the card into view, then WaitForAnswer, then a
// look at the popup, which has to be closed before the next card is tapped. Store products pass
// through the store's dialog in between. Some tests call the panel directly to reach the server's
// refusal behind a card that no longer sells. The last test checks the sold-out rule alone,
// without a game.
class ShopPanelTest : public ::testing::Test
{
protected:
    ~ShopPanelTest() override
    {
        // By now the body's ShopGame and the HubGame it owns are destroyed, so no running game
        // sees the reset.
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }
};

// Touches find their target by node name, so a card has to be turned into its button's name before
// it can be tapped.
std::string ButtonOf(const AShopCard& card)
{
    return card.m_button->GetObject().name();
}

// Claims the same card on two days and checks the balance after each claim, with the game's clock
// moved by 86400 seconds, one full day, in between.
TEST_F(ShopPanelTest, TheFreeRewardIsClaimedOnceADayAndAgainAfterTheDayChange)
{
    ShopGame shop;
    ASSERT_TRUE(shop.EnterShop());
    ASSERT_FALSE(shop.shop().freeShopCards().empty());
    FreeShopCard& gems = *shop.shop().freeShopCards().front();
    // Pins which card comes first, because the 10 gems per claim expected below belong to this
    // one.
    ASSERT_EQ(ButtonOf(gems), "ShopPanel_SHOP_FREE_GEMS_Btn");
    const int gemsBefore = shop.Balance("HC");

    ASSERT_TRUE(shop.Tap(ButtonOf(gems)));
    ASSERT_TRUE(shop.WaitForAnswer());
    ASSERT_TRUE(shop.RewardsShown());
    EXPECT_EQ(shop.rewards().rewardList().size(), 1u);
    EXPECT_EQ(shop.Balance("HC"), gemsBefore + 10);
    EXPECT_FALSE(HubGame::Shown(gems.m_button.Get())) << "claimed for today";
    EXPECT_TRUE(gems.m_claimedText->activeInHierarchy());
    ASSERT_TRUE(shop.CloseRewards());

    // The next UTC day: the check-in starts the counters over and the open shop redraws the card.
    shop.game().clock().Advance(86400);
    // Waits for the button to return by itself: the shop stays open the whole time, so the redraw
    // must come from the check-in and not from a new showing.
    ASSERT_TRUE(shop.game().AdvanceUntil([&gems] { return HubGame::Shown(gems.m_button.Get()); }));
    // The check-in may still be busy when the button appears; the next tap has to wait until its
    // indicator is gone.
    ASSERT_TRUE(shop.WaitForAnswer());
    ASSERT_TRUE(shop.Tap(ButtonOf(gems)));
    ASSERT_TRUE(shop.WaitForAnswer());
    EXPECT_TRUE(shop.RewardsShown());
    // Both claims are counted from the first balance: 10 on each day makes 20.
    EXPECT_EQ(shop.Balance("HC"), gemsBefore + 20);
}

// Adds up the uses of every inventory entry with this hero's id, since the map is keyed by
// instance. Two entries with 2 and 3 uses give 5, and a hero without tokens gives 0.
int TokenCount(const PlayerProfileManager& profile, const std::string& heroId)
{
    int uses = 0;
    for (const auto& [instance, item] : profile.characterTokenInventory)
        if (item.id == heroId)
            uses += item.uses;
    return uses;
}

// Watches as many videos as the first hero card asks for. Progress is checked after each one, the
// reward only after the last.
TEST_F(ShopPanelTest, ARandomHeroCardGivesItsTokensAfterItsVideosAndThenSellsOut)
{
    ShopGame shop;
    ASSERT_TRUE(shop.EnterShop());
    ASSERT_FALSE(shop.shop().rvCharacterShopCards().empty());
    RVCharacterShopCard& hero = *shop.shop().rvCharacterShopCards().front();
    // The first record describes the first card, so the expected counts and the hero's id are read
    // from it.
    const DailyCharacterSelection& record = shop.game().catalog().dailyCharacterSelection.front();
    // With a single video the loop would never reach the check that nothing is granted early.
    ASSERT_GT(record.rvCount, 1);
    const int tokensBefore = TokenCount(shop.game().profile(), record.itemReward);
    shop.game().run().services().mediation().SetRewardedVideoAvailable(true);

    for (int video = 1; video <= record.rvCount; ++video)
    {
        SCOPED_TRACE(video);
        ASSERT_TRUE(shop.Tap(ButtonOf(hero)));
        // Two conditions are needed because the last video claims the reward and sets the video
        // count back to 0. With three videos, the first two rounds end at counts 1 and 2, and the
        // third can end on the claim.
        ASSERT_TRUE(shop.game().AdvanceUntil(
            [&]
            {
                return shop.game().profile().shopCharacterRVCounters.front().claimCount > 0 ||
                       shop.game().profile().shopCharacterRVCounters.front().rvCount == video;
            }));
        ASSERT_TRUE(shop.WaitForAnswer());
        if (video < record.rvCount)
        {
            EXPECT_EQ(hero.m_neededRVCountText->text(),
                      std::to_string(video) + "/" + std::to_string(record.rvCount));
            EXPECT_FALSE(shop.RewardsShown()) << "nothing granted before the last video";
        }
    }
    // The popup is awaited separately, as it may open some frames after the busy indicator has
    // gone.
    ASSERT_TRUE(shop.game().AdvanceUntil([&shop] { return shop.RewardsShown(); }));
    EXPECT_EQ(shop.rewards().rewardList().size(), 1u);
    EXPECT_EQ(TokenCount(shop.game().profile(), record.itemReward), tokensBefore + record.count);
    // After the claim the video count starts over while the daily count rises to 1.
    EXPECT_EQ(hero.m_neededRVCountText->text(), "0/" + std::to_string(record.rvCount));
    EXPECT_EQ(hero.m_dailyLimitText->text(), "1/" + std::to_string(record.limit));
    // One claim sells the card out only at a limit of 1; with a limit of 3 it must still be open.
    EXPECT_EQ(hero.soldOut(), record.limit == 1);
    EXPECT_EQ(hero.m_soldOutText->activeInHierarchy(), hero.soldOut());
}

// Compares each video card with the catalog record at the same index.
TEST_F(ShopPanelTest, AVideoCardShowsItsVideoCountOnlyWhenItNeedsMoreThanOne)
{
    ShopGame shop;
    ASSERT_TRUE(shop.EnterShop());
    const std::vector<ShopRVReward>& records = shop.game().catalog().dailyRVRewards;
    // Equal sizes make the shared index valid for both lists.
    ASSERT_EQ(shop.shop().rvShopCards().size(), records.size());
    // Records which kinds were met. If the catalog held just one kind, the comparison in the loop
    // would test only one side of the rule.
    bool single = false;
    bool several = false;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        SCOPED_TRACE(records[i].name);
        const RVShopCard& card = *shop.shop().rvShopCards()[i];
        EXPECT_EQ(card.m_neededRVCountText->GetObject().activeInHierarchy(), records[i].rvCount > 1);
        EXPECT_EQ(card.m_dailyLimitText->text(), "0/" + std::to_string(records[i].limit));
        single = single || records[i].rvCount == 1;
        several = several || records[i].rvCount > 1;
    }
    EXPECT_TRUE(single && several) << "the shipped cards hold both kinds";
}

// Buys the first pack until the gems run out, then asks the server once more for a pack that can
// no longer be paid.
TEST_F(ShopPanelTest, ACurrencyPackIsBoughtWithGemsAndRefusedWithoutThem)
{
    ShopGame shop;
    ASSERT_TRUE(shop.EnterShop());
    ASSERT_FALSE(shop.shop().currencyShopCards().empty());
    CurrencyShopCard& pack = *shop.shop().currencyShopCards().front();
    ASSERT_EQ(pack.definition().priceCurrency, "HC");
    const int price = pack.definition().price;
    ASSERT_GT(price, 0);
    int gems = shop.Balance("HC");
    // Guarantees at least one purchase; otherwise the loop would be skipped and only the refusal
    // tested.
    ASSERT_GE(gems, price);
    const int gold = shop.Balance("SC");

    int bought = 0;
    // The local count decides when to stop. With 250 gems and a price of 100 it buys twice and
    // leaves 50, and the button must be enabled before each purchase and disabled afterwards.
    while (gems >= price)
    {
        ASSERT_TRUE(pack.m_button->isInteractable());
        ASSERT_TRUE(shop.Tap(ButtonOf(pack)));
        ASSERT_TRUE(shop.WaitForAnswer());
        // CloseRewards returns false when no reward popup is open, so this line also checks that
        // the purchase showed its reward.
        ASSERT_TRUE(shop.CloseRewards());
        gems -= price;
        ++bought;
        EXPECT_EQ(shop.Balance("HC"), gems);
    }
    // Every pack adds its base amount: three packs of 500 raise the gold by 1500.
    EXPECT_EQ(shop.Balance("SC"), gold + bought * pack.definition().SCbase);
    EXPECT_FALSE(pack.m_button->isInteractable()) << "the balance is below the price";

    // Asked anyway, the server refuses: nothing is charged or granted and no popup opens.
    shop.shop().BuyCurrencyShopItem(pack.m_index);
    // The direct call went past the disabled button. WaitForAnswer first advances two frames, so
    // the busy indicator can appear before its end is awaited.
    ASSERT_TRUE(shop.WaitForAnswer());
    EXPECT_FALSE(shop.RewardsShown());
    EXPECT_EQ(shop.Balance("HC"), gems);
    EXPECT_EQ(shop.Balance("SC"), gold + bought * pack.definition().SCbase);
}

// Purchases the store holds for the game to confirm, as kept in the data folder.
std::size_t PendingPurchases()
{
    // Reads the file the store writes instead of asking the store object, so the count is what a
    // later start would find. No file means that nothing is pending.
    const std::filesystem::path file = DataFolder::Path() / LocalStore::kPendingFileName;
    if (!std::filesystem::exists(file))
        return 0;
    JsonProblems problems;
    const std::optional<nlohmann::json> pending = JsonText::ReadFile(file, file.string(), problems);
    EXPECT_TRUE(pending) << file;
    // An unreadable file has already failed the expectation above; the 0 only lets the test
    // finish.
    return pending && pending->contains("pending") ? (*pending)["pending"].size() : 0;
}

// Looks the card up by product id. Without a match it records a failure and returns the first
// card, because a reference must refer to something; the list therefore must not be empty.
ShopCard& ProductCard(ShopGame& shop, const std::string& productId)
{
    for (const Ref<ShopCard>& card : shop.shop().shopCards())
        if (card->m_productID == productId)
            return *card;
    ADD_FAILURE() << "no card for " << productId;
    return *shop.shop().shopCards().front();
}

// Cancels one product, then buys another, and checks after each that the balance, the popup and
// the store's pending file agree.
TEST_F(ShopPanelTest, TheStarterPackIsBoughtThroughTheStoreValidatedAndGrantedOnceAndACancelGrantsNothing)
{
    ShopGame shop;
    ASSERT_TRUE(shop.EnterShop());
    ShopCard& starter = ProductCard(shop, CampaignPanel::kStarterPackOffer);
    ASSERT_FALSE(starter.soldOut());
    const int gems = shop.Balance("HC");

    // Cancelled in the store: the busy indicator goes, nothing is granted or left pending.
    ShopCard& gemPack = ProductCard(shop, "com.qzv.ostrelfane.hcpack_small");
    // The cancelled product is a different one, so the starter pack is still unsold and the gem
    // count taken above still serves as the base for the purchase.
    ASSERT_TRUE(shop.Tap(ButtonOf(gemPack)));
    // The indicator is open while the store's dialog waits for a choice, so its closing marks the
    // end of the whole purchase.
    ASSERT_TRUE(shop.game().ui().isProcessingPopupOpen());
    shop.game().Read();
    ASSERT_TRUE(shop.game().player().ClickNode(PurchasingManagerDialog::kCancelButton));
    ASSERT_TRUE(shop.WaitForAnswer());
    EXPECT_FALSE(shop.RewardsShown());
    EXPECT_EQ(shop.Balance("HC"), gems);
    EXPECT_EQ(PendingPurchases(), 0u);

    ASSERT_TRUE(shop.Tap(ButtonOf(starter)));
    shop.game().Read();
    ASSERT_TRUE(shop.game().player().ClickNode(PurchasingManagerDialog::kBuyButton));
    ASSERT_TRUE(shop.WaitForAnswer());
    ASSERT_TRUE(shop.RewardsShown());
    // The offer's gems and each of its lines; the bought store item itself and its lock are not
    // listed.
    const InAppDefinition& offer = starter.definition();
    // The gems form one entry and each item line another: an offer with four lines shows five
    // rewards.
    EXPECT_EQ(shop.rewards().rewardList().size(), offer.items.size() + 1);
    EXPECT_EQ(shop.Balance("HC"), gems + offer.HC);
    // The lock is granted although it is not listed. For a product without a daily limit, owning
    // it is what keeps the card sold out.
    EXPECT_NE(shop.game().profile().GetItemByName("InAppPurchases", "", offer.lockItem), nullptr);
    EXPECT_TRUE(starter.soldOut()) << "a one-time offer";
    EXPECT_EQ(PendingPurchases(), 0u) << "confirmed to the store once the backend granted it";

    // Shown again, the shop still holds it sold out and nothing more was granted.
    ASSERT_TRUE(shop.CloseRewards());
    shop.game().ReopenHub();
    ASSERT_TRUE(shop.game().player().ClickNode("ShopTab"));
    // The card reference taken at the start is still used after the hub was reopened, so this also
    // relies on the shop keeping its cards between showings.
    EXPECT_TRUE(starter.soldOut());
    EXPECT_EQ(shop.Balance("HC"), gems + offer.HC);
}

// Lets the purchase itself succeed and makes only the following use of the bought item fail.
TEST_F(ShopPanelTest, AStoreItemWhoseUseFailsEndsThePurchaseWithNothingShownAndTheItemKept)
{
    ShopGame shop;
    ASSERT_TRUE(shop.EnterShop());
    InProcessTransport* transport = shop.game().run().services().transport();
    ASSERT_NE(transport, nullptr);
    // Installed after the shop was entered, so starting the game is not affected. Returning
    // nullopt lets a request go through as usual.
    transport->SetFailure(
        [](const BackendRequest& request) -> std::optional<BackendError>
        {
            // Picks the one server function by name. The default keeps requests without a
            // FunctionName from throwing, and they pass untouched.
            if (request.argument.value("FunctionName", std::string()) != "consumeInappItem")
                return std::nullopt;
            return BackendError{BackendError::Code::Transport, "injected"};
        });
    const int gems = shop.Balance("HC");

    ASSERT_TRUE(shop.Tap(ButtonOf(ProductCard(shop, CampaignPanel::kStarterPackOffer))));
    shop.game().Read();
    ASSERT_TRUE(shop.game().player().ClickNode(PurchasingManagerDialog::kBuyButton));
    // The indicator has to close after a failed call too; a purchase that stayed busy would end
    // the test here.
    ASSERT_TRUE(shop.WaitForAnswer());
    EXPECT_FALSE(shop.RewardsShown());
    EXPECT_EQ(shop.Balance("HC"), gems);
    // Granted by the backend, so confirmed to the store; the bought item waits in the inventory.
    EXPECT_EQ(PendingPurchases(), 0u);
    // The item is looked up under the offer's own name, as it was bought but never opened into its
    // contents.
    EXPECT_NE(shop.game().profile().GetItemByName("InAppPurchases", "", CampaignPanel::kStarterPackOffer),
              nullptr);
}

// Buys the first offer that is not a store product, which is paid with gems and never opens the
// store's dialog.
TEST_F(ShopPanelTest, ACatalogOfferIsBoughtWithGemsItsBundleOpenedAndRefusedOverItsDailyLimit)
{
    ShopGame shop;
    ASSERT_TRUE(shop.EnterShop());
    const auto offer = std::find_if(
        shop.game().catalog().inAppsDefinition.begin(), shop.game().catalog().inAppsDefinition.end(),
        [](const InAppDefinition& entry) { return !ShopPanel::IsStoreProduct(entry.name); });
    // Without such an offer the iterator must not be dereferenced, so the test stops here.
    ASSERT_NE(offer, shop.game().catalog().inAppsDefinition.end());
    // A limit of 1 lets a single purchase reach both the sold-out card and the server's refusal.
    ASSERT_EQ(offer->dailyLimit, 1);
    ShopCard& card = ProductCard(shop, offer->name);
    // At the campaign's start "%0" is the rare variant.
    const CatalogItem& rare =
        shop.game().catalog().itemCatalog.at(RewardRules::ReplaceRarityPlaceholder(offer->name, "Rare"));
    // The card must show the price of the resolved variant, since the offer's own name still holds
    // the placeholder.
    EXPECT_EQ(card.m_priceText->text(), std::to_string(rare.price));
    const int gems = shop.Balance("HC");
    ASSERT_GE(gems, static_cast<int>(rare.price));

    ASSERT_TRUE(shop.Tap(ButtonOf(card)));
    ASSERT_TRUE(shop.WaitForAnswer());
    ASSERT_TRUE(shop.RewardsShown());
    // Here the popup lists exactly the offer's lines; unlike the starter pack there is no extra
    // entry for gems.
    EXPECT_EQ(shop.rewards().rewardList().size(), offer->items.size()) << "the bundle's contents";
    EXPECT_EQ(shop.Balance("HC"), gems - static_cast<int>(rare.price));
    ASSERT_TRUE(shop.CloseRewards());
    EXPECT_TRUE(card.soldOut()) << "sold out at once, not only after the next check-in";
    EXPECT_EQ(card.m_dailyLimitText->text(), "1/1");

    // Over the day's limit the server refuses before it charges.
    shop.shop().OnBuyProduct(offer->name);
    // The direct call does not go through the sold-out card, so it is the server that has to
    // refuse.
    ASSERT_TRUE(shop.WaitForAnswer());
    EXPECT_FALSE(shop.RewardsShown());
    // Still one price below the starting balance: the refused request cost nothing.
    EXPECT_EQ(shop.Balance("HC"), gems - static_cast<int>(rare.price));
}

// Draws the shop, checks sampled colours, the layout and the order of the cards, then moves the
// clock across midnight.
TEST_F(ShopPanelTest, TheShopIsDrawnWithItsCardsAndCountsDownToMidnightUtc)
{
    std::string error;
    std::unique_ptr<HubGame> pictured = HubGame::Pictured(error);
    if (!pictured)
        GTEST_SKIP() << error;
    // Hands the rendering game over to ShopGame, which owns it from here; the moved-from pointer
    // must not be used again.
    ShopGame shop(std::move(pictured));
    ASSERT_TRUE(shop.EnterShop());
    // The first frame drawn after the tap: the cards are made in it and must already stand in
    // their places.
    std::optional<Image> picture = shop.game().TakePicture("shop.png");
    ASSERT_TRUE(picture);
    const std::string freeButton = ButtonOf(*shop.shop().freeShopCards().front());
    EXPECT_TRUE(HubGame::Near(shop.game().ColourAt(*picture, freeButton, {0.0f, 20.0f}), UiTheme::kButton))
        << "the first free card's button shows, with its label above the sampled point";
    EXPECT_TRUE(
        HubGame::Near(shop.game().ColourAt(*picture, "Countdown", {-240.0f, 0.0f}), UiTheme::kBackdrop));
    // Takes the button's position before and after one more frame. A layout that settled a frame
    // late would give two different points.
    const std::optional<Vec2> drawnAt = Canvas::FindNodeInputPoint(shop.game().engine(), freeButton);
    shop.game().player().AdvanceFrames(1);
    EXPECT_EQ(Canvas::FindNodeInputPoint(shop.game().engine(), freeButton), drawnAt)
        << "nothing moves afterwards";
    const CatalogManager& catalog = shop.game().catalog();
    // Each record of the five catalog lists has exactly one card.
    EXPECT_EQ(shop.shop().cardCount(),
              catalog.dailyFreeRewards.size() + catalog.dailyCharacterSelection.size() +
                  catalog.dailyRVRewards.size() + catalog.shopCurrencyDefinitions.size() +
                  catalog.inAppsDefinition.size());
    // The day's cards first: the free ones, then the random heroes, then the videos.
    const std::vector<Object*> daily = shop.shop().m_rvShopCardsParent->children();
    ASSERT_EQ(daily.size(), catalog.dailyFreeRewards.size() + catalog.dailyCharacterSelection.size() +
                                catalog.dailyRVRewards.size());
    EXPECT_EQ(daily.front(), &shop.shop().freeShopCards().front()->GetObject());
    // The number of free cards is the index of the first hero card: with two free cards at 0 and
    // 1, the heroes begin at 2.
    EXPECT_EQ(daily[catalog.dailyFreeRewards.size()],
              &shop.shop().rvCharacterShopCards().front()->GetObject());
    EXPECT_EQ(daily.back(), &shop.shop().rvShopCards().back()->GetObject());

    // 08:00 UTC: sixteen hours to the next day's offers.
    const Text& countdown = *shop.shop().m_timeLocManager->GetObject().GetComponent<Text>();
    // 24 hours less the 8 already passed leaves 16.
    EXPECT_EQ(countdown.text(), "New offers in 16:00:00");
    // Further down, the currency packs and the store offers, each with its price (scrolled at
    // once: drawing every frame of drags takes long).
    const std::vector<ScrollRect*> lists = shop.shop().GetObject().GetComponentsInChildren<ScrollRect>(true);
    // Exactly one scroll list makes the first entry surely the shop's own.
    ASSERT_EQ(lists.size(), 1u);
    lists.front()->SetNormalizedPosition(0.3f, 1);
    shop.game().player().AdvanceFrames(2);
    EXPECT_TRUE(shop.game().TakePicture("shop-offers.png"));

    // The countdown wraps to the next day at midnight.
    shop.game().clock().Advance(16 * 3600 - 1);
    // The clock moved 57599 seconds, one short of sixteen hours, and a single frame redraws the
    // text. Two seconds more put it one second into the new day, which leaves 23:59:59.
    shop.game().player().AdvanceFrames(1);
    EXPECT_EQ(countdown.text(), "New offers in 00:00:01");
    shop.game().clock().Advance(2);
    shop.game().player().AdvanceFrames(1);
    EXPECT_EQ(countdown.text(), "New offers in 23:59:59");
}

// Checks the odds button on every currency pack, then opens the tooltip from a card that has one.
TEST_F(ShopPanelTest, APackCardOpensThePacksOddsAndOnlyAPackCardHasTheButton)
{
    ShopGame shop;
    ASSERT_TRUE(shop.EnterShop());
    const CurrencyShopCard* packCard = nullptr;
    for (const Ref<CurrencyShopCard>& card : shop.shop().currencyShopCards())
    {
        SCOPED_TRACE(card->definition().name);
        // A pack is recognised by the item container's name in its reward text; any such card will
        // do, so the last match is kept.
        const bool pack = card->definition().itemReward.find("ItemContainerReward") != std::string::npos;
        EXPECT_EQ(card->m_oddsButton->GetObject().activeInHierarchy(), pack);
        if (pack)
            packCard = card.Get();
    }
    ASSERT_NE(packCard, nullptr) << "the shipped packs hold the item pack";
    // A free card has the same odds button as a member, but it must stay hidden.
    EXPECT_FALSE(shop.shop().freeShopCards().front()->m_oddsButton->GetObject().activeInHierarchy());

    ASSERT_TRUE(shop.Tap(packCard->m_oddsButton->GetObject().name()));
    OddsTooltip& tooltip = *shop.shop().m_oddsTooltip;
    ASSERT_TRUE(tooltip.isOpen());
    const CatalogItem& pack = shop.game().catalog().itemCatalog.at("ItemContainerReward");
    EXPECT_EQ(tooltip.m_description->term(), pack.description);
    // A rarity's section is shown only when its odds are above zero; the first and the last of the
    // six are checked.
    EXPECT_EQ(tooltip.m_raritySections[0]->activeSelf(), pack.odds.common > 0);
    EXPECT_EQ(tooltip.m_raritySections[5]->activeSelf(), pack.odds.mythic > 0);

    shop.game().Read();
    // This point lies inside the list's view, where a tap passed on to a card could start a
    // purchase. The busy indicator staying closed shows that none began.
    shop.game().player().Tap({270.0f, 480.0f});
    EXPECT_FALSE(tooltip.isOpen());
    EXPECT_FALSE(shop.game().ui().isProcessingPopupOpen()) << "the tap only closed the tooltip";
}

// Reads the last free card's amount at the start of the campaign, moves the profile ahead and
// shows the shop again.
TEST_F(ShopPanelTest, EachShowingRedrawsTheAmountsAtTheCampaignsRewardStep)
{
    ShopGame shop;
    ASSERT_TRUE(shop.EnterShop());
    const ShopFreeReward& record = shop.game().catalog().dailyFreeRewards.back();
    // A scale of zero would give the same amount at every step, and the redraw could not be seen.
    ASSERT_GT(record.SCscale, 0);
    const int interval = shop.game().catalog().questReward_stepInterval;
    ASSERT_GT(interval, 0);
    const FreeShopCard& gold = *shop.shop().freeShopCards().back();
    EXPECT_EQ(gold.m_rewardCard->m_countText->text(), "x" + std::to_string(record.SCbase));

    // Two reward steps further in the campaign, the next showing pays more.
    shop.game().profile().currentWorld = 2 * interval / RewardRules::kLevelsPerWorld;
    // The world is set from the step interval: with 10 levels per step and 5 per world, world 4 is
    // 20 levels in, which is two steps. Reopening the hub makes the next tap on the tab a new
    // showing.
    shop.game().ReopenHub();
    shop.game().Read();
    ASSERT_TRUE(shop.game().player().ClickNode("ShopTab"));
    // Two steps add the scale twice: a base of 100 and a scale of 20 would show "x140".
    EXPECT_EQ(gold.m_rewardCard->m_countText->text(),
              "x" + std::to_string(record.SCbase + 2 * record.SCscale));
}

// Calls the static rule directly with a table of cases, as it needs only three values and no
// running game.
TEST(ShopCardRules, AProductSellsOutAtAPositiveLimitOrOnceItsLockIsOwnedAndNeverBelowZero)
{
    struct Case
    {
        const char* name;
        int dailyLimit;
        int counter;
        bool lockOwned;
        bool soldOut;
    };
    // With a positive limit only the counter decides, so an owned lock changes nothing. At limit 0
    // only the lock decides, even after five purchases. At -1 the product stays on sale with 100
    // bought and the lock owned.
    for (const Case& row :
         {Case{"limit 1, none bought", 1, 0, false, false}, Case{"limit 1, one bought", 1, 1, false, true},
          Case{"limit 1, the lock does not count", 1, 0, true, false},
          Case{"no limit, lock not owned", 0, 5, false, false},
          Case{"no limit, lock owned", 0, 0, true, true}, Case{"negative limit", -1, 100, true, false}})
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShopCard::IsSoldOut(row.dailyLimit, row.counter, row.lockOwned), row.soldOut);
    }
}

} // namespace
} // namespace ostrel
