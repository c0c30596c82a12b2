// One fighter's line in the fight statistics popup: its portrait on a background strip, and its
// damage done, healing done and damage taken, each as a number over a 0..1 bar.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/ZembrinImage.h"

namespace ostrel
{

class CharacterStatLine : public Component
{
public:
    // Authored by the line's template.
    Ref<ZembrinImage> heroImage;
    Ref<UiImage> backgroundImage;
    Ref<Slider> damageSlider;
    Ref<Slider> healSlider;
    Ref<Slider> damageTakenSlider;
    Ref<Text> damageText;
    Ref<Text> healText;
    Ref<Text> damageTakenText;
};

} // namespace ostrel
