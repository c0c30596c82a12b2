// An on/off switch of the settings: a dot that slides across a coloured back, and an optional
// icon with an off and an on picture.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"

#include <array>
#include <string>

namespace ostrel
{

class SettingsRadialElement : public Component
{
public:
    // Seconds of game time the dot takes to slide (linear).
    static constexpr float kSlideDuration = 0.15f;

    // Raised by the switch's button.
    Event<> onClick;

    // Authored.
    Ref<RectTransform> m_DotRectTfm;
    Ref<UiImage> m_radialBackColorImg;
    Ref<UiImage> m_icon; // optional
    Color m_onColor = Color::White();
    Color m_offColor = Color::White();
    // The icon's picture when off (0) and on (1).
    std::array<std::string, 2> m_offOnSpriteArray;
    Ref<PushButton> m_pushButton;
    // The dot's local x when off (x) and on (y), canvas units.
    Vec2 dotXLocalPoses{-40.0f, 40.0f};

    // Stops the running slide, then moves the dot and colours the back for `isOn`: at once when
    // `instant`, else over kSlideDuration.
    void SetRadialValue(bool isOn, bool instant);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Tween m_seq;
    EventToken m_clickToken = 0;
};

} // namespace ostrel
