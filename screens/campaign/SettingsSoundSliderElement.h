// A volume line of the settings: a slider on one sound track, a mute button, and an icon that
// shows whether the track is heard. Volumes are the sound service's, saved by it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "framework/ClickSoundSlider.h"
#include "framework/PushButton.h"
#include "framework/SoundInfo.h"

#include <array>
#include <string>

namespace ostrel
{

class SettingsSoundSliderElement : public Component
{
public:
    // Authored.
    SoundManagerTracks m_track = SoundManagerTracks::Music;
    Ref<ClickSoundSlider> m_slider;
    Ref<UiImage> m_icon;
    // The icon's picture when muted (0) and heard (1).
    std::array<std::string, 2> m_offOnSpriteArray;
    // A volume (normalised) at or below this counts as muted.
    float m_muteValue = 0.01f;
    Ref<PushButton> pushButton;

    // The slider shows the track's stored volume, without writing it back; the icon follows.
    void UpdateSliderValue();
    void UpdateIcon();
    void OnSliderChanged(float value);
    // Mutes a heard track, unmutes a muted one.
    void OnClickMuteBtn();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // The sound service's stored volume of the track; 1 without the service.
    float StoredVolume() const;

    EventToken m_valueToken = 0;
    EventToken m_releaseToken = 0;
    EventToken m_muteToken = 0;
};

} // namespace ostrel
