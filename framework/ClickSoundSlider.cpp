#include "framework/ClickSoundSlider.h"

#include "framework/UIServices.h"

namespace ostrel
{

void ClickSoundSlider::OnPointerUp(PointerEventData& data)
{
    Slider::OnPointerUp(data);
    UIServices::playSound.Invoke(UIServices::Sound::MenuFeedback);
    onPointerUpAction.Invoke();
}

} // namespace ostrel
