#include "app/MediationAdAgentOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/UiBuilder.h"
#include "framework/UiTheme.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ostrel
{

namespace
{

// Above the game's canvases and the store dialog.
constexpr int kOverlaySortingOrder = 31000;
// Dark text on the banner's light strip.
constexpr UiTheme::TextStyle kBannerLabel{UiTheme::kCounter.fontSize, Color::Black()};

} // namespace

MediationAdAgentOverlay::MediationAdAgentOverlay(LocalMediation& service) : m_service(service)
{
    m_service.SetShowFrames(0);
}

void MediationAdAgentOverlay::OnFrame()
{
    const bool shown = m_service.shown() != LocalMediation::ShownKind::None;
    if (shown && !m_overlay)
        OpenOverlay();
    else if (!shown && m_overlay)
        Remove(m_overlay);
    if (m_overlay)
    {
        m_secondsLeft = std::max(0.0f, m_secondsLeft - Time::Get().unscaledDeltaTime);
        ShowCountdown();
    }

    if (m_service.bannerVisible() && !m_banner)
        OpenBanner();
    else if (!m_service.bannerVisible() && m_banner)
        Remove(m_banner);
}

void MediationAdAgentOverlay::OpenOverlay()
{
    Canvas& canvas = UiFactory::CreateCanvas(GetEngine(), kOverlayName, UiTheme::kScreenSize);
    canvas.sortingOrder = kOverlaySortingOrder;
    Object& root = canvas.GetObject();
    m_overlay = Ref<Object>(&root);
    m_secondsLeft = kAdSeconds;
    m_shownSeconds = -1;

    UiBuilder::AddBackdrop(root, "Back", Color::FromRgb(0x101018));
    const bool rewarded = m_service.shown() == LocalMediation::ShownKind::RewardedVideo;
    UiBuilder::AddLocalizedText(root, "Kind", rewarded ? "AD_REWARDED_VIDEO" : "AD_INTERSTITIAL",
                                UiTheme::kModalTitle, {0.0f, 120.0f});
    UiBuilder::AddLocalizedText(root, "Placement", "AD_PLACEMENT", UiTheme::kFootnote, {0.0f, 60.0f})
        .SetParameter("PLACEMENT", m_service.shownPlacement());
    m_countdown = Ref<LocalizedText>(
        &UiBuilder::AddLocalizedText(root, "Countdown", "", UiTheme::kScreenTitle, {0.0f, -20.0f}));
    ShowCountdown();

    UiImage& close = UiBuilder::AddImage(root, kCloseButton, {72.0f, 72.0f}, {}, Color::FromRgb(0x505058));
    close.GetObject().GetComponent<RectTransform>()->SetPinned({1.0f, 1.0f}, {-24.0f, -24.0f},
                                                               {72.0f, 72.0f});
    close.GetObject().AddComponent<Button>()->onClick.Add(*this, [this] { Close(); });
    UiBuilder::AddLocalizedText(close.GetObject(), "Label", "POPUP_CLOSE_MARK", UiTheme::kModalTitle, {},
                                {72.0f, 72.0f});
}

// Rewritten only when the whole seconds change: a term is looked up once a second, not each frame.
void MediationAdAgentOverlay::ShowCountdown()
{
    LocalizedText* countdown = m_countdown.Get();
    const int seconds = static_cast<int>(std::ceil(m_secondsLeft));
    if (countdown == nullptr || seconds == m_shownSeconds)
        return;
    m_shownSeconds = seconds;
    if (seconds > 0)
    {
        countdown->SetParameter("SECONDS", std::to_string(seconds));
        countdown->SetTerm("AD_COUNTDOWN");
    }
    else
        countdown->SetTerm("AD_CAN_CLOSE");
}

void MediationAdAgentOverlay::OpenBanner()
{
    Canvas& canvas = UiFactory::CreateCanvas(GetEngine(), kBannerName, UiTheme::kScreenSize);
    canvas.sortingOrder = kOverlaySortingOrder - 1;
    m_banner = Ref<Object>(&canvas.GetObject());
    const float height = m_service.bannerSize() == BannerSize::Large ? 90.0f : 50.0f;
    const bool top = m_service.bannerPosition() == BannerPosition::Top;
    RectTransform& strip =
        UiFactory::CreateNode(canvas.GetObject(), "Strip", {UiTheme::kScreenSize.x, height});
    strip.anchorMin = {0.0f, top ? 1.0f : 0.0f};
    strip.anchorMax = {1.0f, top ? 1.0f : 0.0f};
    strip.pivot = {0.5f, top ? 1.0f : 0.0f};
    strip.anchoredPosition = {0.0f, 0.0f};
    strip.sizeDelta = {0.0f, height};
    strip.GetObject().AddComponent<UiImage>()->color = Color::FromRgb(0xF0C040);
    UiBuilder::AddLocalizedText(strip.GetObject(), "Label", "AD_BANNER", kBannerLabel, {}, {400.0f, height});
}

void MediationAdAgentOverlay::Close()
{
    if (m_secondsLeft > 0.0f && m_service.shown() == LocalMediation::ShownKind::RewardedVideo)
        m_service.SkipShownAd();
    else
        m_service.CloseShownAd();
    Remove(m_overlay);
}

void MediationAdAgentOverlay::Remove(Ref<Object>& node)
{
    GetEngine().Destroy(node.Get());
    node = nullptr;
}

void MediationAdAgentOverlay::OnDeactivated()
{
    // An ad must never stay open behind a vanished overlay: the game waits for its close.
    if (m_service.shown() != LocalMediation::ShownKind::None)
        m_service.SkipShownAd();
    Remove(m_overlay);
    Remove(m_banner);
    Component::OnDeactivated();
}

} // namespace ostrel
