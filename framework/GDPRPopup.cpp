#include "framework/GDPRPopup.h"

#include "engine/platform/Platform.h"

namespace ostrel
{

void GDPRPopup::OnStarted()
{
    if (m_acceptButton)
        m_acceptToken = m_acceptButton->onClick.Add(*this, [this] { onGDPRAnswered.Invoke(true); });
    if (m_declineButton)
        m_declineToken = m_declineButton->onClick.Add(*this, [this] { onGDPRAnswered.Invoke(false); });
    if (m_privacyPolicyLinkButton)
        m_linkToken = m_privacyPolicyLinkButton->onClick.Add(
            *this, [this] { Platform::urlOpener().Open(m_privacyPolicyLink); });
}

void GDPRPopup::OnDestroyed()
{
    if (m_acceptButton)
        m_acceptButton->onClick.Remove(m_acceptToken);
    if (m_declineButton)
        m_declineButton->onClick.Remove(m_declineToken);
    if (m_privacyPolicyLinkButton)
        m_privacyPolicyLinkButton->onClick.Remove(m_linkToken);
}

} // namespace ostrel
