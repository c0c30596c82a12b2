/*
 * Builds the bubble inside a full-screen touch catcher and attaches triggers to it. The
 * TooltipView sits on the catcher, so opening and closing switches catcher, bubble and texts
 * together.
 */
#include "screens/heroes/TooltipBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/UiBuilder.h"
#include "screens/heroes/Tooltip.h"

namespace ostrel
{

namespace
{

// Offsets from the bubble's centre. In the 180 high bubble the body spans y -80 to 30, below the
// title's centre at 55; padding on both sides leaves the texts 420 - 40 = 380 wide.
constexpr float kTitleY = 55.0f;
constexpr float kBodyY = -25.0f;
constexpr float kPadding = 20.0f;
constexpr float kBodyHeight = 110.0f;

} // namespace

TooltipView& TooltipBuilder::Build(Object& screen)
{
    Object& catcher = UiBuilder::AddBackdrop(screen, "Tooltip", UiTheme::kTouchArea).GetObject();
    auto& view = *catcher.AddComponent<TooltipView>();
    UiImage& bubble =
        UiBuilder::AddImage(catcher, "Bubble", {kBubbleWidth, kBubbleHeight}, {}, UiTheme::kPopupFrame);
    view.m_bubble = bubble.GetObject().GetComponent<RectTransform>();
    const float textWidth = kBubbleWidth - 2.0f * kPadding;
    view.m_titleText = &UiBuilder::AddText(bubble.GetObject(), "Title", "", UiTheme::kMessage,
                                           {0.0f, kTitleY}, {textWidth, UiTheme::kTextLineSize.y * 0.6f});
    view.m_bodyText = &UiBuilder::AddText(bubble.GetObject(), "Body", "", UiTheme::kFootnote, {0.0f, kBodyY},
                                          {textWidth, kBodyHeight});
    // Starts closed; an active catcher would cover the screen and take its first tap.
    catcher.SetActive(false);
    return view;
}

Tooltip& TooltipBuilder::AddTrigger(Object& node, TooltipView& view)
{
    auto& trigger = *node.AddComponent<Tooltip>();
    trigger.m_tooltipView = &view;
    return trigger;
}

} // namespace ostrel
