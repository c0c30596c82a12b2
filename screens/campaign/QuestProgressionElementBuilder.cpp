/*
 * Builds a milestone as a small node tree and connects it to a QuestProgressionElement, whose
 * Setup later fills in the cost and picture and whose UpdateProgression switches the button and
 * badge. Picture and badge hang under the button, while the cost text hangs under the milestone's
 * root.
 */
#include "screens/campaign/QuestProgressionElementBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/QuestProgressionElement.h"

namespace ostrel
{

namespace
{

constexpr Color kButtonColor = Color::FromRgb(0x3A4660);
constexpr Color kBadgeColor = Color::FromRgb(0xD83A3A);
constexpr Vec2 kIconSize{44.0f, 44.0f};
constexpr Vec2 kBadgeSize{16.0f, 16.0f};
// Puts the badge over the button's top right corner: it spans 16 to 32 on both axes, 4 units past
// the button's edge at 28.
constexpr Vec2 kBadgePosition{24.0f, 24.0f};
constexpr Vec2 kCostSize{60.0f, 22.0f};
// The text spans y = -31 to -53, leaving 3 units below the button's edge at -28.
constexpr Vec2 kCostPosition{0.0f, -42.0f};

} // namespace

QuestProgressionElement& QuestProgressionElementBuilder::Build(Object& parent)
{
    Object& node = UiFactory::CreateNode(parent, "Milestone", kSize).GetObject();
    auto& element = *node.AddComponent<QuestProgressionElement>();
    UiImage& back = UiBuilder::AddImage(node, "ClaimMilestone", kSize, {}, kButtonColor);
    back.sprite.texture = "ui/rounded";
    back.type = UiImage::Type::Sliced;
    auto& button = *back.GetObject().AddComponent<PushButton>();
    button.m_callbackType = PushButton::CallbackType::Validation;
    UiImage& icon = UiBuilder::AddImage(back.GetObject(), "RewardIcon", kIconSize, {}, Color::White());
    icon.preserveAspect = true;
    element.rewardIcon = &icon;
    UiImage& badge = UiBuilder::AddImage(back.GetObject(), "Badge", kBadgeSize, kBadgePosition, kBadgeColor);
    badge.GetObject().SetActive(false);
    button.m_useNotification = true;
    button.m_notificationParent = &badge.GetObject();
    // Must be set before the element starts, because OnStarted subscribes to this button once and
    // skips a null one.
    element.validateQuestButton = &button;
    element.objectiveText =
        &UiBuilder::AddText(node, "Cost", "0", UiTheme::kCounter, kCostPosition, kCostSize);
    return element;
}

} // namespace ostrel
