#include "engine/ui/Toggle.h"

namespace ostrel
{

void Toggle::SetIsOn(bool on)
{
    const bool changed = on != m_isOn;
    SetIsOnWithoutNotify(on);
    if (changed)
        onValueChanged.Invoke(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    m_isOn = on;
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
        SetIsOn(!m_isOn);
}

void Toggle::OnActivated()
{
    Selectable::OnActivated();
    UpdateGraphic();
}

void Toggle::UpdateGraphic()
{
    if (AGraphic* check = graphic.Get())
        check->SetEnabled(m_isOn);
}

} // namespace ostrel
