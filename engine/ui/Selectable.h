// Base of the controls (buttons, sliders, toggles, input fields): whether it reacts to touches,
// whether a touch holds it down, and selection hooks. A control that is not interactable, or
// sits under a canvas group that is not, still catches touches but ignores them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace ostrel
{

class Selectable : public Component, public APointerDownHandler, public APointerUpHandler
{
public:
    bool interactable = true;

    // Active, enabled, interactable itself and under its canvas groups.
    bool IsInteractable() const;
    bool isPointerDown() const { return m_pointerDown; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    // The event system selects the control a press lands on and deselects the previous one.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    void OnDeactivated() override;

private:
    bool m_pointerDown = false;
};

// A control that raises `onClick` when tapped while interactable.
class Button : public Selectable, public APointerClickHandler
{
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace ostrel
