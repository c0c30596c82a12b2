/*
 * Assembles the item popup's object tree and stores each piece in the ItemShowPopup component,
 * which fills and switches them at run time. Build makes the root, the component and the frame
 * first, because the card, texts, stats box and both views hang on the frame. The options and
 * upgrade views each cover the whole frame and put their buttons in the same row, so they overlap
 * when both are active. Stat rows and scrap cards are not made here; the popup receives two
 * functions that create them on demand.
 */
#include "screens/heroes/ItemShowPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/ExtendedColor.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/ItemCardBuilder.h"
#include "screens/heroes/ItemCardGrid.h"
#include "screens/heroes/ItemPopupFrame.h"
#include "screens/heroes/ItemShowPopup.h"
#include "screens/heroes/StatDisplayInfoBuilder.h"

namespace ostrel
{

namespace
{

constexpr const char* kTitleTerm = "ITEM_SHOW_TITLE";
constexpr const char* kDescriptionTerm = "ITEM_DESCRIPTION";
// The frame keeps to the upper screen, so the hero's slots show under it. Canvas units from the
// frame's centre: the card and its lines at the top, the stats under them, the options or the
// upgrade view at the bottom.
constexpr Vec2 kFrameSize{520.0f, 700.0f};
constexpr Vec2 kFramePosition{0.0f, 105.0f};
constexpr Vec2 kCardPosition{-175.0f, 205.0f};
constexpr float kLinesX = 75.0f;
constexpr Vec2 kLineSize{320.0f, 30.0f};
constexpr Vec2 kDescriptionSize{320.0f, 70.0f};
// Stat rows drawn at three quarters, four of them in the box.
constexpr float kStatScale = 0.75f;
// Size before scaling: four full rows. At a scale of 0.75 the box takes up the height of three
// unscaled rows in the frame.
constexpr Vec2 kStatsSize{StatDisplayInfoBuilder::kRowSize.x, 4.0f * StatDisplayInfoBuilder::kRowSize.y};
constexpr float kStatsTop = 112.0f;
constexpr Vec2 kButtonSize{150.0f, 64.0f};
// Centres at -168, 0 and 168 with a width of 150 leave gaps of 18, and the outer edges at 243 stay
// inside the frame's half width of 260.
constexpr float kButtonX = 168.0f;
constexpr float kButtonY = -300.0f;
constexpr float kLevelY = -22.0f;
// The bar ends 130 from the centre and a 110 wide text centred at 195 begins at 140, so 10 units
// stay free between them.
constexpr float kLevelX = 195.0f;
constexpr Vec2 kLevelSize{110.0f, 30.0f};
constexpr Vec2 kBarSize{260.0f, 22.0f};
constexpr float kProgressY = -47.0f;
// The items to use up: cards at three quarters, five to a row.
constexpr float kScrapScale = 0.75f;
constexpr Vec2 kScrapCell{ItemCardBuilder::kCardSize.x * kScrapScale,
                          ItemCardBuilder::kCardSize.y* kScrapScale};
constexpr int kScrapColumns = 5;
// One row of cards is visible at a time; further rows are reached by scrolling.
constexpr Vec2 kScrapListSize{500.0f, kScrapCell.y + 2.0f};
constexpr float kScrapListY = -135.0f;
constexpr float kCostY = -225.0f;

PushButton& AddButton(Object& parent, const std::string& name, const char* term, float x)
{
    PushButton& button = UiBuilder::AddButton(parent, name, term, {x, kButtonY});
    // The size is overridden after creation because the shared helper is given only a position.
    button.GetObject().GetComponent<RectTransform>()->sizeDelta = kButtonSize;
    return button;
}

// A node covering the frame that groups one view's objects.
Object& AddView(Object& frame, const std::string& name)
{
    return UiFactory::CreateNode(frame, name, kFrameSize).GetObject();
}

UiImage& AddFill(Object& bar, const std::string& name, Color color)
{
    UiImage& fill = UiBuilder::AddImage(bar, name, kBarSize, {}, color);
    fill.type = UiImage::Type::Filled;
    fill.SetFillAmount(0.0f);
    fill.raycastTarget = false;
    return fill;
}

void AddStats(ItemShowPopup& popup, Object& frame)
{
    RectTransform& stats = UiFactory::CreateNode(frame, "Stats", kStatsSize);
    // kStatsTop is the upper edge of the box, while the position is that of its centre, so half of
    // the scaled height is taken off. Using the unscaled height would push the box too low.
    stats.anchoredPosition = {0.0f, kStatsTop - kStatsSize.y * kStatScale / 2.0f};
    stats.SetLocalScale({kStatScale, kStatScale});
    RectTransform& rows = UiFactory::CreateNode(stats.GetObject(), "StatRows", kStatsSize);
    auto* column = rows.GetObject().AddComponent<VerticalLayoutGroup>();
    // Rows keep the size their builder gives them; the column only stacks them from the top, so a
    // short list is not stretched over the box.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = TextAnchor::UpperCenter;
    popup.m_statsContainer = &stats.GetObject();
    popup.m_statsAttributeContainer = &rows.GetObject();
    popup.m_statDisplayTemplate = [](Object& parent) -> StatDisplayInfo&
    { return StatDisplayInfoBuilder::Build(parent, "ItemStat"); };
}

void AddUpgradeView(ItemShowPopup& popup, Object& frame, const GameAssets& assets)
{
    Object& view = AddView(frame, "UpgradeView");
    // The buttons, texts and list below are children of this one node, so switching it shows or
    // hides the whole view.
    popup.m_upgradeGameobjects.emplace_back(&view);
    // Index 0 is the present level on the left and index 1 the next one on the right, the same
    // order as in the fill images.
    for (int i = 0; i < 2; ++i)
        popup.m_levelTextList[static_cast<std::size_t>(i)] =
            &UiBuilder::AddText(view, i == 0 ? "LevelNow" : "LevelNext", "", UiTheme::kCounter,
                                {i == 0 ? -kLevelX : kLevelX, kLevelY}, kLevelSize);
    Object& bar =
        UiBuilder::AddImage(view, "LevelBar", kBarSize, {0.0f, kLevelY}, UiTheme::kBarTrack).GetObject();
    // The previewed bar is drawn first, so the bar now shows over it.
    popup.m_progressionFillImgList[1] = &AddFill(bar, "PreviewFill", ExtendedColor::Orange);
    // Both fills share one size and place. With 0.4 now and 0.7 previewed, orange shows only
    // between 0.4 and 0.7.
    popup.m_progressionFillImgList[0] = &AddFill(bar, "Fill", UiTheme::kBarFill);
    popup.m_levelProgressionText =
        &UiBuilder::AddText(view, "Progress", "", UiTheme::kFootnote, {0.0f, kProgressY}, {300.0f, 24.0f});
    ScrollRect& list = ItemPopupFrame::AddList(view, "ScrapItems", kScrapListSize, {0.0f, kScrapListY});
    ItemCardGrid::Apply(list.content->GetObject(), kScrapCell, kScrapColumns);
    popup.m_scrapItemContainer = &list.content->GetObject();
    const GameAssets* cardAssets = &assets;
    // The function is kept in the popup and runs long after this call returns, so it holds a
    // pointer to the assets, which must still be alive then.
    popup.m_itemCardTemplate = [cardAssets](Object& parent) -> ItemCard&
    {
        // The grid lays out the cell, which already has the reduced size, and the full-size card
        // is scaled inside it. The returned card is the cell's child, so destroying the card alone
        // would leave an empty cell in the grid.
        Object& cell = UiFactory::CreateNode(parent, "ScrapCell", kScrapCell).GetObject();
        ItemCard& card = ItemCardBuilder::Build(cell, "ScrapItem", *cardAssets);
        card.GetObject().GetComponent<RectTransform>()->SetLocalScale({kScrapScale, kScrapScale});
        return card;
    };
    popup.m_upgradeCostText =
        &UiBuilder::AddText(view, "UpgradeCost", "", UiTheme::kCounter, {0.0f, kCostY}, {300.0f, 30.0f});
    popup.m_upgradeCostText->color = Color::FromRgb(0xF2C94C);
    popup.m_cancelBtn = &AddButton(view, "CancelUpgrade", "ITEM_UPGRADE_CANCEL", -kButtonX);
    popup.m_autoSelectBtn = &AddButton(view, "AutoSelectScrap", "ITEM_UPGRADE_AUTO", 0.0f);
    popup.m_confirmBtn = &AddButton(view, "ConfirmUpgrade", "ITEM_UPGRADE_CONFIRM", kButtonX);
}

} // namespace

ItemShowPopup& ItemShowPopupBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    Object& root = UiFactory::CreateNode(canvas, "ItemShowPopup", UiTheme::kScreenSize).GetObject();
    auto& popup = *root.AddComponent<ItemShowPopup>();
    popup.m_assets = &assets;
    PushButton* closeModal = nullptr;
    PushButton* close = nullptr;
    // The frame builder fills in both button pointers, so they can be used only after this call.
    Object& frame =
        ItemPopupFrame::Build(root, kTitleTerm, kFrameSize, kFramePosition, closeModal, close).frame;
    popup.m_closeButton = close;
    closeModal->onClick.Add(popup, [&popup] { popup.Close(); });

    popup.m_itemCard = &ItemCardBuilder::Build(frame, "ShownItem", assets, kCardPosition);
    popup.m_itemDescParams = &UiBuilder::AddLocalizedText(frame, "Description", kDescriptionTerm,
                                                          UiTheme::kCounter, {kLinesX, 255.0f}, kLineSize);
    popup.m_itemDescText = &UiBuilder::AddText(frame, "ItemDescription", "", UiTheme::kFootnote,
                                               {kLinesX, 195.0f}, kDescriptionSize);
    AddStats(popup, frame);

    Object& options = AddView(frame, "OptionsView");
    popup.m_optionsGameobjects.emplace_back(&options);
    // The popup's m_itemSelectPopup is not set here; until it is, Replace only closes the popup.
    popup.m_replaceBtn = &AddButton(options, "ReplaceItem", "ITEM_REPLACE", -kButtonX);
    popup.m_removeBtn = &AddButton(options, "RemoveItem", "ITEM_REMOVE", 0.0f);
    popup.m_upgradeBtn = &AddButton(options, "UpgradeItem", "ITEM_UPGRADE", kButtonX);
    AddUpgradeView(popup, frame, assets);
    root.SetActive(false);
    return popup;
}

} // namespace ostrel
