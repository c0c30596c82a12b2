// A slider that plays the menu feedback sound when the finger leaves it (the volume sliders).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Slider.h"

namespace ostrel
{

class ClickSoundSlider : public Slider
{
public:
    // Raised after each release, once the sound is asked for.
    Event<> onPointerUpAction;

    void OnPointerUp(PointerEventData& data) override;
};

} // namespace ostrel
