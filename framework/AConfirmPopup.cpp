#include "framework/AConfirmPopup.h"

#include "framework/PushButton.h"

namespace ostrel
{

void AConfirmPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    if (m_acceptButton)
        m_acceptToken = m_acceptButton->onClick.Add(*this, [this] { OnAcceptButtonPressed(); });
    if (m_declineButton)
        m_declineToken = m_declineButton->onClick.Add(*this, [this] { OnDeclineButtonPressed(); });
}

void AConfirmPopup::OnDestroyed()
{
    if (m_acceptButton)
        m_acceptButton->onClick.Remove(m_acceptToken);
    if (m_declineButton)
        m_declineButton->onClick.Remove(m_declineToken);
    m_acceptToken = 0;
    m_declineToken = 0;
    AClosablePopup::OnDestroyed();
}

void AConfirmPopup::OnDeactivated()
{
    onConfirm.Clear();
    onDecline.Clear();
    AClosablePopup::OnDeactivated();
}

void AConfirmPopup::OnClose()
{
    onDecline.InvokeOnce();
    AClosablePopup::OnClose();
}

void AConfirmPopup::OnAcceptButtonPressed()
{
    onConfirm.Invoke();
    onDecline.Clear();
}

void AConfirmPopup::OnDeclineButtonPressed()
{
    onDecline.InvokeOnce();
}

} // namespace ostrel
