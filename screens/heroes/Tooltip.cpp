/*
 * Places and shows a shared bubble for the trigger that was tapped. The trigger passes its stored
 * texts and its box to the view, which activates its object, positions the bubble and deactivates
 * itself on the next tap. Open state is just the object's active flag.
 */
#include "screens/heroes/Tooltip.h"

#include "engine/core/Object.h"
#include "engine/io/Assert.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace ostrel
{

namespace
{

// Canvas units between the trigger's box and the bubble, and kept free at the screen's edges.
constexpr float kGap = 12.0f;

} // namespace

bool TooltipView::isOpen() const
{
    return GetObject().activeSelf();
}

void TooltipView::Open(const std::string& title, const std::string& body, const UiRect& anchor)
{
    if (Text* text = m_titleText.Get())
        text->SetText(title);
    if (Text* text = m_bodyText.Get())
        text->SetText(body);
    GetObject().SetActive(true);
    RectTransform* bubble = m_bubble.Get();
    RectTransform* screen = GetObject().GetComponent<RectTransform>();
    if (!bubble || !screen)
        return;
    // With a 180 high bubble and a trigger in the upper half whose lower edge is at y 500, the
    // centre lands at 500 - 12 - 90 = 398, so the bubble's top is at 488.
    const UiRect bounds = screen->GetWorldRect();
    const Vec2 half = bubble->size() * 0.5f;
    const bool upperHalf = anchor.center().y > bounds.center().y;
    Vec2 centre{anchor.center().x, upperHalf ? anchor.y - kGap - half.y : anchor.max().y + kGap + half.y};
    // A bubble wider than the screen stays centred on it rather than leaving by one side.
    const float left = bounds.x + kGap + half.x;
    const float right = bounds.max().x - kGap - half.x;
    // The comparison also guards std::clamp, whose behaviour is undefined when the lower bound
    // exceeds the upper.
    centre.x = left <= right ? std::clamp(centre.x, left, right) : bounds.center().x;
    const float bottom = bounds.y + kGap + half.y;
    const float top = bounds.max().y - kGap - half.y;
    centre.y = bottom <= top ? std::clamp(centre.y, bottom, top) : bounds.center().y;
    // The maths above is in canvas coordinates, while the bubble is placed within the view.
    bubble->anchoredPosition = screen->CanvasToLocal(centre);
}

void TooltipView::Close()
{
    GetObject().SetActive(false);
}

void TooltipView::OnPointerClick(PointerEventData&)
{
    Close();
}

void Tooltip::SetParameter(std::string_view name, std::string value)
{
    // Needed because the choice below would put the value of any other name into the body.
    OSTREL_REQUIRE(name == kTitleParameter || name == kBodyParameter, "a tooltip has TitleText and BodyText");
    (name == kTitleParameter ? m_title : m_body) = std::move(value);
}

void Tooltip::Open()
{
    TooltipView* view = m_tooltipView.Get();
    if (!view)
        return;
    const RectTransform* trigger = GetObject().GetComponent<RectTransform>();
    view->Open(m_title, m_body, trigger ? trigger->GetWorldRect() : UiRect{});
}

void Tooltip::OnPointerClick(PointerEventData&)
{
    Open();
}

} // namespace ostrel
