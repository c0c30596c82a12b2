/*
 * Builds the team set-up panel as a hidden node tree and hands the nodes it makes to the panel's
 * public references. Build creates the root, puts the PreGamePanel component on it and then runs
 * one helper each for the top row, the filters and the bench, with the fight button made in
 * between. Positions are canvas units from the root's centre, except that the bench is pinned to
 * the bottom edge. Sibling order counts: the click blocker has to be made last to lie over the
 * rest.
 */
#include "screens/campaign/PreGamePanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "framework/ZembrinImage.h"
#include "screens/campaign/PreGamePanel.h"
#include "screens/heroes/CardArt.h"

#include <array>
#include <cstddef>

namespace ostrel
{

namespace
{

constexpr const char* kBackTerm = "PREGAME_BACK";
constexpr const char* kFightTerm = "PREGAME_FIGHT";
constexpr const char* kAllTerm = "PREGAME_FILTER_ALL";
constexpr const char* kAllyPowerTerm = "PREGAME_ALLY_POWER";
constexpr const char* kEnemyPowerTerm = "PREGAME_ENEMY_POWER";
// The class names, in the order of the class values.
constexpr std::array<const char*, 6> kClassTerms{"WARRIOR", "TANK", "RANGER", "ASSASSIN", "MAGE", "SUPPORT"};

constexpr float kHalfHeight = 480.0f;
constexpr Vec2 kBackSize{140.0f, 56.0f};
constexpr Vec2 kBackPosition{-190.0f, kHalfHeight - 50.0f};
constexpr Vec2 kCountSize{120.0f, 56.0f};
constexpr Vec2 kCountPosition{190.0f, kHalfHeight - 50.0f};
// Under the grid, above the fight button.
constexpr float kPowerLabelY = 10.0f;
constexpr float kPowerY = -22.0f;
constexpr float kPowerX = 150.0f;
constexpr Vec2 kPowerSize{220.0f, 36.0f};
constexpr Vec2 kFightSize{260.0f, 76.0f};
// With kHalfHeight at 480 and a bench of 190, the bench's top edge is at -290 and the fight
// button's centre at -140. The button covers -178 to -102, clear of the power texts above it and
// the filters below.
constexpr float kFightY = -kHalfHeight + PreGamePanelBuilder::kBenchHeight + 150.0f;
constexpr Vec2 kFilterSize{126.0f, 44.0f};
constexpr float kFilterStep = 132.0f;
// -480 + 190 + 80 = -210, with the second row 52 lower at -262. A filter is 44 high, so the lower
// row ends at -284, 6 units above the bench; a taller button or bench has to keep that gap.
constexpr float kFilterFirstRowY = -kHalfHeight + PreGamePanelBuilder::kBenchHeight + 80.0f;
constexpr float kFilterSecondRowY = kFilterFirstRowY - 52.0f;
constexpr float kCardGap = 10.0f;
constexpr UiTheme::TextStyle kFilterLabel{18, UiTheme::kText};

constexpr Color kFightColor = Color::FromRgb(0xC8582B);
// A green with a hue of about 132 degrees. The -0.26 turn of kFullSquadHsv (about -94 degrees)
// takes it to about 38, the gold, so changing this colour changes the full-squad colour too.
constexpr Color kCountColor = Color::FromRgb(0x3E7A4A);
constexpr Color kBenchColor = Color::FromRgb(0x141824, 0.92f);
constexpr Color kEnemyPowerColor = Color::FromRgb(0xF08A7A);
constexpr Color kAllyPowerColor = Color::FromRgb(0x9AD6A0);
// Hue shift (turns), saturation and value of the count's plate when the squad is full: gold.
constexpr Vec3 kFullSquadHsv{-0.26f, 1.2f, 1.5f};

void Resize(Object& node, Vec2 size)
{
    node.GetComponent<RectTransform>()->sizeDelta = size;
}

// Makes a standard button and gives it its own size. The label is a child with a separate rect, so
// it is resized too, and its font takes the filter size; callers that want larger text set it
// afterwards.
PushButton& AddSmallButton(Object& parent, const std::string& name, const std::string& term, Vec2 size,
                           Vec2 position)
{
    PushButton& button = UiBuilder::AddButton(parent, name, term, position);
    Resize(button.GetObject(), size);
    if (Object* label = button.GetObject().FindChild("Label"))
    {
        Resize(*label, size);
        if (Text* text = label->GetComponent<Text>())
            text->fontSize = kFilterLabel.fontSize;
    }
    return button;
}

void BuildTopRow(PreGamePanel& panel, Object& root)
{
    panel.m_backButton = &AddSmallButton(root, "Back", kBackTerm, kBackSize, kBackPosition);

    ZembrinImage& image = CardArt::AddImage(root, "HeroCount", kCountSize, kCountPosition, "", kCountColor);
    Object& plate = image.GetObject();
    panel.m_heroCountImage = &image;
    panel.m_hsvWhenHeroIsFull = kFullSquadHsv;
    // A child of the plate, so the empty offset centres the text on it.
    panel.m_allyCountText = &UiBuilder::AddText(plate, "Count", "0/5", UiTheme::kStatus, {}, kCountSize);

    UiBuilder::AddLocalizedText(root, "AllyPowerLabel", kAllyPowerTerm, UiTheme::kCounter,
                                {-kPowerX, kPowerLabelY}, kPowerSize);
    UiBuilder::AddLocalizedText(root, "EnemyPowerLabel", kEnemyPowerTerm, UiTheme::kCounter,
                                {kPowerX, kPowerLabelY}, kPowerSize);
    panel.m_allyStrengthText =
        &UiBuilder::AddText(root, "AllyPower", "0", {28, kAllyPowerColor}, {-kPowerX, kPowerY}, kPowerSize);
    panel.m_enemyStrengthText =
        &UiBuilder::AddText(root, "EnemyPower", "0", {28, kEnemyPowerColor}, {kPowerX, kPowerY}, kPowerSize);
}

void BuildFilters(PreGamePanel& panel, Object& root)
{
    // Two rows of four and three: every class name fits its button.
    const auto at = [](std::size_t slot)
    {
        const std::size_t row = slot / 4;
        const std::size_t inRow = row == 0 ? 4 : 3;
        // Centres the row on x = 0. The four slots of the first row get columns -1.5 to 1.5 (x
        // -198 to 198), the three of the second -1 to 1 (x -132 to 132). The 3 is fixed, so a
        // seventh class in slot 7 would leave the second row off centre.
        const float column = static_cast<float>(slot % 4) - static_cast<float>(inRow - 1) / 2.0f;
        return Vec2{column * kFilterStep, row == 0 ? kFilterFirstRowY : kFilterSecondRowY};
    };
    panel.m_filterAllButton = &AddSmallButton(root, "FilterAll", kAllTerm, kFilterSize, at(0));
    // Slot 0 belongs to the "all" button, so class value i stands in slot i + 1, while its index
    // in the list stays i. Support (5) takes slot 6, at x 132 in the second row.
    for (std::size_t i = 0; i < kClassTerms.size(); ++i)
        panel.m_filterButtonList.emplace_back(&AddSmallButton(root, std::string("Filter_") + kClassTerms[i],
                                                              kClassTerms[i], kFilterSize, at(i + 1)));
}

void BuildBench(PreGamePanel& panel, Object& root)
{
    RectTransform& view =
        UiFactory::CreateNode(root, "Bench", {UiTheme::kScreenSize.x, PreGamePanelBuilder::kBenchHeight});
    view.SetPinned({0.5f, 0.0f}, {}, {UiTheme::kScreenSize.x, PreGamePanelBuilder::kBenchHeight});
    view.GetObject().AddComponent<UiImage>()->color = kBenchColor;
    auto* scroll = view.GetObject().AddComponent<ScrollRect>();
    scroll->vertical = false;

    RectTransform& content = UiFactory::CreateNode(view.GetObject(), "BenchCards");
    // Anchor and pivot sit on the left edge, so the content grows to the right as cards are added
    // and the first card stays at the bench's left end.
    content.anchorMin = content.anchorMax = content.pivot = {0.0f, 0.5f};
    content.sizeDelta = {UiTheme::kScreenSize.x, PreGamePanelBuilder::kBenchHeight};
    auto* layout = content.GetObject().AddComponent<HorizontalLayoutGroup>();
    layout->spacing = kCardGap;
    layout->padding = {kCardGap, 0.0f, kCardGap, 0.0f};
    // The layout only places the cards and leaves their sizes alone; without these switches it
    // could stretch them to fill the row.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::MiddleLeft;
    // Sets the content's width from the cards, gaps and padding, replacing the starting width
    // above, so the scroll range follows the number of cards.
    content.GetObject().AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &content;
    scroll->viewport = &view;
    panel.m_scrollRect = scroll;
    panel.m_benchRectTFM = &content;
}

} // namespace

PreGamePanel& PreGamePanelBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    // Clear, and touches go through it: the grid with the level's enemies shows and takes them.
    UiImage& backdrop = UiBuilder::AddBackdrop(canvas, "PreGamePanel", UiTheme::kTouchArea);
    backdrop.raycastTarget = false;
    Object& root = backdrop.GetObject();
    // Hidden before the component is added, so the panel does not come to life while the
    // references filled below are still empty.
    root.SetActive(false);
    auto* panel = root.AddComponent<PreGamePanel>();
    panel->m_assets = &assets;
    BuildTopRow(*panel, root);
    PushButton& fight = AddSmallButton(root, "FightButton", kFightTerm, kFightSize, {0.0f, kFightY});
    fight.GetObject().GetComponent<UiImage>()->color = kFightColor;
    // AddSmallButton left the label at the filter font size, so this has to come after that call.
    if (Text* label = fight.GetObject().FindChild("Label")->GetComponent<Text>())
        label->fontSize = UiTheme::kStatus.fontSize;
    panel->m_fightButton = &fight;
    BuildFilters(*panel, root);
    BuildBench(*panel, root);
    // Over everything: while the fight's fade runs no touch reaches the panel.
    Object& blocker = UiBuilder::AddBackdrop(root, "BlockClick", UiTheme::kTouchArea).GetObject();
    // Starts off, since an active blocker would keep touches from the buttons beneath it.
    blocker.SetActive(false);
    panel->m_blockClickGO = &blocker;
    return *panel;
}

} // namespace ostrel
