/*
 * Ties a slider, a mute button and an icon to one track of the sound service. Moving the slider
 * writes the volume to the service, while the mute button changes the service first and then sets
 * the slider from the stored volume. The icon follows the slider's own value, not the stored one.
 */
#include "screens/campaign/SettingsSoundSliderElement.h"

#include "framework/SoundManager.h"

namespace ostrel
{

void SettingsSoundSliderElement::OnCreated()
{
    if (m_slider)
    {
        m_valueToken = m_slider->onValueChanged.Add(*this, [this](float value) { OnSliderChanged(value); });
        // The icon is redrawn on release, so moving the slider does not by itself change the
        // picture.
        m_releaseToken = m_slider->onPointerUpAction.Add(*this, [this] { UpdateIcon(); });
    }
    if (pushButton)
        m_muteToken = pushButton->onClick.Add(*this, [this] { OnClickMuteBtn(); });
}

void SettingsSoundSliderElement::OnDestroyed()
{
    if (m_slider)
    {
        m_slider->onValueChanged.Remove(m_valueToken);
        m_slider->onPointerUpAction.Remove(m_releaseToken);
    }
    if (pushButton)
        pushButton->onClick.Remove(m_muteToken);
}

float SettingsSoundSliderElement::StoredVolume() const
{
    const SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr || !sound->settingsInfo)
        return 1.0f;
    return sound->settingsInfo->Settings.Volume(m_track);
}

void SettingsSoundSliderElement::UpdateSliderValue()
{
    if (m_slider)
        m_slider->SetValueWithoutNotify(StoredVolume());
    UpdateIcon();
}

void SettingsSoundSliderElement::UpdateIcon()
{
    // With the default mute value of 0.01, a slider at 0.01 picks picture 0 and one at 0.02 picks
    // picture 1.
    if (m_icon && m_slider)
        m_icon->sprite.texture = m_offOnSpriteArray[m_slider->value() > m_muteValue ? 1 : 0];
}

void SettingsSoundSliderElement::OnSliderChanged(float value)
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->SetVolumeTrack(m_track, value);
}

void SettingsSoundSliderElement::OnClickMuteBtn()
{
    if (SoundManager* sound = SoundManager::Instance())
    {
        if (StoredVolume() > m_muteValue)
            sound->MuteTrack(m_track);
        else
            sound->UnmuteTrack(m_track);
    }
    UpdateSliderValue();
}

} // namespace ostrel
