#include "screens/campaign/ShopPanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/OddsTooltip.h"
#include "screens/campaign/OddsTooltipBuilder.h"
#include "screens/campaign/ShopCards.h"
#include "screens/campaign/ShopCardsBuilder.h"
#include "screens/campaign/ShopPanel.h"
#include "screens/heroes/CardArt.h"

namespace ostrel
{

namespace
{

constexpr const char* kCountdownTerm = "SHOP_RESET_IN";
constexpr const char* kDailyTerm = "SHOP_DAILY";
constexpr const char* kCurrencyTerm = "SHOP_CURRENCY";
constexpr const char* kOffersTerm = "SHOP_OFFERS";

// Canvas units from the screen's centre, y up: the countdown under the top bars, the list down
// to the tab bar.
constexpr float kCountdownY = 322.0f;
constexpr float kListWidth = ShopCardsBuilder::kCardSize.x;
constexpr Vec2 kListSize{kListWidth + 20.0f, 650.0f};
constexpr float kListY = -40.0f;
constexpr Vec2 kHeadingSize{kListWidth, 44.0f};
constexpr float kCardSpacing = 10.0f;

// A column sized to what it holds. `sizeChildren`: the column gives each child its preferred
// height (children that are columns themselves), so that the whole list is laid out in one pass
// and the first frame drawn shows it in place.
VerticalLayoutGroup& AddColumn(RectTransform& node, float spacing, bool sizeChildren)
{
    auto* layout = node.GetObject().AddComponent<VerticalLayoutGroup>();
    layout->spacing = spacing;
    layout->childControlWidth = false;
    layout->childControlHeight = sizeChildren;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    node.GetObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    return *layout;
}

// A heading and the column of cards under it; returns the column.
Object& AddSection(Object& list, const char* name, const char* headingTerm)
{
    UiBuilder::AddLocalizedText(list, std::string(name) + "Heading", headingTerm, UiTheme::kStatus, {},
                                kHeadingSize);
    RectTransform& cards = UiFactory::CreateNode(list, name, {kListWidth, 0.0f});
    AddColumn(cards, kCardSpacing, false);
    return cards.GetObject();
}

RectTransform& AddList(Object& panelObject)
{
    RectTransform& view = UiFactory::CreateNode(panelObject, "ShopList", kListSize);
    view.anchoredPosition = {0.0f, kListY};
    auto* scroll = view.GetObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // The view takes the drags that scroll it, between the cards too.
    view.GetObject().AddComponent<UiImage>()->color = UiTheme::kTouchArea;

    RectTransform& column = UiFactory::CreateNode(view.GetObject(), "Sections", {kListWidth, 0.0f});
    column.anchorMin = column.anchorMax = column.pivot = {0.5f, 1.0f};
    AddColumn(column, kCardSpacing, true);
    scroll->content = &column;
    scroll->viewport = &view;
    return column;
}

void SetTemplates(ShopPanel& panel, const GameAssets& assets)
{
    const GameAssets* cards = &assets;
    panel.m_freeShopCardTemplate = [cards](Object& parent) -> FreeShopCard&
    { return ShopCardsBuilder::BuildFreeCard(parent, *cards); };
    panel.m_rvCharacterShopCardTemplate = [cards](Object& parent) -> RVCharacterShopCard&
    { return ShopCardsBuilder::BuildCharacterCard(parent, *cards); };
    panel.m_rvShopCardTemplate = [cards](Object& parent) -> RVShopCard&
    { return ShopCardsBuilder::BuildRVCard(parent, *cards); };
    panel.m_currencyShopCardTemplate = [cards](Object& parent) -> CurrencyShopCard&
    { return ShopCardsBuilder::BuildCurrencyCard(parent, *cards); };
    panel.m_shopCardTemplate = [cards](Object& parent) -> ShopCard&
    { return ShopCardsBuilder::BuildProductCard(parent, *cards); };
}

} // namespace

ShopPanel& ShopPanelBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    Object& panelObject = UiBuilder::AddBackdrop(canvas, "ShopPanel", UiTheme::kBackdrop).GetObject();
    // Built inactive, so that the cards are made at the first showing, from the loaded title data.
    panelObject.SetActive(false);
    auto& panel = *panelObject.AddComponent<ShopPanel>();
    panel.m_assets = &assets;
    panel.m_timeLocManager = &UiBuilder::AddLocalizedText(panelObject, "Countdown", kCountdownTerm,
                                                          UiTheme::kMessage, {0.0f, kCountdownY});
    Object& list = AddList(panelObject).GetObject();
    panel.m_rvShopCardsParent = &AddSection(list, "DailyCards", kDailyTerm);
    panel.m_currencyShopCardsParent = &AddSection(list, "CurrencyCards", kCurrencyTerm);
    panel.m_shopCardsParent = &AddSection(list, "ProductCards", kOffersTerm);
    SetTemplates(panel, assets);
    // Last, so that it draws over the list and takes the closing tap anywhere.
    panel.m_oddsTooltip = &OddsTooltipBuilder::Build(panelObject, assets);
    return panel;
}

} // namespace ostrel
