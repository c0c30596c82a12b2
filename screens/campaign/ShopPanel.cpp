/*
 * Makes the shop's cards from the title data and redraws them from the account mirror. OnCreated
 * fills the five card lists, then hooks the redraws to balance, item and day-change events;
 * OnActivated sets up the two bars and redraws the cards, and OnFrame keeps the countdown running.
 * A card's place in its list is its record's place in the catalog list, and where a card has a
 * daily counter the same index finds it in the profile, so the orders must agree. The redraws read
 * the profile and the campaign progress afresh, and leave the cards as they are while there is no
 * profile.
 */
#include "screens/campaign/ShopPanel.h"

#include "engine/locale/Culture.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "framework/MainSceneManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/PurchasingManager.h"
#include "progression/rules/RewardRules.h"
#include "screens/campaign/IAPFocusPopup.h"
#include "staging/GameManager.h"

#include <string_view>

namespace ostrel
{

namespace
{

constexpr std::int64_t kSecondsPerDay = 86400;

// Seconds from `utcSeconds` to the next 00:00 UTC (a whole day at midnight itself).
std::int64_t SecondsToNextDay(std::int64_t utcSeconds)
{
    // The added day and second modulo bring a negative remainder, which % gives for times before
    // the epoch, into 0..86399. The result therefore stays within 1..86400: 86399 gives 1, 86400
    // gives 86400 and -1 gives 1.
    const std::int64_t intoDay = ((utcSeconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    return kSecondsPerDay - intoDay;
}

// The mirror's entry `index` of a daily counter list; a list shorter than the title data's cards
// (an account not yet given the card) reads as nothing counted.
template <typename T>
T ValueAt(const std::vector<T>& values, std::size_t index)
{
    // T{} is the zero value, so a missing int counter reads as 0. The entry is returned as a copy
    // and the profile's list is not grown here.
    return index < values.size() ? T(values[index]) : T{};
}

// The mirror's amount of the currency `code`; a code the account has no entry for counts as a
// balance of 0.
int Balance(const PlayerProfileManager& profile, const std::string& code)
{
    const auto found = profile.currencies.find(code);
    return found != profile.currencies.end() ? found->second : 0;
}

// A store product's price is the store's; a catalog offer's is its catalog entry's (`entry`, null
// when the catalog lacks it), with its currency's sprite.
ShopCard::Price PriceOf(const InAppDefinition& offer, const CatalogItem* entry, const GameAssets* assets)
{
    ShopCard::Price price;
    // The test takes the offer's name as written, while the caller looked `entry` up by the id
    // with the rarity word filled in.
    if (ShopPanel::IsStoreProduct(offer.name))
        price.text = Zembrin::PurchasingManager::getProductPriceString(offer.name);
    else if (entry != nullptr)
    {
        price.text = std::to_string(entry->price);
        // A currency without assets leaves the price as a bare number.
        if (const GameAssets::CurrencyAssets* currency =
                assets ? assets->TryGetCurrencyAssets(entry->priceCurrency) : nullptr)
            price.currencySprite = currency->sprite;
    }
    return price;
}

} // namespace

void ShopPanel::Open()
{
    if (AUIManager* manager = UIManager.Get())
        manager->OpenPanel(*this);
}

// The prefix counts wherever it stands in the id. PriceOf picks the source of the shown price by
// this test and OnBuyProduct picks the way to buy by it, so the two must go on sharing it.
bool ShopPanel::IsStoreProduct(std::string_view productId)
{
    return productId.find(kStoreProductPrefix) != std::string_view::npos;
}

// Without a profile the campaign is taken at index 0, and without a catalog the step interval
// passed on is 0. The rarity word is copied into a string, so the result owns it.
ShopPanel::Progress ShopPanel::CurrentProgress()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    const int index =
        profile ? RewardRules::GlobalLevelIndex(profile->currentWorld, profile->currentLevel) : 0;
    return {index, RewardRules::GetRewardStep(index, catalog ? catalog->questReward_stepInterval : 0),
            std::string(RewardRules::GetRewardRarityWord(index))};
}

std::size_t ShopPanel::cardCount() const
{
    return m_freeShopCards.size() + m_rvCharacterShopCards.size() + m_rvShopCards.size() +
           m_currencyShopCards.size() + m_shopCards.size();
}

void ShopPanel::OnCreated()
{
    AUIPanel::OnCreated();
    SetupCards();
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
    {
        // The amounts the events carry are ignored: UpdateCurrencyCards reads the balance of each
        // pack's own price currency from the profile. The other kinds of card are not handed a
        // balance, so they need no redraw here.
        for (Event<int, int>* balance : {&profile->onSoftCurrencyUpdate, &profile->onHardCurrencyUpdate,
                                         &profile->onHeroEssenceCurrencyUpdate})
            balance->Add(*this, [this](int, int) { UpdateCurrencyCards(); });
        // A changed item list can change which lock items are owned, and that decides how product
        // cards are drawn.
        profile->onItemListUpdated.Add(*this, [this] { UpdateShopCards(); });
    }
    // The server starts the day's counters over at its check-in; a card claimed yesterday must
    // not stay disabled until the next start.
    MainSceneManager::onDayChanged.Add(*this, [this] { UpdateAllCards(); });
}

void ShopPanel::OnActivated()
{
    AUIPanel::OnActivated();
    if (GameManager* game = GameManager::Instance())
        game->SetGameState(GameManager::GameStatus::MainMenu);
    SetCanClick(true);
    AMoneyTopBar& money = MoneyTopBarOrNull(m_moneyTopBar);
    money.SetVisible(true);
    money.Init({"SC", "HC"});
    // `bars` is a reference and needs an object even when no tab bar is set; the static twin is
    // made once and reused at later showings.
    static NullTopBars none;
    ATopBars& bars = m_topBars ? *m_topBars : none;
    bars.SetVisible(true);
    bars.SetTab(ATopBars::TabType::Shop);
    UpdateAllCards();
    UpdateCountdown();
}

void ShopPanel::OnFrame()
{
    UpdateCountdown();
}

void ShopPanel::UpdateCountdown()
{
    LocalizedText* text = m_timeLocManager.Get();
    const std::int64_t seconds = SecondsToNextDay(ApplicationManager::utcTime());
    // m_shownSeconds starts at -1, which SecondsToNextDay cannot return, so the first call that
    // has a text writes it. After that the label is set when the second changes and not on every
    // frame.
    if (text == nullptr || seconds == m_shownSeconds)
        return;
    m_shownSeconds = seconds;
    text->SetParameter(kTimeParameter,
                       ApplicationManager::currentCulture().FormatTimeSpan(seconds, kCountdownPattern));
}

// Record i becomes card i and gets i in its Init, so the index a tap hands to `onTap` is the
// record's place in the catalog list, which the backend calls take too. `made` is appended to and
// not cleared: a second run over the same records would double the cards. A null parent or an
// empty template makes none.
template <typename Card, typename Record, typename... Extra>
void ShopPanel::MakeCards(Object* parent, const CardTemplate<Card>& make, const std::vector<Record>& records,
                          std::vector<Ref<Card>>& made, void (ShopPanel::*onTap)(int), const Extra&... extra)
{
    if (parent == nullptr || !make)
        return;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        Card& card = make(*parent);
        card.Init(static_cast<int>(i), records[i], extra...);
        card.GetObject().SetActive(true);
        card.onClick.Add(*this, [this, onTap](int index) { (this->*onTap)(index); });
        card.onOddsClick.Add(*this, [this](const std::string& packId) { ShowOdds(packId); });
        made.emplace_back(&card);
    }
}

void ShopPanel::SetupCards()
{
    const CatalogManager* catalog = CatalogManager::Instance();
    // Without a catalog the card lists stay empty, and the update methods simply have nothing to
    // loop over.
    if (catalog == nullptr)
        return;
    // The day's cards in one list: the free rewards, the random heroes, then the videos.
    MakeCards(m_rvShopCardsParent.Get(), m_freeShopCardTemplate, catalog->dailyFreeRewards, m_freeShopCards,
              &ShopPanel::ClaimFreeShopReward);
    MakeCards(m_rvShopCardsParent.Get(), m_rvCharacterShopCardTemplate, catalog->dailyCharacterSelection,
              m_rvCharacterShopCards, &ShopPanel::OnCharacterRVButtonClick);
    MakeCards(m_rvShopCardsParent.Get(), m_rvShopCardTemplate, catalog->dailyRVRewards, m_rvShopCards,
              &ShopPanel::OnRVButtonClick);
    // The packs' Init takes the assets as its extra argument, so the pointer is tested before it
    // is dereferenced; without assets this section stays empty.
    if (m_assets != nullptr)
        MakeCards(m_currencyShopCardsParent.Get(), m_currencyShopCardTemplate,
                  catalog->shopCurrencyDefinitions, m_currencyShopCards, &ShopPanel::BuyCurrencyShopItem,
                  *m_assets);
    SetupShopCards(*catalog);
}

// Product cards do not go through MakeCards, since they report a product id and not an index, and
// get their name here. The index given to Init is still the offer's place in inAppsDefinition, by
// which UpdateShopCards and CountBundlePurchase find its entry in shopInappCounters.
void ShopPanel::SetupShopCards(const CatalogManager& catalog)
{
    Object* parent = m_shopCardsParent.Get();
    if (parent == nullptr || !m_shopCardTemplate)
        return;
    for (std::size_t i = 0; i < catalog.inAppsDefinition.size(); ++i)
    {
        const InAppDefinition& offer = catalog.inAppsDefinition[i];
        ShopCard& card = m_shopCardTemplate(*parent);
        card.Init(static_cast<int>(i), offer);
        if (LocalizedText* name = card.m_nameText.Get())
            IAPFocusPopup::ShowLocName(*name, offer.locName);
        card.GetObject().SetActive(true);
        card.onBuyProduct.Add(*this, [this](const std::string& productId) { OnBuyProduct(productId); });
        m_shopCards.emplace_back(&card);
    }
}

void ShopPanel::ShowOdds(const std::string& packId)
{
    const CatalogManager* catalog = CatalogManager::Instance();
    OddsTooltip* tooltip = m_oddsTooltip.Get();
    if (catalog == nullptr || tooltip == nullptr)
        return;
    // The tooltip's text and odds both come from the pack's catalog entry; an id without an entry
    // leaves the tooltip as it was.
    const auto pack = catalog->itemCatalog.find(packId);
    if (pack == catalog->itemCatalog.end())
        return;
    tooltip->Init(pack->second.description, pack->second.odds);
    tooltip->Show();
}

void ShopPanel::UpdateAllCards()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (profile == nullptr)
        return;
    const Progress progress = CurrentProgress();
    for (std::size_t i = 0; i < m_freeShopCards.size(); ++i)
        if (FreeShopCard* card = m_freeShopCards[i].Get())
        {
            card->UpdateRewardLevel(progress.step, progress.rarityWord);
            card->UpdateGraphics(ValueAt(profile->shopFreeClaims, i));
        }
    for (std::size_t i = 0; i < m_rvCharacterShopCards.size(); ++i)
        if (RVCharacterShopCard* card = m_rvCharacterShopCards[i].Get())
        {
            const ShopRVCounter counter = ValueAt(profile->shopCharacterRVCounters, i);
            card->UpdateGraphics(counter.rvCount, counter.claimCount);
        }
    for (std::size_t i = 0; i < m_rvShopCards.size(); ++i)
        if (RVShopCard* card = m_rvShopCards[i].Get())
        {
            card->UpdateRewardLevel(progress.step, progress.rarityWord);
            const ShopRVCounter counter = ValueAt(profile->shopRVCounters, i);
            card->UpdateGraphics(counter.rvCount, counter.claimCount);
        }
    // This sets the packs' reward level; the part that depends on the balance follows in
    // UpdateCurrencyCards, which the balance events also call by itself.
    for (const Ref<CurrencyShopCard>& card : m_currencyShopCards)
        if (card)
            card->UpdateRewardLevel(progress.step, progress.rarityWord);
    UpdateCurrencyCards();
    UpdateShopCards();
}

void ShopPanel::UpdateCurrencyCards()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (profile == nullptr)
        return;
    for (const Ref<CurrencyShopCard>& card : m_currencyShopCards)
        if (card)
            card->UpdateState(Balance(*profile, card->definition().priceCurrency));
}

void ShopPanel::UpdateShopCards()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    if (profile == nullptr || catalog == nullptr)
        return;
    const Progress progress = CurrentProgress();
    for (const Ref<ShopCard>& card : m_shopCards)
    {
        if (!card)
            continue;
        const InAppDefinition& offer = card->definition();
        // The name may hold a rarity placeholder, so the catalog entry an offer stands for can
        // change with the campaign progress. It is looked up again at each redraw, and `entry` is
        // null when the catalog lacks it.
        const std::string itemId = RewardRules::ReplaceRarityPlaceholder(offer.name, progress.rarityWord);
        const auto item = catalog->itemCatalog.find(itemId);
        const CatalogItem* entry = item != catalog->itemCatalog.end() ? &item->second : nullptr;
        std::vector<RewardInfo> lines;
        // The offer's own HC heads the list: with an HC of 500, a line of 500 HC comes first and
        // the lines from RewardsOf follow.
        if (offer.HC > 0)
            lines.push_back({RewardType::Currency, offer.HC, "HC"});
        const std::vector<RewardInfo> contents = IAPFocusPopup::RewardsOf(offer, progress.levelIndex);
        lines.insert(lines.end(), contents.begin(), contents.end());
        card->ShowContents(PriceOf(offer, entry, m_assets), lines,
                           entry ? entry->description : std::string());
        // False for an offer that names no lock item; otherwise it tells whether the profile holds
        // that item.
        const bool lockOwned = !offer.lockItem.empty() &&
                               profile->GetItemByName("InAppPurchases", "", offer.lockItem) != nullptr;
        card->UpdateGraphics(ValueAt(profile->shopInappCounters, static_cast<std::size_t>(card->m_index)),
                             lockOwned);
    }
}

} // namespace ostrel
