#include "engine/ui/Slider.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

void Slider::SetRange(float minValue, float maxValue)
{
    if (std::isnan(minValue) || std::isnan(maxValue))
        return;
    m_minValue = std::min(minValue, maxValue);
    m_maxValue = std::max(minValue, maxValue);
    Set(m_value, true);
}

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

float Slider::normalizedValue() const
{
    const float range = m_maxValue - m_minValue;
    return range > 0.0f ? (m_value - m_minValue) / range : 0.0f;
}

void Slider::SetNormalizedValue(float share)
{
    if (std::isnan(share))
        return;
    SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(share, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify)
{
    if (std::isnan(value))
        return;
    float clamped = std::clamp(value, m_minValue, m_maxValue);
    if (wholeNumbers)
        clamped = std::nearbyint(clamped);
    const bool changed = clamped != m_value;
    m_value = clamped;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(m_value);
}

int Slider::axis() const
{
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const
{
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals()
{
    const float share = normalizedValue();
    const int along = axis();
    auto set = [along](Vec2& v, float value) { (along == 0 ? v.x : v.y) = value; };
    if (RectTransform* fill = fillRect.Get())
    {
        set(fill->anchorMin, reversed() ? 1.0f - share : 0.0f);
        set(fill->anchorMax, reversed() ? 1.0f : share);
    }
    if (RectTransform* handle = handleRect.Get())
    {
        const float at = reversed() ? 1.0f - share : share;
        set(handle->anchorMin, at);
        set(handle->anchorMax, at);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& data)
{
    const RectTransform* area = fillRect ? fillRect->parentRect() : nullptr;
    if (!area)
        area = GetObject().GetComponent<RectTransform>();
    if (!area)
        return;
    const UiRect box = area->GetWorldRect();
    const float length = axis() == 0 ? box.width : box.height;
    if (length <= 0.0f)
        return;
    const float along = axis() == 0 ? data.position.x - box.x : data.position.y - box.y;
    const float share = std::clamp(along / length, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - share : share);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        UpdateFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data)
{
    if (IsInteractable())
        UpdateFromPointer(data);
}

void Slider::OnActivated()
{
    Selectable::OnActivated();
    UpdateVisuals();
}

} // namespace ostrel
