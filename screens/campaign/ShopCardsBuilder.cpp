/*
 * Assembles the node tree of each kind of shop card and hands the card component references to its
 * parts. The three row layouts share AddRowCard, and the two video cards also share
 * BuildVideoCard; the product card is laid out on its own, with room for several reward cards.
 * Nothing here reads a record: names, prices and counts start blank, and the frame stays inactive.
 * The card's Init and update methods must fill them before the frame is shown.
 */
#include "screens/campaign/ShopCardsBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/ShopCards.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/RewardCardBuilder.h"

#include <string>

namespace ostrel
{

namespace
{

// Localisation terms, looked up through localized texts; the odds label below them is written as
// plain text.
constexpr const char* kFreeTerm = "SHOP_FREE";
constexpr const char* kWatchTerm = "SHOP_WATCH";
constexpr const char* kClaimedTerm = "SHOP_CLAIMED";
constexpr const char* kSoldOutTerm = "SHOP_SOLD_OUT";
constexpr const char* kVideosTerm = "SHOP_VIDEOS";
constexpr const char* kTodayTerm = "SHOP_TODAY";
constexpr const char* kOddsLabel = "?";

constexpr Color kCardColor = Color::FromRgb(0x2B3245);
constexpr Color kPriceButton = Color::FromRgb(0x2F5F8A);
// Canvas units from a row card's centre, y up.
constexpr float kRewardX = -185.0f;
// The middle column is fitted between reward and button: a name centred at -25 and 200 wide ends
// at 75, and a button centred at 160 and 150 wide starts at 85. Widening either one by much makes
// them overlap.
constexpr Vec2 kNameSize{200.0f, 40.0f};
constexpr Vec2 kNamePosition{-25.0f, 35.0f};
constexpr Vec2 kCounterSize{95.0f, 30.0f};
constexpr float kCounterLabelY = -10.0f;
constexpr float kCounterY = -40.0f;
constexpr float kVideosX = -75.0f;
constexpr float kTodayX = 25.0f;
constexpr Vec2 kButtonSize{150.0f, 64.0f};
constexpr float kButtonX = 160.0f;
constexpr Vec2 kPriceIconSize{34.0f, 34.0f};
constexpr Vec2 kOddsSize{40.0f, 40.0f};
constexpr Vec2 kOddsPosition{-140.0f, 45.0f};
// A product card: its name and button on the top line, its reward line under them.
constexpr float kProductTopY = 65.0f;
// The name, the limit counter and the button take the same height, so moving kProductTopY moves
// the whole top line.
constexpr Vec2 kProductNamePosition{-85.0f, kProductTopY};
constexpr Vec2 kProductNameSize{300.0f, 40.0f};
constexpr float kLimitX = 40.0f;
constexpr float kItemsY = -30.0f;
constexpr float kItemSpacing = 10.0f;

Object& AddFrame(Object& parent, const char* name, Vec2 size)
{
    RectTransform& node = UiFactory::CreateNode(parent, name, size);
    // Shown by the panel once the card holds its record, so that no text shows a blank term.
    node.GetObject().SetActive(false);
    UiImage& frame = *node.GetObject().AddComponent<UiImage>();
    frame.color = kCardColor;
    return node.GetObject();
}

// A button of `size` labelled with `labelTerm` (empty: no label), veiled while not interactable.
PushButton& AddButton(Object& parent, const std::string& name, const char* labelTerm, Vec2 position,
                      Vec2 size, Color color = UiTheme::kButton)
{
    UiImage& image = UiBuilder::AddImage(parent, name, size, position, color);
    auto& button = *image.GetObject().AddComponent<PushButton>();
    button.m_callbackType = PushButton::CallbackType::Validation;
    // Callers that pass an empty term add their own content to the button, such as a price with
    // its icon or the odds mark.
    if (*labelTerm != '\0')
        UiBuilder::AddLocalizedText(image.GetObject(), "Label", labelTerm, UiTheme::kButtonLabel, {}, size);
    // Covers the whole button but takes no raycasts, so it does not catch taps itself. It starts
    // hidden and is handed to the button, which holds it as its veil object.
    UiImage& veil = UiBuilder::AddImage(image.GetObject(), "Veil", size, {}, UiTheme::kScrim);
    veil.raycastTarget = false;
    veil.GetObject().SetActive(false);
    button.m_blackVeilObject = &veil.GetObject();
    return button;
}

PushButton& AddOddsButton(Object& card, Vec2 position)
{
    PushButton& odds = AddButton(card, "Odds", "", position, kOddsSize, kPriceButton);
    UiBuilder::AddText(odds.GetObject(), "Label", kOddsLabel, UiTheme::kButtonLabel, {}, kOddsSize);
    // Hidden until ShowReward finds a pack with odds, so a card with no reward yet offers none.
    odds.GetObject().SetActive(false);
    return odds;
}

Object& AddSoldOut(Object& card, const char* term, Vec2 position)
{
    // Made in the size of a button and placed by the callers at the button's own position, so that
    // it stands in the button's place once the card's update hides one and shows the other.
    Object& soldOut =
        UiBuilder::AddLocalizedText(card, "SoldOut", term, UiTheme::kCounter, position, kButtonSize)
            .GetObject();
    soldOut.SetActive(false);
    return soldOut;
}

// The parts every row card has: frame, reward card, name (a term, or a text written as it is),
// odds button.
template <typename Card>
Card& AddRowCard(Object& parent, const char* name, const GameAssets& assets, bool termName = true)
{
    Object& frame = AddFrame(parent, name, ShopCardsBuilder::kCardSize);
    auto& card = *frame.AddComponent<Card>();
    // The reward card is a child of the frame, so it is hidden and shown together with it.
    card.m_rewardCard = &RewardCardBuilder::Build(frame, "Reward", assets, {kRewardX, 0.0f});
    // Just one of the two name references is set. The card's Init has to write to the same one, or
    // the name stays blank; a hero card writes m_nameLabel, the other row cards m_nameText.
    if (termName)
        card.m_nameText =
            &UiBuilder::AddLocalizedText(frame, "Name", "", UiTheme::kCounter, kNamePosition, kNameSize);
    else
        card.m_nameLabel =
            &UiBuilder::AddText(frame, "Name", "", UiTheme::kCounter, kNamePosition, kNameSize);
    card.m_oddsButton = &AddOddsButton(frame, kOddsPosition);
    return card;
}

// A labelled counter ("Videos" over "1/3") at `x`; returns the counter's text.
Text& AddCounter(Object& card, const char* name, const char* labelTerm, float x)
{
    // Label and count hang in a node of their own, so their heights of -10 and -40 are measured
    // from the column and just x differs between counters.
    Object& column = UiFactory::CreateNode(card, name, {kCounterSize.x, 70.0f}).GetObject();
    column.GetComponent<RectTransform>()->anchoredPosition = {x, 0.0f};
    UiBuilder::AddLocalizedText(column, "Label", labelTerm, UiTheme::kFootnote, {0.0f, kCounterLabelY},
                                kCounterSize);
    return UiBuilder::AddText(column, "Count", "", UiTheme::kCounter, {0.0f, kCounterY}, kCounterSize);
}

// Card is RVShopCard or a class derived from it, since the counter and sold-out references filled
// here are declared there.
template <typename Card>
Card& BuildVideoCard(Object& parent, const char* name, const GameAssets& assets, bool termName)
{
    auto& card = AddRowCard<Card>(parent, name, assets, termName);
    Object& frame = card.GetObject();
    card.m_neededRVCountText = &AddCounter(frame, "Videos", kVideosTerm, kVideosX);
    card.m_dailyLimitText = &AddCounter(frame, "Today", kTodayTerm, kTodayX);
    card.m_button = &AddButton(frame, "Button", kWatchTerm, {kButtonX, 0.0f}, kButtonSize);
    // The graphics are the button's own object, so hiding them when sold out takes the whole
    // button away, label and veil included.
    card.m_buttonGraphics = &card.m_button->GetObject();
    card.m_soldOutText = &AddSoldOut(frame, kSoldOutTerm, {kButtonX, 0.0f});
    return card;
}

// A price button: the price's currency sprite and the price text, side by side.
PushButton& AddPriceButton(Object& card, Vec2 position, Ref<Text>& priceText, Ref<UiImage>& priceIcon)
{
    PushButton& button = AddButton(card, "Button", "", position, kButtonSize, kPriceButton);
    UiImage& icon =
        UiBuilder::AddImage(button.GetObject(), "Currency", kPriceIconSize, {-48.0f, 0.0f}, Color::White());
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    // Writes straight into the references passed in, so the currency and product cards can share
    // this code without a common base that holds a price.
    priceIcon = &icon;
    // Measured from the button's centre, the icon runs from -65 to -31 and the text box from -34
    // to 70, both within the button's half width of 75.
    priceText = &UiBuilder::AddText(button.GetObject(), "Price", "", UiTheme::kCounter, {18.0f, 0.0f},
                                    {104.0f, kButtonSize.y});
    return button;
}

} // namespace

FreeShopCard& ShopCardsBuilder::BuildFreeCard(Object& parent, const GameAssets& assets)
{
    auto& card = AddRowCard<FreeShopCard>(parent, "FreeShopCard", assets);
    card.m_button = &AddButton(card.GetObject(), "Button", kFreeTerm, {kButtonX, 0.0f}, kButtonSize);
    // The claimed text uses the button's place, and UpdateGraphics shows one or the other by the
    // claim.
    card.m_claimedText = &AddSoldOut(card.GetObject(), kClaimedTerm, {kButtonX, 0.0f});
    return card;
}

RVShopCard& ShopCardsBuilder::BuildRVCard(Object& parent, const GameAssets& assets)
{
    return BuildVideoCard<RVShopCard>(parent, "RVShopCard", assets, true);
}

RVCharacterShopCard& ShopCardsBuilder::BuildCharacterCard(Object& parent, const GameAssets& assets)
{
    // Passes false for the term name, because a hero card's name is the hero id and not a term.
    return BuildVideoCard<RVCharacterShopCard>(parent, "RVCharacterShopCard", assets, false);
}

CurrencyShopCard& ShopCardsBuilder::BuildCurrencyCard(Object& parent, const GameAssets& assets)
{
    auto& card = AddRowCard<CurrencyShopCard>(parent, "CurrencyShopCard", assets);
    // No sold-out text is built here: a currency card has no limit, and a balance that is too low
    // just makes the button not interactable.
    card.m_button = &AddPriceButton(card.GetObject(), {kButtonX, 0.0f}, card.m_priceText, card.m_priceIcon);
    return card;
}

ShopCard& ShopCardsBuilder::BuildProductCard(Object& parent, const GameAssets& assets)
{
    Object& frame = AddFrame(parent, "ShopCard", kProductCardSize);
    auto& card = *frame.AddComponent<ShopCard>();
    card.m_nameText = &UiBuilder::AddLocalizedText(frame, "Name", "", UiTheme::kMessage, kProductNamePosition,
                                                   kProductNameSize);
    card.m_button = &AddPriceButton(frame, {kButtonX, kProductTopY}, card.m_priceText, card.m_priceIcon);
    card.m_buttonGraphics = &card.m_button->GetObject();
    card.m_soldOutText = &AddSoldOut(frame, kSoldOutTerm, {kButtonX, kProductTopY});
    // The count sits in a node of its own, which is what UpdateGraphics hides for an offer without
    // a daily limit.
    Object& limit = UiFactory::CreateNode(frame, "Limit", kCounterSize).GetObject();
    limit.GetComponent<RectTransform>()->anchoredPosition = {kLimitX, kProductTopY};
    card.m_dailyLimitText = &UiBuilder::AddText(limit, "Count", "", UiTheme::kCounter, {}, kCounterSize);
    card.m_limitGraphics = &limit;

    // As wide as the card and as tall as one reward card. ShowContents destroys every child of
    // this node when the lines change, so nothing else may be put under it.
    RectTransform& items =
        UiFactory::CreateNode(frame, "Items", {kProductCardSize.x, RewardCardBuilder::kCardSize.y});
    items.anchoredPosition = {0.0f, kItemsY};
    auto* line = items.GetObject().AddComponent<HorizontalLayoutGroup>();
    line->spacing = kItemSpacing;
    line->childAlignment = TextAnchor::MiddleCenter;
    // With size control and forced expansion off, the reward cards keep their built size and the
    // group just places them, centred and 10 apart.
    line->childControlWidth = false;
    line->childControlHeight = false;
    line->childForceExpandWidth = false;
    line->childForceExpandHeight = false;
    card.m_itemsParent = &items.GetObject();
    // Lies over the items row, 20 units in from each side of the card. The two do not compete,
    // since ShowContents shows the description just when there are no lines.
    LocalizedText& description =
        UiBuilder::AddLocalizedText(frame, "Description", "", UiTheme::kCounter, {0.0f, kItemsY},
                                    {kProductCardSize.x - 40.0f, RewardCardBuilder::kCardSize.y});
    description.GetObject().SetActive(false);
    card.m_descriptionText = &description;
    // The template keeps this pointer and uses it whenever the lines are rebuilt, long after this
    // method returns, so the assets must outlive the card.
    const GameAssets* lineAssets = &assets;
    card.m_itemLineTemplate = [lineAssets](Object& itemsParent) -> RewardCard&
    { return RewardCardBuilder::Build(itemsParent, "Item", *lineAssets); };
    return card;
}

} // namespace ostrel
