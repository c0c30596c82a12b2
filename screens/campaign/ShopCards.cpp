/*
 * Fills the shop's cards from their records and turns button taps into events. Init runs Bind,
 * which stores the index and hooks up the buttons; after that, the update methods redraw the
 * reward, counters, balance or price and can be called again and again. A tap changes no counter
 * here: it goes out through onClick, and a product card passes it on as onBuyProduct. ShowReward
 * is the shared path for the reward picture and the odds button, while a product card builds a
 * line of reward cards instead.
 */
#include "screens/campaign/ShopCards.h"

#include "engine/core/Engine.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/rules/ServerAmounts.h"

#include <string_view>

namespace ostrel
{

namespace
{

// One positive chance is enough; a pack with none above zero gets no odds button.
bool HasOdds(const CatalogItem::Odds& odds)
{
    return odds.common > 0 || odds.uncommon > 0 || odds.rare > 0 || odds.epic > 0 || odds.legendary > 0 ||
           odds.mythic > 0;
}

void SetShown(const Ref<Object>& object, bool shown)
{
    if (Object* found = object.Get())
        found->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value)
{
    if (Text* found = text.Get())
        found->SetText(value);
}

std::string CountOf(int count, int total)
{
    return std::to_string(count) + "/" + std::to_string(total);
}

} // namespace

// Adds handlers without keeping their tokens, so a second call on the same card would raise
// onClick twice for one tap. The handlers read m_index and m_oddsPackId at the time of the tap, so
// a later change of reward needs no new binding.
void AShopCard::Bind(int index, const std::string& name)
{
    m_index = index;
    if (PushButton* button = m_button.Get())
    {
        button->GetObject().SetName(ButtonName(name));
        button->onClick.Add(*this, [this] { onClick.Invoke(m_index); });
    }
    if (PushButton* odds = m_oddsButton.Get())
    {
        odds->GetObject().SetName("ShopPanel_" + name + "_Odds");
        odds->onClick.Add(*this,
                          [this]
                          {
                              if (!m_oddsPackId.empty())
                                  onOddsClick.Invoke(m_oddsPackId);
                          });
    }
}

void AShopCard::ShowReward(const std::optional<RewardInfo>& reward)
{
    if (RewardCard* card = m_rewardCard.Get())
    {
        card->GetObject().SetActive(reward.has_value());
        if (reward)
            card->Init(*reward);
    }
    // Cleared before the lookup, so a card that goes from a pack to another reward does not keep
    // the old pack's odds.
    m_oddsPackId.clear();
    const CatalogManager* catalog = CatalogManager::Instance();
    if (reward && reward->rewardType == RewardType::Item && catalog != nullptr)
    {
        const auto found = catalog->itemCatalog.find(reward->id);
        if (found != catalog->itemCatalog.end() && HasOdds(found->second.odds))
            m_oddsPackId = reward->id;
    }
    if (PushButton* odds = m_oddsButton.Get())
        odds->GetObject().SetActive(!m_oddsPackId.empty());
}

void FreeShopCard::Init(int index, const ShopFreeReward& record)
{
    Bind(index, record.name);
    m_record = record;
    if (LocalizedText* name = m_nameText.Get())
        name->SetTerm(record.name);
}

void FreeShopCard::UpdateRewardLevel(int step, const std::string& rarityWord)
{
    ShowReward(ServerAmounts::GetShopReward(m_record, step, rarityWord));
}

void FreeShopCard::UpdateGraphics(bool claimed)
{
    if (PushButton* button = m_button.Get())
    {
        button->SetInteractable(!claimed);
        button->GetObject().SetActive(!claimed);
    }
    SetShown(m_claimedText, claimed);
}

void RVShopCard::Init(int index, const ShopRVReward& record)
{
    Bind(index, record.name);
    m_record = record;
    m_countToReward = record.rvCount;
    m_maxReward = record.limit;
    if (LocalizedText* name = m_nameText.Get())
        name->SetTerm(record.name);
}

void RVShopCard::UpdateRewardLevel(int step, const std::string& rarityWord)
{
    ShowReward(ServerAmounts::GetShopReward(m_record, step, rarityWord));
}

void RVShopCard::UpdateGraphics(int rvCount, int claimCount)
{
    SetText(m_neededRVCountText, CountOf(rvCount, m_countToReward));
    // A plain video card that needs one video hides its "0/1" text, while a hero card shows it.
    if (Text* needed = m_neededRVCountText.Get())
        needed->GetObject().SetActive(m_countToReward > 1 || ShowsSingleVideoCount());
    SetText(m_dailyLimitText, CountOf(claimCount, m_maxReward));
    // With a limit of 2, the second claim sells the card out; with a limit of 0 it is sold out
    // from the start.
    m_soldOut = claimCount >= m_maxReward;
    SetShown(m_soldOutText, m_soldOut);
    SetShown(m_buttonGraphics, !m_soldOut);
    if (PushButton* button = m_button.Get())
        button->SetInteractable(!m_soldOut);
}

void RVCharacterShopCard::Init(int index, const DailyCharacterSelection& record)
{
    Bind(index, record.name);
    m_countToReward = record.rvCount;
    m_maxReward = record.limit;
    SetText(m_nameLabel, record.itemReward);
    // Without a hero id there is no reward, so the reward card is hidden instead of being drawn
    // for an empty id.
    ShowReward(record.itemReward.empty() ? std::nullopt
                                         : std::optional<RewardInfo>(RewardInfo{
                                               RewardType::Character, record.count, record.itemReward}));
}

void CurrencyShopCard::Init(int index, const ShopCurrencyDefinition& record, const GameAssets& assets)
{
    Bind(index, record.name);
    m_shopCurrencyDefinition = record;
    if (LocalizedText* name = m_nameText.Get())
        name->SetTerm(record.name);
    SetText(m_priceText, std::to_string(record.price));
    // A currency without assets leaves the icon's picture as it was.
    if (UiImage* icon = m_priceIcon.Get())
        if (const GameAssets::CurrencyAssets* currency = assets.TryGetCurrencyAssets(record.priceCurrency))
            icon->sprite.texture = currency->sprite;
}

void CurrencyShopCard::UpdateRewardLevel(int step, const std::string& rarityWord)
{
    ShowReward(ServerAmounts::GetShopReward(m_shopCurrencyDefinition, step, rarityWord));
}

void CurrencyShopCard::UpdateState(int balance)
{
    // A balance equal to the price is enough: 100 buys a pack priced 100, 99 does not.
    if (PushButton* button = m_button.Get())
        button->SetInteractable(balance >= m_shopCurrencyDefinition.price);
}

bool ShopCard::IsSoldOut(int dailyLimit, int counter, bool lockItemOwned)
{
    // A positive limit decides alone, whether or not the lock item is owned: with a limit of 3, a
    // counter of 2 is still on sale and 3 is sold out.
    if (dailyLimit > 0)
        return counter >= dailyLimit;
    return dailyLimit == 0 && lockItemOwned;
}

void ShopCard::Init(int index, const InAppDefinition& offer)
{
    Bind(index, offer.name);
    m_inappDefinition = offer;
    m_productID = offer.name;
    // Second step of a tap's path: Bind raises onClick from the button, and this handler drops the
    // index and sends the product id.
    onClick.Add(*this, [this](int) { onBuyProduct.Invoke(m_productID); });
}

void ShopCard::ShowContents(const Price& price, const std::vector<RewardInfo>& lines,
                            const std::string& description)
{
    if (LocalizedText* text = m_descriptionText.Get())
    {
        const bool shown = lines.empty() && !description.empty();
        if (shown)
            text->SetTerm(description);
        text->GetObject().SetActive(shown);
    }
    SetText(m_priceText, price.text);
    if (UiImage* icon = m_priceIcon.Get())
    {
        icon->GetObject().SetActive(!price.currencySprite.empty());
        icon->sprite.texture = price.currencySprite;
    }
    Object* parent = m_itemsParent.Get();
    // The description and price above are redrawn on every call, the lines just when they differ.
    // Leaving here for want of a parent or template keeps m_shownLines unchanged, so a later call
    // can still build them.
    if (parent == nullptr || !m_itemLineTemplate || lines == m_shownLines)
        return;
    m_shownLines = lines;
    Engine& engine = GetEngine();
    // Walks a copy of the child list, so that destroying a child cannot disturb the loop.
    for (Object* child : std::vector<Object*>(parent->children()))
        engine.Destroy(child);
    for (const RewardInfo& line : lines)
        m_itemLineTemplate(*parent).Init(line);
}

void ShopCard::UpdateGraphics(int counter, bool lockItemOwned)
{
    const int limit = m_inappDefinition.dailyLimit;
    m_soldOut = IsSoldOut(limit, counter, lockItemOwned);
    // A limit of 0 or below hides the limit graphics, so a count such as "0/0" is written but not
    // meant to be seen.
    SetShown(m_limitGraphics, limit > 0);
    SetText(m_dailyLimitText, CountOf(counter, limit));
    SetShown(m_soldOutText, m_soldOut);
    SetShown(m_buttonGraphics, !m_soldOut);
    if (PushButton* button = m_button.Get())
        button->SetInteractable(!m_soldOut);
}

} // namespace ostrel
