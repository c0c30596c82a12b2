#include "framework/AClosablePopup.h"

#include "framework/PushButton.h"

namespace ostrel
{

void AClosablePopup::OnCreated()
{
    AUIPopup::OnCreated();
    if (m_closeButton)
        m_closeToken = m_closeButton->onClick.Add(*this, [this] { OnCloseButtonPressed(); });
}

void AClosablePopup::OnDestroyed()
{
    if (m_closeButton)
        m_closeButton->onClick.Remove(m_closeToken);
    m_closeToken = 0;
    AUIPopup::OnDestroyed();
}

void AClosablePopup::OnClose()
{
    AUIPopup::OnClose();
    onClosed.InvokeOnce();
}

void AClosablePopup::OnCloseButtonPressed()
{
    Close();
}

} // namespace ostrel
