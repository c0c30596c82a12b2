// The ads stand-in in the window: a full-screen overlay over every other canvas while an ad is
// shown, with a countdown (real time) and a close button, and a banner strip while a banner is
// loaded. Closing a rewarded video before its countdown ends closes it without reward.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "services/ads/LocalMediation.h"

namespace ostrel
{

class Object;

class MediationAdAgentOverlay final : public Component
{
public:
    static constexpr const char* kOverlayName = "AdOverlay";
    static constexpr const char* kBannerName = "AdBanner";
    static constexpr const char* kCloseButton = "Close";
    // Seconds of real time an ad runs before closing it counts as watched.
    static constexpr float kAdSeconds = 5.0f;

    // `service` is not owned and must outlive the overlay; its ads now stay until closed here.
    explicit MediationAdAgentOverlay(LocalMediation& service);

    Object* overlay() const { return m_overlay.Get(); }
    Object* banner() const { return m_banner.Get(); }
    // Seconds left before the ad on screen counts as watched; 0 when none is shown.
    float secondsLeft() const { return m_overlay ? m_secondsLeft : 0.0f; }

protected:
    void OnFrame() override;
    void OnDeactivated() override;

private:
    void OpenOverlay();
    void OpenBanner();
    void Close();
    void Remove(Ref<Object>& node);
    void ShowCountdown();

    LocalMediation& m_service;
    Ref<Object> m_overlay;
    Ref<Object> m_banner;
    Ref<LocalizedText> m_countdown;
    float m_secondsLeft = 0.0f;
    // The whole seconds the countdown shows; -1 before it shows any.
    int m_shownSeconds = -1;
};

} // namespace ostrel
