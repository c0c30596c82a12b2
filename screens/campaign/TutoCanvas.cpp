/*
 * Fades a canvas group in at the start and out on StartHide; both fades share one tween, so each
 * kills the other before it begins.
 */
#include "screens/campaign/TutoCanvas.h"

#include "engine/core/Object.h"
#include "engine/ui/UiTweens.h"

namespace ostrel
{

void TutoCanvas::OnStarted()
{
    GetObject().SetActive(true);
    CanvasGroup* group = m_canvasGroup.Get();
    if (!group)
        return;
    group->SetAlpha(0.0f);
    m_fade.Kill();
    m_fade = UiTweens::Fade(*group, 1.0f, kFadeDuration);
}

void TutoCanvas::StartHide()
{
    CanvasGroup* group = m_canvasGroup.Get();
    if (!group)
    {
        // Without a group there is nothing to fade, so the object hides at once.
        GetObject().SetActive(false);
        return;
    }
    m_fade.Kill();
    m_fade = UiTweens::Fade(*group, 0.0f, kFadeDuration);
    m_fade.LinkTo(handleId()).OnComplete([this] { GetObject().SetActive(false); });
}

} // namespace ostrel
