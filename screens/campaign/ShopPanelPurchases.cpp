// The shop's claims and purchases: videos, free rewards and currency packs through the backend
// client's shop functions; store products through the store, confirmed to it once the backend
// validated the receipt; catalog offers bought with in-game currency; and the follow-up calls
// that open the bought bundles and use the bought store items.
#include "screens/campaign/ShopPanel.h"

#include "engine/io/Log.h"
#include "framework/AUIManager.h"
#include "framework/MainSceneManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/PurchasingManager.h"
#include "progression/rules/RewardRules.h"
#include "screens/campaign/FightExit.h"
#include "screens/campaign/WinPanel.h"
#include "screens/heroes/RewardClaimPopup.h"

#include <algorithm>
#include <limits>

namespace ostrel
{

namespace
{

// What the busy indicator says: this one while a backend answer is awaited, the next from the tap
// on a store product until the store reports back.
constexpr const char* kConnecting = "Connecting";
constexpr const char* kOpeningStore = "Opening Store";

// Turns OpenContainer's amounts into the map type ConsumeInappItem answers with, so that both can
// end in OnFollowUpDone. Amounts are capped before the cast, so that a large one cannot come out
// negative: 3000000000 becomes 2147483647.
CurrencyMap ToCurrencyMap(const BackendManager::GrantedCurrencyMap& granted)
{
    CurrencyMap currencies;
    for (const auto& [code, amount] : granted)
        currencies.emplace(code, static_cast<std::int32_t>(std::min<std::uint32_t>(
                                     amount, std::numeric_limits<std::int32_t>::max())));
    return currencies;
}

} // namespace

// Does nothing without a UI manager. A path that opens the indicator must end in CloseBusy or
// Finish on success and on failure alike, or the indicator stays up.
void ShopPanel::OpenBusy(const char* message)
{
    if (AUIManager* manager = UIManager.Get())
        manager->OpenProcessingPopup(message);
}

void ShopPanel::CloseBusy()
{
    if (AUIManager* manager = UIManager.Get())
        manager->CloseProcessingPopup();
}

// Ends a claim or purchase that went through. The cards are redrawn before the test for an empty
// list, so new counters show even when there is nothing to list, and the indicator is closed
// before the popup opens.
void ShopPanel::Finish(const std::vector<RewardInfo>& rewards)
{
    CloseBusy();
    UpdateAllCards();
    AUIManager* manager = UIManager.Get();
    if (rewards.empty() || manager == nullptr)
        return;
    manager->OpenPopup<RewardClaimPopup>().Init(rewards);
}

// Shared by the free claims, both kinds of video and the currency packs. A success without rewards
// still goes through Finish, so a card whose count rose is redrawn although no popup opens; a
// failure leaves the cards as they were drawn.
void ShopPanel::OnRewardAnswer(bool success, const BackendManager::ItemList& items,
                               const CurrencyMap& currencies)
{
    if (!success)
    {
        CloseBusy();
        return;
    }
    Finish(WinPanel::Rewards(items, currencies));
}

void ShopPanel::OnRVButtonClick(int index)
{
    ShowVideo(index, false);
}

void ShopPanel::OnCharacterRVButtonClick(int index)
{
    ShowVideo(index, true);
}

// Both kinds of video card take the same steps: play the video, have the backend count it once the
// Rewarded event comes, then show the answer. They differ in the backend call and in what its
// answer carries.
void ShopPanel::ShowVideo(int index, bool characterCard)
{
    MainSceneManager* scene = FightExit::Scene(UIManager.Get());
    if (scene == nullptr)
        return;
    // The callbacks hold this Ref and not `this`, and ask it for the panel when they run, because
    // the video or the backend may answer after the panel is gone.
    Ref<ShopPanel> self(this);
    scene->ShowRewardedVideo(
        [self, index, characterCard](MainSceneManager::AdEvent event)
        {
            ShopPanel* panel = self.Get();
            if (panel == nullptr || event != MainSceneManager::AdEvent::Rewarded)
                return;
            // The video's own busy indicator closes with the video: the count is the server's.
            panel->OpenBusy(kConnecting);
            if (!characterCard)
            {
                BackendManager::IncreaseShopRVCounter(
                    index,
                    [self](bool success, int, const BackendManager::ItemList& items,
                           const CurrencyMap& currencies)
                    {
                        if (ShopPanel* answered = self.Get())
                            answered->OnRewardAnswer(success, items, currencies);
                    });
                return;
            }
            BackendManager::IncreaseCharacterShopRVCounter(
                index,
                [self](bool success, int, const BackendManager::ItemList& items)
                {
                    // The profile's character lists are brought up to date outside the check for
                    // the panel, so a won hero is taken in even when the shop is gone, and before
                    // OnRewardAnswer redraws the cards.
                    PlayerProfileManager* profile = PlayerProfileManager::Instance();
                    if (success && !items.empty() && profile != nullptr)
                        profile->UpdateCharacterLists();
                    if (ShopPanel* answered = self.Get())
                        answered->OnRewardAnswer(success, items, {});
                });
        },
        kVideoPlacement);
}

void ShopPanel::ClaimFreeShopReward(int index)
{
    // Opened before the request is made, so that the answer finds the indicator up and closes it.
    // The other way round, an answer given during the call would leave it open.
    OpenBusy(kConnecting);
    Ref<ShopPanel> self(this);
    BackendManager::ClaimFreeShopReward(
        index,
        [self](bool success, int, const BackendManager::ItemList& items, const CurrencyMap& currencies)
        {
            if (ShopPanel* panel = self.Get())
                panel->OnRewardAnswer(success, items, currencies);
        });
}

// The request names the pack by its place in shopCurrencyDefinitions, so that list must keep the
// order it had when the cards were made.
void ShopPanel::BuyCurrencyShopItem(int index)
{
    OpenBusy(kConnecting);
    Ref<ShopPanel> self(this);
    BackendManager::BuyCurrencyShopItem(
        index,
        [self](bool success, const BackendManager::ItemList& items, const CurrencyMap& currencies)
        {
            if (ShopPanel* panel = self.Get())
                panel->OnRewardAnswer(success, items, currencies);
        });
}

// A store product goes to the store and continues in OnProductBought; another offer is bought from
// the backend at its catalog price and continues in OnPurchaseComplete. The rarity word is read at
// the tap, so the id bought follows the progress of that moment.
void ShopPanel::OnBuyProduct(const std::string& productId)
{
    Ref<ShopPanel> self(this);
    if (IsStoreProduct(productId))
    {
        OpenBusy(kOpeningStore);
        Zembrin::PurchasingManager::PurchaseProduct(productId,
                                                    [self](const PurchaseEvent& event)
                                                    {
                                                        if (ShopPanel* panel = self.Get())
                                                            panel->OnProductBought(event);
                                                    });
        return;
    }
    const CatalogManager* catalog = CatalogManager::Instance();
    const std::string itemId = RewardRules::ReplaceRarityPlaceholder(productId, CurrentProgress().rarityWord);
    const auto item =
        catalog ? catalog->itemCatalog.find(itemId) : decltype(catalog->itemCatalog)::const_iterator{};
    // Without a catalog `item` is an empty iterator that must not be compared, so the null test
    // has to come first.
    if (catalog == nullptr || item == catalog->itemCatalog.end())
    {
        Log::Error("ShopPanel - The offer " + itemId + " is not in the catalog: nothing is bought.");
        return;
    }
    OpenBusy(kConnecting);
    // The price is passed as an int: one above 2147483647 is capped there and does not turn
    // negative.
    const int price =
        static_cast<int>(std::min<std::uint32_t>(item->second.price, std::numeric_limits<int>::max()));
    // Two ids are in use: the backend gets `itemId`, with the rarity word filled in, while the
    // callback keeps `productId` as the offer has it, because CountBundlePurchase finds the offer
    // by that name.
    BackendManager::PurchaseItem(item->second.catalogVersion, itemId, item->second.priceCurrency, price,
                                 [self, productId](bool success, const BackendManager::ItemList& instances)
                                 {
                                     // Counted before OnPurchaseComplete, whose redraw reads the
                                     // counter, and whether or not the panel still exists.
                                     if (success)
                                         CountBundlePurchase(productId, instances);
                                     if (ShopPanel* panel = self.Get())
                                         panel->OnPurchaseComplete(success, instances);
                                 });
}

void ShopPanel::CountBundlePurchase(const std::string& offerName, const BackendManager::ItemList& instances)
{
    // The server counts a bought bundle against its offer's daily limit as it sells it, but the
    // purchase's answer does not carry the counter: the mirror counts it the same way, so the
    // card shows the offer sold out at once and not only after the next check-in.
    const bool bundle =
        std::any_of(instances.begin(), instances.end(),
                    [](const ItemInstance& instance) { return instance.ItemClass == "Bundle"; });
    const CatalogManager* catalog = CatalogManager::Instance();
    PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (!bundle || catalog == nullptr || profile == nullptr)
        return;
    const auto& offers = catalog->inAppsDefinition;
    const auto offer =
        std::find_if(offers.begin(), offers.end(),
                     [&offerName](const InAppDefinition& entry) { return entry.name == offerName; });
    // An offer whose daily limit is 0 or less is not counted in the mirror.
    if (offer == offers.end() || offer->dailyLimit <= 0)
        return;
    // The offer's place in the catalog list is its counter's index. For the third offer the index
    // is 2: a list holding one counter grows to three, the new ones at 0, and the last then
    // becomes 1.
    const auto index = static_cast<std::size_t>(offer - offers.begin());
    std::vector<int>& counters = profile->shopInappCounters;
    if (counters.size() <= index)
        counters.resize(index + 1, 0);
    // Stops at the largest int, since adding to it would overflow.
    if (counters[index] < std::numeric_limits<int>::max())
        ++counters[index];
}

void ShopPanel::OnProductBought(const PurchaseEvent& event)
{
    // The product is tested before it is asked for its receipt, so the order matters. An event
    // that is not a success, or has no receipt, ends here with nothing sent to the backend.
    if (event.type != PurchaseEvent::Status::Success || !event.product || !event.product->hasReceipt())
    {
        CloseBusy();
        return;
    }
    const StoreProduct& product = *event.product;
    Log::Info("Processing transaction: " + product.transactionID);
    const CatalogManager* catalog = CatalogManager::Instance();
    const std::string& productId = product.definition.id;
    const auto item =
        catalog ? catalog->itemCatalog.find(productId) : decltype(catalog->itemCatalog)::const_iterator{};
    if (catalog == nullptr || item == catalog->itemCatalog.end())
    {
        // Left pending in the store: the next start reports it again.
        Log::Error("ShopPanel - The product " + productId +
                   " is not in the catalog: its purchase stays pending.");
        CloseBusy();
        return;
    }
    // The store has answered; from here the wait is for the backend, and the message says so.
    OpenBusy(kConnecting);
    Ref<ShopPanel> self(this);
    // `productId` refers into the event's product. The callback captures it by value and so has
    // its own string, still valid when the backend answers after the event is gone.
    BackendManager::ReportGooglePlayPurchase(
        {productId, product.receipt, product.metadata.isoCurrencyCode, product.metadata.localizedPrice},
        item->second.catalogVersion,
        [self, productId](BackendManager::ReceiptStatus status, const BackendManager::ItemList& items)
        {
            // The backend holds the grant: the store may end the purchase, shop or no shop.
            if (status != BackendManager::ReceiptStatus::Failed)
                Zembrin::PurchasingManager::ConfirmPurchase(productId);
            if (ShopPanel* panel = self.Get())
                panel->OnStoreReport(status, items);
        });
}

void ShopPanel::OnStoreReport(BackendManager::ReceiptStatus status, const BackendManager::ItemList& items)
{
    switch (status)
    {
    // From here a store purchase is treated like a catalog one: its items are opened, used or
    // listed.
    case BackendManager::ReceiptStatus::Granted:
        OnPurchaseComplete(true, items);
        return;
    case BackendManager::ReceiptStatus::AlreadyRedeemed:
        // Granted by an earlier report whose confirmation was lost; its bought items were opened
        // then (or by the loading), so nothing is opened again.
        Finish({});
        return;
    // The report's callback did not confirm this purchase to the store.
    case BackendManager::ReceiptStatus::Failed:
        CloseBusy();
        return;
    }
}

// Sorts the bought instances three ways: bundles are opened, store items are consumed, and the
// rest are listed at once. The rewards gather in m_rewardInfos across the answers, so a second
// purchase begun midway would wipe the first one's rewards and counts.
void ShopPanel::OnPurchaseComplete(bool success, const BackendManager::ItemList& instances)
{
    if (!success)
    {
        CloseBusy();
        return;
    }
    m_rewardInfos.clear();
    m_containerOpenedCount = 0;
    // Starts at the number of instances, and the loop takes one off for each that needs no
    // follow-up. With a bundle, a store item and a plain item it goes from 3 to 2, the number of
    // answers to wait for.
    m_containerToOpenCount = static_cast<int>(instances.size());
    Ref<ShopPanel> self(this);
    for (const ItemInstance& instance : instances)
    {
        if (instance.ItemClass == "Bundle")
            BackendManager::OpenContainer(instance.ItemInstanceId,
                                          [self](bool opened, const BackendManager::ItemList& items,
                                                 const BackendManager::GrantedCurrencyMap& currencies)
                                          {
                                              if (ShopPanel* panel = self.Get())
                                                  panel->OnFollowUpDone(opened, items,
                                                                        ToCurrencyMap(currencies));
                                          });
        else if (instance.ItemClass == "Inapp")
            // Every store item's answer comes to the same handler (the client keeps one callback
            // for them all), so counting the answers is what tells when the last one came.
            BackendManager::ConsumeInappItem(
                instance.ItemInstanceId,
                [self](bool consumed, const BackendManager::ItemList& items, const CurrencyMap& currencies)
                {
                    if (ShopPanel* panel = self.Get())
                        panel->OnFollowUpDone(consumed, items, currencies);
                });
        else
        {
            --m_containerToOpenCount;
            const std::vector<RewardInfo> listed = ListedRewards({instance}, {});
            m_rewardInfos.insert(m_rewardInfos.end(), listed.begin(), listed.end());
        }
    }
    // Zero means that no follow-up call was made, as with plain items or an empty list. No answer
    // would then come to end the purchase, so it is finished right here.
    if (m_containerToOpenCount > 0)
    {
        OpenBusy(kConnecting);
        return;
    }
    Finish(m_rewardInfos);
}

// A success raises the received count and a failure lowers the expected one, so each answer closes
// the gap by one and the counts meet at the last. With 3 expected, two successes and one failure
// end at 2 and 2; three failures end at 0 and 0, and what was listed before is still shown.
void ShopPanel::OnFollowUpDone(bool success, const BackendManager::ItemList& items,
                               const CurrencyMap& currencies)
{
    if (success)
    {
        const std::vector<RewardInfo> listed = ListedRewards(items, currencies);
        m_rewardInfos.insert(m_rewardInfos.end(), listed.begin(), listed.end());
        ++m_containerOpenedCount;
    }
    else
        --m_containerToOpenCount;
    if (m_containerOpenedCount != m_containerToOpenCount)
        return;
    // Whichever follow-up answers last, the product cards are drawn again: a bundle that sold
    // out must not still look buyable.
    Finish(m_rewardInfos);
}

// Currencies are kept without a test; another reward stays if its id has art as an item or as a
// character. Without assets just the currencies remain.
std::vector<RewardInfo> ShopPanel::ListedRewards(const BackendManager::ItemList& items,
                                                 const CurrencyMap& currencies) const
{
    std::vector<RewardInfo> rewards = WinPanel::Rewards(items, currencies);
    std::erase_if(rewards,
                  [this](const RewardInfo& reward)
                  {
                      return reward.rewardType != RewardType::Currency &&
                             (m_assets == nullptr || (m_assets->TryGetItemAssets(reward.id) == nullptr &&
                                                      m_assets->TryGetCharacterAssets(reward.id) == nullptr));
                  });
    return rewards;
}

} // namespace ostrel
