/*
 * Drives the view of a two-state switch: a button click is passed on as the switch's own event and
 * changes nothing here, so whoever listens decides the state and brings it back through
 * SetRadialValue.
 */
#include "screens/campaign/SettingsRadialElement.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/UiTweens.h"

namespace ostrel
{

void SettingsRadialElement::OnCreated()
{
    if (m_pushButton)
        m_clickToken = m_pushButton->onClick.Add(*this, [this] { onClick.Invoke(); });
}

void SettingsRadialElement::OnDestroyed()
{
    if (m_pushButton)
        m_pushButton->onClick.Remove(m_clickToken);
}

void SettingsRadialElement::SetRadialValue(bool isOn, bool instant)
{
    // Killed first, so that an older slide cannot go on moving the dot after an instant set or
    // pull against the new slide.
    m_seq.Kill();
    const float x = isOn ? dotXLocalPoses.y : dotXLocalPoses.x;
    const Color color = isOn ? m_onColor : m_offColor;
    if (instant)
    {
        if (m_DotRectTfm)
            m_DotRectTfm->anchoredPosition.x = x;
        if (m_radialBackColorImg)
            m_radialBackColorImg->color = color;
    }
    else
    {
        Sequence slide = GetEngine().tweens().CreateSequence(&GetObject());
        if (m_DotRectTfm)
            slide.Join(UiTweens::AnchorPosX(*m_DotRectTfm, x, kSlideDuration).SetEase(Ease::Linear));
        if (m_radialBackColorImg)
            slide.Join(UiTweens::ColorTo(*m_radialBackColorImg, color, kSlideDuration).SetEase(Ease::Linear));
        slide.LinkTo(handleId());
        m_seq = slide;
    }
    // The picture swaps at once, even while the dot is still sliding.
    if (m_icon)
        m_icon->sprite.texture = m_offOnSpriteArray[isOn ? 1 : 0];
}

} // namespace ostrel
