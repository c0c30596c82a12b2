/*
 * Assembles the hero collection's node tree in code and hands its pieces to the panel through the
 * panel's public references. Build makes the backdrop, turns it off, adds the panel component,
 * then hangs the filter row and the scrolling card column under it. No hero card is made here: the
 * panel receives a function that builds one under a given container. That function keeps a pointer
 * to the assets, which ties their lifetime to the panel's.
 */
#include "screens/heroes/HeroesPanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "progression/rules/CatalogNames.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/HeroCharacterCard.h"
#include "screens/heroes/HeroCharacterCardBuilder.h"
#include "screens/heroes/HeroesPanel.h"

#include <string>

namespace ostrel
{

namespace
{

constexpr const char* kAllTerm = "HEROES_FILTER_ALL";
// Must match ClassType, whose values the loop in AddFilters makes by casting 0 to 5.
constexpr int kClassCount = 6;

// Canvas units from the screen's centre, y up: the filter row under the top bars, the card list
// down to the tab bar.
constexpr float kFilterY = 330.0f;
constexpr float kFilterStep = 72.0f;
constexpr Vec2 kFilterSize{66.0f, 56.0f};
constexpr Vec2 kFilterIconSize{40.0f, 40.0f};
constexpr float kFilterFrame = 3.0f;
constexpr Color kChosenColor = Color::FromRgb(0xF2C94C);
// A cell holds a card and its token bar under it.
constexpr Vec2 kCellSize{140.0f, 215.0f};
constexpr Vec2 kCellSpacing{20.0f, 14.0f};
// Three cells and the two gaps between them: 3 * 140 + 2 * 20 = 460, so a full row fills the grid
// exactly.
constexpr float kGridWidth =
    HeroesPanelBuilder::kColumns * kCellSize.x + (HeroesPanelBuilder::kColumns - 1) * kCellSpacing.x;
constexpr Vec2 kListSize{kGridWidth + 40.0f, 660.0f};
// With a height of 660 the list runs from -365 up to 295, just under the filter row, whose lower
// edge is at 330 - 28 = 302.
constexpr float kListY = -35.0f;
constexpr float kGridGap = 30.0f;

// A filter button: a box with the class icon (or a label), outlined in gold while chosen.
PushButton& AddFilterButton(Object& panel, const std::string& name, float x)
{
    UiImage& box = UiBuilder::AddImage(panel, name, kFilterSize, {x, kFilterY}, UiTheme::kButton);
    auto& button = *box.GetObject().AddComponent<PushButton>();
    button.delayBeforeClickingAgain = 0.0f;
    // Shown while the button takes no taps, that is while its filter is the one applied.
    UiImage& chosen = UiBuilder::AddImage(box.GetObject(), "Chosen", kFilterSize, {}, kChosenColor);
    chosen.raycastTarget = false;
    // Covers all but a 3 unit rim of the gold, 60 by 50 inside 66 by 56, so only an outline shows.
    // As a child of the gold box it is shown and hidden with it.
    UiBuilder::AddImage(chosen.GetObject(), "Inside",
                        kFilterSize - Vec2{2.0f * kFilterFrame, 2.0f * kFilterFrame}, {}, UiTheme::kButton)
        .raycastTarget = false;
    chosen.GetObject().SetActive(false);
    button.m_blackVeilObject = &chosen.GetObject();
    return button;
}

void AddFilters(HeroesPanel& panel, Object& panelObject, const GameAssets& assets)
{
    // Seven buttons centred on the screen: this one at -3 * 72 = -216, the classes from -144 to
    // 216.
    PushButton& all = AddFilterButton(panelObject, "FilterAll", -3.0f * kFilterStep);
    UiBuilder::AddLocalizedText(all.GetObject(), "Label", kAllTerm, UiTheme::kFootnote, {}, kFilterSize);
    panel.m_filterAllButton = &all;
    for (int i = 0; i < kClassCount; ++i)
    {
        const auto classType = static_cast<ClassType>(i);
        const std::string className(CatalogNames::kClasses.Name(classType));
        PushButton& button =
            AddFilterButton(panelObject, "Filter" + className, (static_cast<float>(i) - 2.0f) * kFilterStep);
        UiImage& icon = UiBuilder::AddImage(button.GetObject(), "Icon", kFilterIconSize, {}, Color::White());
        icon.raycastTarget = false;
        icon.preserveAspect = true;
        icon.sprite.texture = assets.GetClass(classType).classIconSprite;
        // The position in the list is the class value, so the buttons have to be added in loop
        // order.
        panel.m_filterButtonList.emplace_back(&button);
    }
}

// Makes one empty grid for cards to be placed under. Its height starts at 0 because the number of
// rows depends on the heroes: five cards, for example, need two rows, 2 * 215 + 14 = 444.
RectTransform& AddGrid(Object& column, const std::string& name)
{
    RectTransform& grid = UiFactory::CreateNode(column, name, {kGridWidth, 0.0f});
    auto* layout = grid.GetObject().AddComponent<GridLayoutGroup>();
    layout->cellSize = kCellSize;
    layout->spacing = kCellSpacing;
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = HeroesPanelBuilder::kColumns;
    layout->childAlignment = TextAnchor::UpperCenter;
    return grid;
}

void AddCardList(HeroesPanel& panel, Object& panelObject)
{
    RectTransform& view = UiFactory::CreateNode(panelObject, "HeroList", kListSize);
    view.anchoredPosition = {0.0f, kListY};
    auto* scroll = view.GetObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // The view takes the drags that scroll it, between the cards too.
    view.GetObject().AddComponent<UiImage>()->color = UiTheme::kTouchArea;

    RectTransform& column = UiFactory::CreateNode(view.GetObject(), "Cards", {kGridWidth, 0.0f});
    // Pinned by its top edge to the top of the view, so a column that gets taller grows downwards
    // and its first row stays in place.
    column.anchorMin = column.anchorMax = column.pivot = {0.5f, 1.0f};
    auto* layout = column.GetObject().AddComponent<VerticalLayoutGroup>();
    layout->spacing = kGridGap;
    layout->childControlWidth = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    column.GetObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &column;
    scroll->viewport = &view;

    // The same node serves as the area hidden during a rebuild and as the column that is laid out;
    // the view around it stays active.
    panel.m_heroSelectionContainerGO = &column.GetObject();
    panel.m_verticalLayoutRectTFM = &column;
    // The column stacks its children in order, so the owned heroes' grid must be added first.
    panel.m_heroUnlockedCardRectTFM = &AddGrid(column.GetObject(), "OwnedHeroes");
    panel.m_heroNotUnlockedCardRectTFM = &AddGrid(column.GetObject(), "OtherHeroes");
}

} // namespace

HeroesPanel& HeroesPanelBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    Object& panelObject = UiBuilder::AddBackdrop(canvas, "HeroesPanel", UiTheme::kBackdrop).GetObject();
    // Built inactive, so that the panel's set-up waits for its first showing, with every piece in
    // place.
    panelObject.SetActive(false);
    auto& panel = *panelObject.AddComponent<HeroesPanel>();
    AddFilters(panel, panelObject, assets);
    AddCardList(panel, panelObject);
    const GameAssets* cardAssets = &assets;
    panel.m_heroCharacterCardTemplate = [cardAssets](Object& parent) -> HeroCharacterCard&
    { return HeroCharacterCardBuilder::Build(parent, "HeroCard", *cardAssets); };
    return panel;
}

} // namespace ostrel
