// A value between a minimum and a maximum set by pressing or dragging along the slider's box. The
// fill box stretches from the start to the value and the handle box sits at the value (both by
// their anchors); the touch area is the fill's parent (the slider's own box without a fill).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace ostrel
{

class Slider : public Selectable, public ADragHandler
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;

    // Raised with the new value whenever it changes (not by the "WithoutNotify" setters).
    Event<float> onValueChanged;

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    // A range whose ends are swapped is taken the right way round; the value is re-clamped.
    void SetRange(float minValue, float maxValue);

    float value() const { return m_value; }
    // Clamped to the range (and rounded half to even with `wholeNumbers`); a value that is not a
    // number is refused.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a share of the range, 0..1 (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float share);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void OnActivated() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& data);
    int axis() const;
    bool reversed() const;

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    float m_value = 0.0f;
};

} // namespace ostrel
