#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace ostrel
{

bool Selectable::IsInteractable() const
{
    return interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractable(GetObject());
}

void Selectable::OnPointerDown(PointerEventData&)
{
    m_pointerDown = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    m_pointerDown = false;
}

void Selectable::OnDeactivated()
{
    m_pointerDown = false;
}

void Button::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
        onClick.Invoke();
}

} // namespace ostrel
