#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ostrel
{

namespace
{

constexpr float kBoundsTolerance = 0.001f;
// Coasting below this speed (units per second) stops.
constexpr float kRestSpeed = 1.0f;

float SafeDivide(float value, float by)
{
    return by != 0.0f ? value / by : 0.0f;
}

// The content's box widened to the viewport's size around its pivot when it is smaller, so a
// short list rests where its pivot puts it.
UiRect AdjustedContent(UiRect content, const UiRect& view, Vec2 pivot)
{
    if (content.width < view.width)
    {
        content.x -= (view.width - content.width) * pivot.x;
        content.width = view.width;
    }
    if (content.height < view.height)
    {
        content.y -= (view.height - content.height) * pivot.y;
        content.height = view.height;
    }
    return content;
}

float AxisOffset(float contentMin, float contentMax, float viewMin, float viewMax)
{
    const float toMin = viewMin - contentMin;
    const float toMax = viewMax - contentMax;
    if (toMin < -kBoundsTolerance)
        return toMin;
    if (toMax > kBoundsTolerance)
        return toMax;
    return 0.0f;
}

} // namespace

RectTransform* ScrollRect::viewRect() const
{
    if (RectTransform* view = viewport.Get())
        return view;
    return GetObject().GetComponent<RectTransform>();
}

Vec2 ScrollRect::ContentParentScale() const
{
    const RectTransform* parent = content ? content->parentRect() : nullptr;
    return parent ? parent->lossyScale() : Vec2{1.0f, 1.0f};
}

Vec2 ScrollRect::PointerInContentSpace(Vec2 canvasPoint) const
{
    const RectTransform* parent = content ? content->parentRect() : nullptr;
    return parent ? parent->CanvasToLocal(canvasPoint) : canvasPoint;
}

Vec2 ScrollRect::normalizedPosition() const
{
    const RectTransform* view = viewRect();
    if (!content || !view)
        return {};
    const UiRect viewBox = view->GetWorldRect();
    const UiRect box = content->GetWorldRect();
    auto axis = [](float contentMin, float contentSize, float viewMin, float viewSize)
    {
        if (contentSize <= viewSize)
            return viewMin > contentMin ? 1.0f : 0.0f;
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return {axis(box.x, box.width, viewBox.x, viewBox.width),
            axis(box.y, box.height, viewBox.y, viewBox.height)};
}

void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    const RectTransform* view = viewRect();
    if (!content || !view || std::isnan(value))
        return;
    const UiRect viewBox = view->GetWorldRect();
    const UiRect box = content->GetWorldRect();
    const Vec2 scale = ContentParentScale();
    Vec2 position = content->anchoredPosition;
    if (axis == 0)
    {
        const float wantedMin = viewBox.x - value * (box.width - viewBox.width);
        position.x += SafeDivide(wantedMin - box.x, scale.x);
    }
    else
    {
        const float wantedMin = viewBox.y - value * (box.height - viewBox.height);
        position.y += SafeDivide(wantedMin - box.y, scale.y);
    }
    SetContentPosition(position);
    m_velocity = {};
}

void ScrollRect::SetNormalizedPosition(Vec2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const
{
    const RectTransform* view = viewRect();
    if (movementType == MovementType::Unrestricted || !content || !view)
        return {};
    const Vec2 scale = ContentParentScale();
    const UiRect viewBox = view->GetWorldRect();
    UiRect box = content->GetWorldRect();
    box.x += delta.x * scale.x;
    box.y += delta.y * scale.y;
    box = AdjustedContent(box, viewBox, content->pivot);
    Vec2 offset;
    if (horizontal)
        offset.x =
            SafeDivide(AxisOffset(box.x, box.x + box.width, viewBox.x, viewBox.x + viewBox.width), scale.x);
    if (vertical)
        offset.y =
            SafeDivide(AxisOffset(box.y, box.y + box.height, viewBox.y, viewBox.y + viewBox.height), scale.y);
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position)
{
    if (!content)
        return;
    if (!horizontal)
        position.x = content->anchoredPosition.x;
    if (!vertical)
        position.y = content->anchoredPosition.y;
    content->anchoredPosition = position;
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    if (!content)
        return;
    m_velocity = {};
    m_dragging = true;
    m_pointerStart = PointerInContentSpace(data.position);
    m_contentStart = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    if (!m_dragging || !content)
        return;
    Vec2 position = m_contentStart + (PointerInContentSpace(data.position) - m_pointerStart);
    position += CalculateOffset(position - content->anchoredPosition);
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    m_dragging = false;
}

void ScrollRect::OnActivated()
{
    m_velocity = {};
    m_dragging = false;
    if (content)
        m_previousPosition = content->anchoredPosition;
    m_lastNormalized = normalizedPosition();
}

void ScrollRect::OnDeactivated()
{
    m_velocity = {};
    m_dragging = false;
}

void ScrollRect::OnLateFrame()
{
    if (!content)
        return;
    const float deltaTime = GetEngine().time().unscaledDeltaTime;
    Vec2 position = content->anchoredPosition;
    if (!m_dragging && deltaTime > 0.0f)
    {
        // An authored rate outside 0..1 would speed the content up instead; it stops at once.
        const float rate = decelerationRate >= 0.0f && decelerationRate <= 1.0f ? decelerationRate : 0.0f;
        const float keep = std::pow(rate, deltaTime);
        for (float* speed : {&m_velocity.x, &m_velocity.y})
        {
            *speed = inertia ? *speed * keep : 0.0f;
            if (std::abs(*speed) < kRestSpeed)
                *speed = 0.0f;
        }
        position += m_velocity * deltaTime;
        const Vec2 offset = CalculateOffset(position - content->anchoredPosition);
        if (offset.x != 0.0f)
            m_velocity.x = 0.0f;
        if (offset.y != 0.0f)
            m_velocity.y = 0.0f;
        position += offset;
        SetContentPosition(position);
    }
    if (m_dragging && inertia && deltaTime > 0.0f)
    {
        const Vec2 frameVelocity = (content->anchoredPosition - m_previousPosition) / deltaTime;
        m_velocity = Vec2::Lerp(m_velocity, frameVelocity, std::min(1.0f, deltaTime * 10.0f));
    }
    m_previousPosition = content->anchoredPosition;
    const Vec2 normalized = normalizedPosition();
    if (!(normalized == m_lastNormalized))
    {
        m_lastNormalized = normalized;
        onValueChanged.Invoke(normalized);
    }
}

} // namespace ostrel
