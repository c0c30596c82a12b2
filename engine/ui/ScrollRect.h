// A scroll view: dragging moves its content inside a clipping viewport.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace ostrel
{

// A scroll view: dragging moves its content inside the viewport (its own box unless set), which
// clips what it shows and the touches its children take. Clamped views keep the content over the
// viewport; after a release the content coasts and slows down (real time, so it scrolls while
// the game is paused). Children that want to scroll it forward their drags (ExecuteEvents).
class ScrollRect : public Component, public ABeginDragHandler, public ADragHandler, public AEndDragHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Clamped,
    };

    Ref<RectTransform> content;
    // Empty: this node's own box.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    // Share of the coasting speed left after one second.
    float decelerationRate = 0.135f;

    // Raised in the late frame hook when the normalised position changed since the last one.
    Event<Vec2> onValueChanged;

    RectTransform* viewRect() const;
    // 0 at the left and bottom edge of the content, 1 at the right and top; content no larger
    // than the viewport reads 0 unless it was pushed past the viewport's edge.
    Vec2 normalizedPosition() const;
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    // Moves the content so the position reads `value` along the axis (0 = x, 1 = y), and stops
    // any coasting.
    void SetNormalizedPosition(float value, int axis);
    void SetNormalizedPosition(Vec2 value);

    // Content units per second.
    Vec2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnLateFrame() override;

private:
    // The pointer in the space of the content's parent (where anchored positions live).
    Vec2 PointerInContentSpace(Vec2 canvasPoint) const;
    // How far the content must move back (content-parent units) to sit over the viewport after
    // moving by `delta`; zero when unrestricted.
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 ContentParentScale() const;
    void SetContentPosition(Vec2 position);

    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    Vec2 m_velocity;
    Vec2 m_previousPosition;
    Vec2 m_lastNormalized;
    bool m_dragging = false;
};

} // namespace ostrel
