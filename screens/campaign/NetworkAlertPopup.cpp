/*
 * Animates an alert's darkening and its dismissal. OnStarted measures how far the panel has to
 * travel, and OnCloseClick uses that distance, so it relies on OnStarted having run.
 */
#include "screens/campaign/NetworkAlertPopup.h"

#include "engine/core/Object.h"
#include "engine/ui/UiTweens.h"

namespace ostrel
{

void NetworkAlertPopup::OnStarted()
{
    if (m_closeAnimButton)
        m_closeAnimToken = m_closeAnimButton->onClick.Add(*this, [this] { OnCloseClick(); });
    if (const RectTransform* own = GetObject().GetComponent<RectTransform>())
        m_panelContainerScreenYDelta = -own->size().y;
    if (m_background)
        UiTweens::Fade(*m_background, kBackgroundAlpha, kFadeInDuration).SetEase(Ease::OutQuint);
}

void NetworkAlertPopup::OnDestroyed()
{
    if (m_closeAnimButton)
        m_closeAnimButton->onClick.Remove(m_closeAnimToken);
    AClosablePopup::OnDestroyed();
}

void NetworkAlertPopup::OnCloseClick()
{
    // The popup closes when the slide completes, 0.7 + 0.5 = 1.2 seconds after the tap. Without a
    // panel there is no slide to wait for, so it closes at once. The link ties the tween to this
    // popup, which its callback uses.
    if (m_panel)
        UiTweens::AnchorPosY(*m_panel, m_panelContainerScreenYDelta, kOutDuration)
            .SetDelay(kOutDelay)
            .SetEase(Ease::InBack)
            .OnComplete([this] { Close(); })
            .LinkTo(handleId());
    else
        Close();
    if (m_background)
        UiTweens::Fade(*m_background, 0.0f, kOutDuration).SetDelay(kOutDelay).SetEase(Ease::InQuint);
}

} // namespace ostrel
