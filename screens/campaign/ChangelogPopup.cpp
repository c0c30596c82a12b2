#include "screens/campaign/ChangelogPopup.h"

namespace ostrel
{

void ChangelogPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    if (m_modalCloseButton)
        m_modalCloseToken = m_modalCloseButton->onClick.Add(*this, [this] { OnCloseButtonPressed(); });
}

void ChangelogPopup::OnDestroyed()
{
    if (m_modalCloseButton)
        m_modalCloseButton->onClick.Remove(m_modalCloseToken);
    m_modalCloseToken = 0;
    AClosablePopup::OnDestroyed();
}

} // namespace ostrel
