/*
 * Ties a button and its picture to the saved vibration preference, redrawing at the start and
 * after each press.
 */
#include "screens/campaign/VibrateButton.h"

#include "engine/platform/Platform.h"
#include "framework/ApplicationManager.h"
#include "progression/GameDatas.h"

namespace ostrel
{

void VibrateButton::OnStarted()
{
    if (m_pushButton)
        m_clickToken = m_pushButton->onClick.Add(*this, [this] { Toggle(); });
    Redraw();
}

void VibrateButton::OnDestroyed()
{
    if (m_pushButton)
        m_pushButton->onClick.Remove(m_clickToken);
}

bool VibrateButton::FlipVibration(GameDatas& datas)
{
    const bool active = !datas.isVibrationActive();
    datas.SetIsVibrationActive(active);
    // Saved after the new value is set, so that the flipped state is the one written.
    ApplicationManager::SaveGameDatas();
    Platform::haptics().SetActive(active);
    return active;
}

void VibrateButton::Toggle()
{
    if (m_datas == nullptr)
        return;
    FlipVibration(*m_datas);
    // Comes after the flip, so the pulse is asked for under the new state of the haptics switch.
    Platform::haptics().Play(AHaptics::Pattern::MediumImpact);
    Redraw();
}

void VibrateButton::Redraw()
{
    if (m_image && m_datas != nullptr)
        m_image->sprite.texture = m_datas->isVibrationActive() ? m_vibration : m_noVibration;
}

} // namespace ostrel
