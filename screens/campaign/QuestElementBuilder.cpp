/*
 * Builds the node tree of one quest row and wires its parts into the QuestElement it returns,
 * which lives on the row's node. The texts hold starting values until Setup and UpdateProgression
 * write the real ones.
 */
#include "screens/campaign/QuestElementBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/campaign/QuestElement.h"
#include "screens/heroes/CardArt.h"

namespace ostrel
{

namespace
{

// Canvas units from the row's centre.
constexpr Color kRowColor = Color::FromRgb(0x20263A);
// The row is 470 by 92, so x runs from -235 to 235. The name covers -225 to 95 and the buttons 105
// to 225, which leaves 10 units between them and at the right edge.
constexpr Vec2 kNameSize{320.0f, 30.0f};
constexpr Vec2 kNamePosition{-65.0f, 24.0f};
constexpr Vec2 kBarSize{200.0f, 14.0f};
constexpr Vec2 kBarPosition{-125.0f, -4.0f};
constexpr Vec2 kCountSize{90.0f, 24.0f};
constexpr Vec2 kCountPosition{30.0f, -4.0f};
constexpr float kRewardY = -30.0f;
constexpr Vec2 kRewardIconSize{22.0f, 22.0f};
constexpr Vec2 kRewardTextSize{64.0f, 24.0f};
constexpr float kRewardStartX = -210.0f;
constexpr float kRewardStepX = 96.0f;
constexpr Vec2 kButtonSize{120.0f, 56.0f};
constexpr Vec2 kButtonPosition{165.0f, 0.0f};

// Puts an icon and its amount in reward column `index`: the icons stand at x -210, -114 and -18.
// The text's centre is 46 further right and the text 64 wide, so it starts 14 from the icon's
// centre and ends 18 before the next one's.
Text& AddReward(Object& row, const char* name, const char* currency, int index, const GameAssets& assets)
{
    const float x = kRewardStartX + kRewardStepX * static_cast<float>(index);
    CardArt::AddImage(row, std::string(name) + "Icon", kRewardIconSize, {x, kRewardY},
                      CardArt::CurrencySprite(assets, currency));
    return UiBuilder::AddText(row, name, "0", UiTheme::kCounter, {x + 46.0f, kRewardY}, kRewardTextSize);
}

// Both buttons share one position, which works because QuestElement::UpdateProgression never shows
// the two together.
PushButton& AddRowButton(Object& row, const char* name, const char* term)
{
    PushButton& button = UiBuilder::AddButton(row, name, term, kButtonPosition);
    button.GetObject().GetComponent<RectTransform>()->sizeDelta = kButtonSize;
    return button;
}

} // namespace

QuestElement& QuestElementBuilder::Build(Object& parent, const GameAssets& assets)
{
    Object& row = UiBuilder::AddImage(parent, "Quest", kRowSize, {}, kRowColor).GetObject();
    auto& element = *row.AddComponent<QuestElement>();
    element.nameTranslation = &UiBuilder::AddLocalizedText(row, "QuestName", "QUEST_STARTBATTLE",
                                                           UiTheme::kFootnote, kNamePosition, kNameSize);
    UiBuilder::AddImage(row, "ProgressTrack", kBarSize, kBarPosition, UiTheme::kBarTrack);
    // Made after the track so that it draws over it. The Filled type is what lets SetFillAmount
    // show only part of the bar.
    UiImage& fill = UiBuilder::AddImage(row, "ProgressFill", kBarSize, kBarPosition, UiTheme::kBarFill);
    fill.type = UiImage::Type::Filled;
    fill.SetFillAmount(0.0f);
    element.progressionFill = &fill;
    element.progressionText =
        &UiBuilder::AddText(row, "Progress", "0/0", UiTheme::kCounter, kCountPosition, kCountSize);
    element.questPointRewardText = &AddReward(row, "QPReward", "QP", 0, assets);
    element.hcRewardText = &AddReward(row, "HCReward", "HC", 1, assets);
    element.scRewardText = &AddReward(row, "SCReward", "SC", 2, assets);

    PushButton& claim = AddRowButton(row, "ClaimQuest", "QUEST_CLAIM");
    claim.m_callbackType = PushButton::CallbackType::Validation;
    element.validateQuestButton = &claim;
    element.gotoQuestButton = &AddRowButton(row, "GoToQuest", "QUEST_GO");
    return element;
}

} // namespace ostrel
