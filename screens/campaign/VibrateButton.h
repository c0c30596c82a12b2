// A stand-alone vibration switch: its picture shows whether vibration is on, a press flips the
// saved preference with a pulse.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"

#include <string>

namespace ostrel
{

class GameDatas;

class VibrateButton : public Component
{
public:
    // Authored: the pictures for on and off, the image that shows them, the button.
    std::string m_vibration;
    std::string m_noVibration;
    Ref<UiImage> m_image;
    Ref<PushButton> m_pushButton;
    // The saved preferences; not owned, must outlive the button.
    GameDatas* m_datas = nullptr;

    // Flips the saved vibration preference and the haptics switch with it; returns the new state.
    static bool FlipVibration(GameDatas& datas);
    // Flips the preference, pulses, redraws.
    void Toggle();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Redraw();

    EventToken m_clickToken = 0;
};

} // namespace ostrel
