// A canvas of the tutorial that fades in when it starts and can fade out and hide itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace ostrel
{

class TutoCanvas : public Component
{
public:
    // Seconds of each fade.
    static constexpr float kFadeDuration = 0.5f;

    // Authored.
    Ref<CanvasGroup> m_canvasGroup;

    // Fades the group out, then deactivates the object.
    void StartHide();

protected:
    void OnStarted() override;

private:
    Tween m_fade;
};

} // namespace ostrel
