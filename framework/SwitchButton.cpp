#include "framework/SwitchButton.h"

#include "engine/io/APreferences.h"
#include "engine/io/Assert.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "framework/UIServices.h"

namespace ostrel
{

void SwitchButton::OnCreated()
{
    Component::OnCreated();
    OSTREL_REQUIRE(UIServices::preferences, "a switch button needs the preferences store installed");
    if (m_pushButton)
        m_clickToken = m_pushButton->onClick.Add(*this, [this] { OnClick(); });
    isActivated = UIServices::preferences->GetInt(m_playerPrefName, 1) > 0;
    UpdateVisuals();
}

void SwitchButton::OnDestroyed()
{
    if (m_pushButton)
        m_pushButton->onClick.Remove(m_clickToken);
    m_clickToken = 0;
    Component::OnDestroyed();
}

void SwitchButton::OnClick()
{
    isActivated = !isActivated;
    UIServices::preferences->SetInt(m_playerPrefName, isActivated ? 1 : 0);
    UpdateVisuals();
}

void SwitchButton::UpdateVisuals()
{
    if (m_activateVisualCircle)
        m_activateVisualCircle->SetEnabled(isActivated);
    if (m_deactivateVisualCircle)
        m_deactivateVisualCircle->SetEnabled(!isActivated);
}

} // namespace ostrel
