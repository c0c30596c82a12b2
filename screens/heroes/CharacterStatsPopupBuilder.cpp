/*
 * Builds the popup's nodes from the outside in: an inactive root with the popup component, the
 * scrim, the frame, then title, rows' column and close button inside the frame. Sizes are derived
 * from the row size and row count, so the frame follows when either changes. The rows themselves
 * are not made here; the popup receives a container and a template function and calls the template
 * later.
 */
#include "screens/heroes/CharacterStatsPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/CharacterStatsPopup.h"
#include "screens/heroes/StatDisplayInfoBuilder.h"

namespace ostrel
{

namespace
{

constexpr const char* kTitleTerm = "HERO_STATS_TITLE";
constexpr const char* kCloseTerm = "HERO_STATS_CLOSE";

// Canvas units: the frame, and inside it (from its centre) the title, the rows' column and the
// close button.
constexpr float kRowSpacing = 3.0f;
// Sixteen row heights plus the fifteen gaps between them, which take 45 units; there is no gap
// after the last row.
constexpr float kColumnHeight = CharacterStatsPopup::kStatCount * StatDisplayInfoBuilder::kRowSize.y +
                                (CharacterStatsPopup::kStatCount - 1) * kRowSpacing;
// The frame leaves 20 units on each side of the column. Of the 200 spare units in height, 95 lie
// above the column and 105 below it, because kColumnY lifts it by 5.
constexpr Vec2 kFrameSize{StatDisplayInfoBuilder::kRowSize.x + 40.0f, kColumnHeight + 200.0f};
constexpr float kTitleY = kFrameSize.y / 2.0f - 45.0f;
constexpr float kColumnY = 5.0f;
constexpr float kCloseY = -kFrameSize.y / 2.0f + 50.0f;
constexpr Color kBonusColor = Color::FromRgb(0x6BE07A);
constexpr int kNameFontSize = 16;

} // namespace

CharacterStatsPopup& CharacterStatsPopupBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    Object& root = UiFactory::CreateNode(canvas, "CharacterStatsPopup", UiTheme::kScreenSize).GetObject();
    // Built inactive: the rows are made at the first showing, with the template in place.
    root.SetActive(false);
    auto& popup = *root.AddComponent<CharacterStatsPopup>();
    popup.m_assets = &assets;
    popup.m_bonusColor = kBonusColor;
    UiBuilder::AddBackdrop(root, "Backdrop", UiTheme::kScrim);

    Object& frame = UiBuilder::AddImage(root, "Frame", kFrameSize, {}, UiTheme::kPopupFrame).GetObject();
    UiBuilder::AddLocalizedText(frame, "Title", kTitleTerm, UiTheme::kPopupTitle, {0.0f, kTitleY});
    RectTransform& column =
        UiFactory::CreateNode(frame, "Stats", {StatDisplayInfoBuilder::kRowSize.x, kColumnHeight});
    column.anchoredPosition = {0.0f, kColumnY};
    auto* layout = column.GetObject().AddComponent<VerticalLayoutGroup>();
    layout->spacing = kRowSpacing;
    // The layout places the rows but must not resize or stretch them: kColumnHeight counts on each
    // row keeping kRowSize.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    popup.m_container = &column.GetObject();
    // Captures nothing, so it stays valid after Build returns. Each call makes a new row under the
    // given parent.
    popup.m_statDisplayTemplate = [](Object& parent) -> StatDisplayInfo&
    {
        StatDisplayInfo& row = StatDisplayInfoBuilder::Build(parent, "StatRow");
        // The longest names ("ARMOR PENETRATION") keep to one line of the row.
        if (Text* name = row.statName.Get())
            name->fontSize = kNameFontSize;
        return row;
    };
    popup.m_closeButton = &UiBuilder::AddButton(frame, "Close", kCloseTerm, {0.0f, kCloseY});
    // No wait between clicks, so the button answers again at once.
    popup.m_closeButton->delayBeforeClickingAgain = 0.0f;
    return popup;
}

} // namespace ostrel
