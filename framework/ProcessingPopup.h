// The busy indicator shown while a server call runs. It is not a registered popup: the UI manager
// shows and hides its object directly, and it never shows the text handed to it. Its dots light
// up in turn on real time, so it moves while game time stands (an ad showing).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string_view>
#include <vector>

namespace ostrel
{

class ProcessingPopup : public Component
{
public:
    // Seconds for the light to go once along the dots.
    static constexpr float kCycleDuration = 1.2f;
    // Alpha of a dot the light is not on.
    static constexpr float kDimAlpha = 0.3f;

    // Authored.
    Ref<Text> m_message;
    Ref<Object> m_processIndicator;
    Ref<RectTransform> m_groupTransform;
    // The indicator's dots, lit in turn; none: nothing moves.
    std::vector<Ref<UiImage>> m_dots;

    // Ignored on purpose: the indicator shows no text.
    void SetMessage(std::string_view) {}

protected:
    void OnActivated() override;
    void OnFrame() override;

private:
    void LightDots();

    // Real seconds since the indicator was shown.
    double m_shownFor = 0.0;
};

} // namespace ostrel
