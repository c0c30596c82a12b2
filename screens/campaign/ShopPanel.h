// The shop screen of the main menu: the daily free rewards, the random-hero and video cards of
// the day, the countdown to the next day's offers (00:00 UTC), the currency packs and the
// product cards, all built from the title data the first time the shop shows. Every claim or
// purchase runs behind the busy indicator, through the backend client or the store, and ends with
// the reward popup listing what was received. The cards show the account mirror's counters and
// are redrawn at each showing, at the UTC day change and after every answer.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "framework/AUIPanel.h"
#include "progression/ItemInstance.h"
#include "progression/online/BackendManager.h"
#include "progression/online/PurchaseEvent.h"
#include "progression/rules/RewardInfo.h"
#include "screens/campaign/AShopPanel.h"
#include "screens/campaign/OddsTooltip.h"
#include "screens/campaign/ShopCards.h"
#include "screens/heroes/AMoneyTopBar.h"
#include "screens/heroes/ATopBars.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class CatalogManager;
class GameAssets;

class ShopPanel : public AUIPanel, public AShopPanel
{
public:
    template <typename Card>
    using CardTemplate = std::function<Card&(Object& parent)>;

    static constexpr const char* kTimeParameter = "TIME";
    static constexpr const char* kCountdownPattern = "hh\\:mm\\:ss";
    static constexpr const char* kVideoPlacement = "Shop_Rv_Card";
    // Store products carry the application's own prefix; other offers are catalog items bought
    // with in-game currency.
    static constexpr const char* kStoreProductPrefix = "com.qzv";

    // Authored. The daily cards (free, random-hero, video, in that order) go under
    // `m_rvShopCardsParent`, the currency packs and the product cards under their own lists.
    Ref<Object> m_rvShopCardsParent;
    Ref<Object> m_currencyShopCardsParent;
    Ref<Object> m_shopCardsParent;
    Ref<LocalizedText> m_timeLocManager;
    CardTemplate<FreeShopCard> m_freeShopCardTemplate;
    CardTemplate<RVCharacterShopCard> m_rvCharacterShopCardTemplate;
    CardTemplate<RVShopCard> m_rvShopCardTemplate;
    CardTemplate<CurrencyShopCard> m_currencyShopCardTemplate;
    CardTemplate<ShopCard> m_shopCardTemplate;
    // The tab bar and the money bar; the null twins when unset.
    Ref<ATopBars> m_topBars;
    Ref<AMoneyTopBar> m_moneyTopBar;
    // Price sprites; not owned, must outlive the panel. Required.
    const GameAssets* m_assets = nullptr;
    // Shows the odds of a card's pack; the odds buttons do nothing without it.
    Ref<OddsTooltip> m_oddsTooltip;

    // Opens the shop, pushing the current panel on the history.
    void Open() override;

    // Redraws every card from the catalog, the campaign progress and the account mirror.
    void UpdateAllCards();
    // Redraws the product cards (daily counters, owned lock items).
    void UpdateShopCards();

    // Card taps (the cards' events lead here). Each claim or purchase runs behind the busy
    // indicator and ends with the reward popup listing what was received; a refusal, a failed
    // call or a cancelled store purchase closes the indicator and shows nothing. A video that is
    // not watched to its end calls nothing.
    void OnRVButtonClick(int index);
    void OnCharacterRVButtonClick(int index);
    void ClaimFreeShopReward(int index);
    void BuyCurrencyShopItem(int index);
    void OnBuyProduct(const std::string& productId);
    // Opens the odds tooltip on the catalog entry `packId`.
    void ShowOdds(const std::string& packId);

    // The cards made, in list order.
    const std::vector<Ref<FreeShopCard>>& freeShopCards() const { return m_freeShopCards; }
    const std::vector<Ref<RVCharacterShopCard>>& rvCharacterShopCards() const
    {
        return m_rvCharacterShopCards;
    }
    const std::vector<Ref<RVShopCard>>& rvShopCards() const { return m_rvShopCards; }
    const std::vector<Ref<CurrencyShopCard>>& currencyShopCards() const { return m_currencyShopCards; }
    const std::vector<Ref<ShopCard>>& shopCards() const { return m_shopCards; }
    std::size_t cardCount() const;
    // Whether an offer is a store product (bought with money) rather than a catalog offer.
    static bool IsStoreProduct(std::string_view productId);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnFrame() override;

private:
    // The campaign position the cards' amounts and "%0" ids follow, read when they are drawn.
    struct Progress
    {
        int levelIndex = 0;
        int step = 0;
        std::string rarityWord;
    };
    static Progress CurrentProgress();

    // Makes one card a record under `parent`, in record order, with `Init(index, record, extra...)`;
    // a tap on card i calls `onTap(i)`.
    template <typename Card, typename Record, typename... Extra>
    void MakeCards(Object* parent, const CardTemplate<Card>& make, const std::vector<Record>& records,
                   std::vector<Ref<Card>>& made, void (ShopPanel::*onTap)(int), const Extra&... extra);
    void SetupCards();
    void SetupShopCards(const CatalogManager& catalog);
    void UpdateCurrencyCards();
    void UpdateCountdown();

    void ShowVideo(int index, bool characterCard);
    void OpenBusy(const char* message);
    void CloseBusy();
    // Closes the busy indicator, redraws the cards and lists `rewards` in the reward popup
    // (nothing opens for an empty list).
    void Finish(const std::vector<RewardInfo>& rewards);
    void OnRewardAnswer(bool success, const BackendManager::ItemList& items, const CurrencyMap& currencies);

    void OnProductBought(const PurchaseEvent& event);
    void OnStoreReport(BackendManager::ReceiptStatus status, const BackendManager::ItemList& items);
    void OnPurchaseComplete(bool success, const BackendManager::ItemList& instances);
    static void CountBundlePurchase(const std::string& offerName, const BackendManager::ItemList& instances);
    void OnFollowUpDone(bool success, const BackendManager::ItemList& items, const CurrencyMap& currencies);
    // The rewards of a store purchase's grant, leaving out what has no art (the bought
    // containers and store items themselves).
    std::vector<RewardInfo> ListedRewards(const BackendManager::ItemList& items,
                                          const CurrencyMap& currencies) const;

    std::vector<Ref<FreeShopCard>> m_freeShopCards;
    std::vector<Ref<RVCharacterShopCard>> m_rvCharacterShopCards;
    std::vector<Ref<RVShopCard>> m_rvShopCards;
    std::vector<Ref<CurrencyShopCard>> m_currencyShopCards;
    std::vector<Ref<ShopCard>> m_shopCards;

    // One purchase at a time (the busy indicator keeps a second one from starting): what it
    // granted so far, and the follow-up answers expected and received.
    std::vector<RewardInfo> m_rewardInfos;
    int m_containerToOpenCount = 0;
    int m_containerOpenedCount = 0;
    std::int64_t m_shownSeconds = -1;
};

} // namespace ostrel
