#include "staging/AutoToggleButton.h"

#include "engine/io/Log.h"
#include "progression/GameDatas.h"

namespace ostrel
{

void AutoToggleButton::OnCreated()
{
    if (m_pushButton)
        m_clickToken = m_pushButton->onClick.Add(*this, [this] { Toggle(); });
}

void AutoToggleButton::OnDestroyed()
{
    if (m_pushButton)
        m_pushButton->onClick.Remove(m_clickToken);
    m_clickToken = 0;
}

void AutoToggleButton::Init()
{
    ShowGraphic(IsOn());
}

bool AutoToggleButton::IsOn() const
{
    if (!datas)
        return false;
    return m_toggleType == ToggleType::x2 ? datas->x2Combat() : datas->autoPlayCombat();
}

void AutoToggleButton::Toggle()
{
    if (!datas)
    {
        Log::Error("AutoToggleButton: no saved data to toggle");
        return;
    }
    const bool on = !IsOn();
    if (m_toggleType == ToggleType::x2)
        datas->SetX2Combat(on);
    else
        datas->SetAutoPlayCombat(on);
    OnClick.Invoke();
    ShowGraphic(on);
}

void AutoToggleButton::ShowGraphic(bool on)
{
    if (m_onGraphic)
        m_onGraphic->SetActive(on);
    if (m_offGraphic)
        m_offGraphic->SetActive(!on);
}

} // namespace ostrel
