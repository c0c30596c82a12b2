/*
 * Assembles the statistics popup in code from fixed positions and sizes. Build makes the frame,
 * title and headings, attaches the popup component, and hands it two containers and BuildLine as
 * the template it later calls for each fighter. The headings, numbers and bars share the column
 * centres in kColumnX, so one index means the same column in each of them. The sizes depend on one
 * another, and a change to the line height or the number of lines has to be carried through the
 * container positions.
 */
#include "staging/CombatStatsPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/UiBuilder.h"
#include "framework/UiTheme.h"
#include "framework/ZembrinImage.h"
#include "staging/CharacterStatLine.h"
#include "staging/CombatStatsPopup.h"

#include <array>

namespace ostrel
{

namespace
{

constexpr const char* kTitleTerm = "COMBAT_STATS_TITLE";
// In column order, matching kColumnX. Each term also serves as the name of its heading's node.
constexpr std::array<const char*, 3> kHeadingTerms{"COMBAT_STATS_DAMAGE_DONE", "COMBAT_STATS_HEALING_DONE",
                                                   "COMBAT_STATS_DAMAGE_TAKEN"};
constexpr const char* kCloseTerm = "CLOSE";

// Tall enough for the grid's five heroes and twelve enemies, one line each.
constexpr Vec2 kFrameSize{500.0f, 920.0f};
constexpr float kTitleY = 425.0f;
constexpr float kHeadingY = 388.0f;
constexpr float kCloseY = -410.0f;
constexpr float kLineStep = 42.0f;
// The gap between lines: 42 minus the line height of 40 leaves 2. The 40 repeats kLineSize.y, so
// the two must change together.
constexpr float kLineSpacing = kLineStep - 40.0f;
constexpr Vec2 kLineSize{480.0f, 40.0f};
constexpr Vec2 kPlayersSize{kLineSize.x, 5 * kLineStep};
// Half the height is taken off to put the top edge at 370: five lines make 210, so the centre is
// 265 and the bottom edge 160.
constexpr float kPlayersY = 370.0f - kPlayersSize.y / 2.0f;
constexpr Vec2 kEnemiesSize{kLineSize.x, 12 * kLineStep};
// Twelve lines make 504, so the centre is -102 and the block runs from 150, 10 below the heroes,
// down to -354, clear of the close button at -410.
constexpr float kEnemiesY = 150.0f - kEnemiesSize.y / 2.0f;

constexpr Vec2 kPortraitSize{36.0f, 36.0f};
constexpr float kPortraitX = -212.0f;
// The centres of the damage done, healing done and damage taken columns.
constexpr std::array<float, 3> kColumnX{-118.0f, 24.0f, 166.0f};
// Column centres are 142 apart, so a width of 130 leaves 12 between neighbours. The last column
// ends at 166 + 65 = 231, inside the line's half width of 240.
constexpr Vec2 kNumberSize{130.0f, 20.0f};
constexpr float kNumberY = 8.0f;
constexpr Vec2 kBarSize{130.0f, 8.0f};
// The bar covers -15 to -7 and the number above it -2 to 18, both within the line's half height of
// 20.
constexpr float kBarY = -11.0f;
constexpr UiTheme::TextStyle kHeading{18, UiTheme::kText};
constexpr UiTheme::TextStyle kNumber{16, UiTheme::kText};

// A bar that shows a share and takes no touches.
Slider& AddBar(Object& parent, const std::string& name, float x)
{
    UiImage& track = UiBuilder::AddImage(parent, name, kBarSize, {x, kBarY}, UiTheme::kBarTrack);
    RectTransform& fill = *UiBuilder::AddImage(track.GetObject(), "Fill", kBarSize, {}, UiTheme::kBarFill)
                               .GetObject()
                               .GetComponent<RectTransform>();
    // Both anchors sit on the track's left edge and the size is zeroed, which replaces the size
    // given at creation: the fill spans the track's height and starts with no width, leaving its
    // extent to the slider.
    fill.anchorMin = {0.0f, 0.0f};
    fill.anchorMax = {0.0f, 1.0f};
    fill.sizeDelta = {0.0f, 0.0f};
    auto* slider = track.GetObject().AddComponent<Slider>();
    slider->fillRect = &fill;
    slider->interactable = false;
    return *slider;
}

CharacterStatLine& BuildLine(Object& parent)
{
    // The strip's own node carries the CharacterStatLine and the other parts are its children, so
    // the object that ResetPopup destroys is the root of the whole line.
    UiImage& background = UiBuilder::AddImage(parent, "StatLine", kLineSize, {}, UiTheme::kText);
    Object& lineObject = background.GetObject();
    auto* line = lineObject.AddComponent<CharacterStatLine>();
    line->backgroundImage = &background;
    RectTransform& portrait = UiFactory::CreateNode(lineObject, "Portrait", kPortraitSize);
    portrait.anchoredPosition = {kPortraitX, 0.0f};
    line->heroImage = portrait.GetObject().AddComponent<ZembrinImage>();
    line->heroImage->preserveAspect = true;
    // The "0" stays on a line whose fighter reference is empty, as AddLine returns before writing
    // its numbers.
    const auto number = [&](const char* name, float x) {
        return &UiBuilder::AddText(lineObject, name, "0", kNumber, {x, kNumberY}, kNumberSize);
    };
    line->damageText = number("DamageText", kColumnX[0]);
    line->healText = number("HealText", kColumnX[1]);
    line->damageTakenText = number("DamageTakenText", kColumnX[2]);
    line->damageSlider = &AddBar(lineObject, "DamageBar", kColumnX[0]);
    line->healSlider = &AddBar(lineObject, "HealBar", kColumnX[1]);
    line->damageTakenSlider = &AddBar(lineObject, "DamageTakenBar", kColumnX[2]);
    return *line;
}

// A container whose lines stack from its top down.
Object& AddContainer(Object& frame, const std::string& name, Vec2 size, float y)
{
    RectTransform& node = UiFactory::CreateNode(frame, name, size);
    node.anchoredPosition = {0.0f, y};
    auto* layout = node.GetObject().AddComponent<VerticalLayoutGroup>();
    layout->spacing = kLineSpacing;
    layout->childAlignment = TextAnchor::UpperCenter;
    // The group only positions the lines; with control and expansion off they keep the 480 by 40
    // that BuildLine gives them.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return node.GetObject();
}

} // namespace

CombatStatsPopup& CombatStatsPopupBuilder::Build(Object& canvas, const GameAssets* assets)
{
    Object& frame =
        UiBuilder::AddImage(canvas, "CombatStatsPopup", kFrameSize, {}, UiTheme::kPopupFrame).GetObject();
    UiBuilder::AddLocalizedText(frame, "Title", kTitleTerm, UiTheme::kPopupTitle, {0.0f, kTitleY},
                                {kFrameSize.x, 40.0f});
    // Headings are 140 wide, 10 more than the numbers, which still fits the 142 between column
    // centres.
    for (std::size_t column = 0; column < kHeadingTerms.size(); ++column)
        UiBuilder::AddLocalizedText(frame, kHeadingTerms[column], kHeadingTerms[column], kHeading,
                                    {kColumnX[column], kHeadingY}, {kNumberSize.x + 10.0f, 30.0f});
    auto* popup = frame.AddComponent<CombatStatsPopup>();
    popup->assets = assets;
    popup->m_playerStatParent = &AddContainer(frame, "PlayerStats", kPlayersSize, kPlayersY);
    popup->m_enemyStatParent = &AddContainer(frame, "EnemyStats", kEnemiesSize, kEnemiesY);
    // The popup keeps this function and calls it with one of the two containers above as the
    // parent.
    popup->m_charaStatLineTemplate = BuildLine;
    popup->m_closeButton = &UiBuilder::AddButton(frame, "Close", kCloseTerm, {0.0f, kCloseY});
    return *popup;
}

} // namespace ostrel
