// The shop's cards, one row of the shop's list each: the daily free rewards, the video cards and
// the random-hero cards unlocked by videos, the currency packs bought with in-game currency, and
// the product cards of store products and catalog offers. A card draws its record and the
// account's counters it is given, and raises its event when its button is tapped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "framework/PushButton.h"
#include "progression/rules/CatalogRecords.h"
#include "progression/rules/RewardInfo.h"
#include "screens/heroes/RewardCard.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;

// What every card shows: its name, the reward it gives, and the button that claims or buys it.
class AShopCard : public Component
{
public:
    // Authored.
    Ref<PushButton> m_button;
    Ref<LocalizedText> m_nameText;
    // The name of a card whose name is no localisation term (a random-hero card's hero).
    Ref<Text> m_nameLabel;
    // The reward's picture and amount.
    Ref<RewardCard> m_rewardCard;
    // Opens the odds of the reward's pack; hidden when the reward is not a pack with odds.
    Ref<PushButton> m_oddsButton;

    // The card's place in its title-data list (the product cards' place in the store offers).
    int m_index = -1;

    // Raised with `m_index` on each accepted tap of the button.
    Event<int> onClick;
    // Raised with the pack's catalog id when the odds button is tapped.
    Event<const std::string&> onOddsClick;

    // The button's object name, which the click report names: "ShopPanel_" + `name` + "_Btn".
    static std::string ButtonName(const std::string& name) { return "ShopPanel_" + name + "_Btn"; }

protected:
    // Takes the card's place and name, and starts raising the events; each Init calls it once.
    void Bind(int index, const std::string& name);
    // Draws `reward` (nothing shown when there is none) and shows the odds button when the reward
    // is a pack whose catalog entry carries odds.
    void ShowReward(const std::optional<RewardInfo>& reward);

private:
    std::string m_oddsPackId;
};

// A daily free reward of "dailyFreeRewards": claimable once a UTC day.
class FreeShopCard final : public AShopCard
{
public:
    // Shown instead of the button once today's reward is claimed.
    Ref<Object> m_claimedText;

    void Init(int index, const ShopFreeReward& record);
    // The amount at the campaign's reward step and rarity word.
    void UpdateRewardLevel(int step, const std::string& rarityWord);
    // Claimable exactly while today's claim is not made.
    void UpdateGraphics(bool claimed);

private:
    ShopFreeReward m_record;
};

// A video card of "dailyRVRewards": `rvCount` videos give one claim, `limit` claims a UTC day.
// The random-hero cards of "dailyCharacterSelection" are the same card with a hero's tokens.
class RVShopCard : public AShopCard
{
public:
    // Authored.
    Ref<Text> m_neededRVCountText;
    Ref<Text> m_dailyLimitText;
    Ref<Object> m_soldOutText;
    // The button's look, hidden when sold out.
    Ref<Object> m_buttonGraphics;

    int m_countToReward = 0;
    int m_maxReward = 0;

    void Init(int index, const ShopRVReward& record);
    void UpdateRewardLevel(int step, const std::string& rarityWord);
    // `rvCount` videos watched towards the next claim, `claimCount` claims today.
    void UpdateGraphics(int rvCount, int claimCount);
    bool soldOut() const { return m_soldOut; }

protected:
    // Whether the videos text shows for a card needing a single video.
    virtual bool ShowsSingleVideoCount() const { return false; }

private:
    ShopRVReward m_record;
    bool m_soldOut = false;
};

class RVCharacterShopCard final : public RVShopCard
{
public:
    // The card's hero tokens: the hero's portrait on its rarity's colour, "x" + `count`; the name
    // is the hero id itself.
    void Init(int index, const DailyCharacterSelection& record);

protected:
    bool ShowsSingleVideoCount() const override { return true; }
};

// A currency pack of "shopCurrencyDefinitions", bought with the balance of `priceCurrency`.
class CurrencyShopCard final : public AShopCard
{
public:
    // Authored.
    Ref<Text> m_priceText;
    Ref<UiImage> m_priceIcon;

    void Init(int index, const ShopCurrencyDefinition& record, const GameAssets& assets);
    void UpdateRewardLevel(int step, const std::string& rarityWord);
    // Buyable exactly while `balance` of the price currency reaches the price.
    void UpdateState(int balance);
    const ShopCurrencyDefinition& definition() const { return m_shopCurrencyDefinition; }

private:
    ShopCurrencyDefinition m_shopCurrencyDefinition;
};

// A product card: a store product (bought with money through the store) or a catalog offer
// (bought with in-game currency), with the lines of what it holds.
class ShopCard final : public AShopCard
{
public:
    using ItemLineTemplate = std::function<RewardCard&(Object& parent)>;

    // Authored.
    Ref<Text> m_priceText;
    Ref<UiImage> m_priceIcon;
    Ref<Text> m_dailyLimitText;
    Ref<Object> m_limitGraphics;
    Ref<Object> m_soldOutText;
    Ref<Object> m_buttonGraphics;
    Ref<Object> m_itemsParent;
    ItemLineTemplate m_itemLineTemplate;
    // Shown in place of the lines for an offer that holds none (the catalog's description term).
    Ref<LocalizedText> m_descriptionText;

    std::string m_productID;

    // Raised with `m_productID` on each accepted tap of the buy button.
    Event<const std::string&> onBuyProduct;

    // Sold out: at `counter` reaching a positive daily limit; with no daily limit (0), once the
    // lock item is owned; a negative limit never sells out.
    static bool IsSoldOut(int dailyLimit, int counter, bool lockItemOwned);

    // A store product's localised price, or a catalog offer's price with its currency's sprite.
    struct Price
    {
        std::string text;
        std::string currencySprite;
    };
    // Takes offer `index` of the store offers; its name is drawn by the panel.
    void Init(int index, const InAppDefinition& offer);
    // Draws the price and one reward card a line of what the offer holds (made again only when
    // the lines change: "%0" follows the campaign); with no lines, the term `description` when
    // there is one.
    void ShowContents(const Price& price, const std::vector<RewardInfo>& lines,
                      const std::string& description);
    // `counter` offers bought today; `lockItemOwned` whether the offer's lock item is owned.
    void UpdateGraphics(int counter, bool lockItemOwned);
    bool soldOut() const { return m_soldOut; }
    const InAppDefinition& definition() const { return m_inappDefinition; }

private:
    InAppDefinition m_inappDefinition;
    std::vector<RewardInfo> m_shownLines;
    bool m_soldOut = false;
};

} // namespace ostrel
