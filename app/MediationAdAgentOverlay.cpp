#include "app/MediationAdAgentOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ostrel
{

namespace
{

// Above the game's canvases and the store dialog.
constexpr int kOverlaySortingOrder = 31000;

Text& AddLabel(Object& parent, const std::string& text, Vec2 position, Vec2 size, int fontSize)
{
    RectTransform& node = UiFactory::CreateNode(parent, "Label", size);
    node.anchoredPosition = position;
    Text& label = *node.GetObject().AddComponent<Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

std::string CountdownText(float seconds)
{
    return seconds > 0.0f ? std::to_string(static_cast<int>(std::ceil(seconds)))
                          : std::string("You may close the ad");
}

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
        if (Text* countdown = m_countdown.Get())
            countdown->SetText(CountdownText(m_secondsLeft));
    }

    if (m_service.bannerVisible() && !m_banner)
        OpenBanner();
    else if (!m_service.bannerVisible() && m_banner)
        Remove(m_banner);
}

void MediationAdAgentOverlay::OpenOverlay()
{
    Canvas& canvas = UiFactory::CreateCanvas(GetEngine(), kOverlayName);
    canvas.sortingOrder = kOverlaySortingOrder;
    m_overlay = Ref<Object>(&canvas.GetObject());
    m_secondsLeft = kAdSeconds;

    RectTransform& back = UiFactory::CreateNode(canvas.GetObject(), "Back");
    back.SetStretchToParent();
    back.GetObject().AddComponent<UiImage>()->color = Color::FromRgb(0x101018);
    const bool rewarded = m_service.shown() == LocalMediation::ShownKind::RewardedVideo;
    AddLabel(canvas.GetObject(), rewarded ? "Rewarded video" : "Interstitial", {0.0f, 120.0f},
             {480.0f, 60.0f}, 32);
    AddLabel(canvas.GetObject(), m_service.shownPlacement(), {0.0f, 60.0f}, {480.0f, 40.0f}, 18);
    m_countdown = Ref<Text>(
        &AddLabel(canvas.GetObject(), CountdownText(m_secondsLeft), {0.0f, -20.0f}, {480.0f, 60.0f}, 40));

    RectTransform& close = UiFactory::CreateNode(canvas.GetObject(), kCloseButton, {72.0f, 72.0f});
    close.SetPinned({1.0f, 1.0f}, {-24.0f, -24.0f}, {72.0f, 72.0f});
    close.GetObject().AddComponent<UiImage>()->color = Color::FromRgb(0x505058);
    close.GetObject().AddComponent<Button>()->onClick.Add(*this, [this] { Close(); });
    AddLabel(close.GetObject(), "X", {0.0f, 0.0f}, {72.0f, 72.0f}, 32);
}

void MediationAdAgentOverlay::OpenBanner()
{
    Canvas& canvas = UiFactory::CreateCanvas(GetEngine(), kBannerName);
    canvas.sortingOrder = kOverlaySortingOrder - 1;
    m_banner = Ref<Object>(&canvas.GetObject());
    const float height = m_service.bannerSize() == BannerSize::Large ? 90.0f : 50.0f;
    const bool top = m_service.bannerPosition() == BannerPosition::Top;
    RectTransform& strip = UiFactory::CreateNode(canvas.GetObject(), "Strip", {540.0f, height});
    strip.anchorMin = {0.0f, top ? 1.0f : 0.0f};
    strip.anchorMax = {1.0f, top ? 1.0f : 0.0f};
    strip.pivot = {0.5f, top ? 1.0f : 0.0f};
    strip.anchoredPosition = {0.0f, 0.0f};
    strip.sizeDelta = {0.0f, height};
    strip.GetObject().AddComponent<UiImage>()->color = Color::FromRgb(0xF0C040);
    AddLabel(strip.GetObject(), "Advertisement", {0.0f, 0.0f}, {400.0f, height}, 18).color = Color::Black();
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
