#include "framework/AUIPanel.h"

#include "engine/core/Object.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"

namespace ostrel
{

bool AUIPanel::CanClick() const
{
    return !m_blockClickGO || !m_blockClickGO->activeSelf();
}

void AUIPanel::SetCanClick(bool canClick)
{
    if (m_blockClickGO)
        m_blockClickGO->SetActive(!canClick);
}

void AUIPanel::OnCreated()
{
    Component::OnCreated();
    if (m_backButton)
        m_backToken = m_backButton->onClick.Add(*this, [this] { OnBackButtonPressed(); });
}

void AUIPanel::OnDestroyed()
{
    if (m_backButton)
        m_backButton->onClick.Remove(m_backToken);
    m_backToken = 0;
    Component::OnDestroyed();
}

void AUIPanel::OnBackButtonPressed()
{
    if (UIManager)
        UIManager->Back(false);
}

} // namespace ostrel
