// An alert that slides in over a darkened screen and, once dismissed, slides back out before it
// closes.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"

namespace ostrel
{

class NetworkAlertPopup : public AClosablePopup
{
public:
    // Seconds of game time; the back darkens to kBackgroundAlpha.
    static constexpr float kFadeInDuration = 0.5f;
    static constexpr float kOutDelay = 0.7f;
    static constexpr float kOutDuration = 0.5f;
    static constexpr float kBackgroundAlpha = 0.45f;

    // Authored.
    Ref<PushButton> m_closeAnimButton;
    Ref<RectTransform> m_panel;
    Ref<UiImage> m_background;
    // The panel's local y once slid out: minus the popup's own height (canvas units).
    float m_panelContainerScreenYDelta = 0.0f;

    // After kOutDelay the panel slides out and the back clears; the popup closes at the end.
    void OnCloseClick();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    EventToken m_closeAnimToken = 0;
};

} // namespace ostrel
