// The ads-mediation stand-in: scripted fill (whether interstitials load and rewarded videos are
// available), scripted outcomes of each ad shown, placement capping and banners. An ad shown
// headless stays "on screen" for a few frames and then closes with its scripted outcome; with no
// frame count it stays until `CloseShownAd` (the overlay's close button). Every answer comes on a
// later frame.
#pragma once

#include "services/ads/AMediationService.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrel
{

class LocalMediation final : public AMediationService
{
public:
    enum class RewardedOutcome
    {
        // Rewarded, then closed.
        Watched,
        // Closed, then rewarded on the next frame (the order some networks report in).
        WatchedRewardAfterClose,
        // Closed without reward.
        Skipped,
        ShowFailed,
    };
    enum class InterstitialOutcome
    {
        Closed,
        ClickedAndClosed,
        ShowFailed,
    };
    enum class ShownKind
    {
        None,
        Interstitial,
        RewardedVideo,
    };

    static constexpr const char* kNoFill = "NoFill";
    static constexpr const char* kNotReady = "NoAdsToShow";

    // Script.
    void SetInterstitialFill(bool fills) { m_interstitialFills = fills; }
    // A change is reported (OnRewardedVideoAvailabilityChanged) on the next frame.
    void SetRewardedVideoAvailable(bool available);
    // Outcomes of the next ads shown, in order; when none is left: Watched, Closed.
    void PushRewardedOutcome(RewardedOutcome outcome) { m_rewardedScript.push_back(outcome); }
    void PushInterstitialOutcome(InterstitialOutcome outcome) { m_interstitialScript.push_back(outcome); }
    // Frames a shown ad stays before it closes by itself; 0: until CloseShownAd.
    void SetShowFrames(std::uint32_t frames) { m_showFrames = frames; }
    void SetPlacementCapped(const std::string& placement, bool capped);
    void SetBannerFill(bool fills) { m_bannerFills = fills; }
    // Closes the ad on screen with its scripted outcome; nothing when none is shown.
    void CloseShownAd();
    // Closes the ad on screen before its end: a rewarded video closes without reward (whatever
    // the script), an interstitial closes.
    void SkipShownAd();
    // The placement of the ad on screen, empty when none is.
    const std::string& shownPlacement() const { return m_shownPlacement; }

    // What the game asked for.
    bool initialised() const { return m_initialised; }
    const std::string& appKey() const { return m_appKey; }
    bool hasUnit(AdUnit unit) const;
    std::optional<bool> consent() const { return m_consent; }
    bool paused() const { return m_paused; }
    ShownKind shown() const { return m_shown; }
    // Placements of every show request, in order.
    const std::vector<std::string>& shownPlacements() const { return m_shownPlacements; }
    int interstitialLoadCount() const { return m_interstitialLoadCount; }
    bool bannerVisible() const { return m_bannerVisible; }
    BannerSize bannerSize() const { return m_bannerSize; }
    BannerPosition bannerPosition() const { return m_bannerPosition; }

    void Init(const std::string& appKey, const std::vector<AdUnit>& units,
              AMediationListener& listener) override;
    void SetConsent(bool consent) override { m_consent = consent; }
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return m_initialised && m_interstitialLoaded; }
    bool IsRewardedVideoAvailable() const override { return m_initialised && m_rewardedAvailable; }
    bool IsInterstitialPlacementCapped(const std::string& placement) const override;
    bool IsRewardedVideoPlacementCapped(const std::string& placement) const override;
    void ShowInterstitial(const std::string& placement) override;
    void ShowRewardedVideo(const std::string& placement) override;
    void LoadBanner(BannerSize size, BannerPosition position, const std::string& placement) override;
    void DestroyBanner() override { m_bannerVisible = false; }
    void OnApplicationPause(bool paused) override { m_paused = paused; }
    void Update() override;

private:
    struct Notification
    {
        std::uint64_t dueFrame = 0;
        std::function<void(AMediationListener&)> deliver;
    };

    // Delivered `frames` (at least 1) frames from now, when the unit was started.
    void Post(AdUnit unit, std::function<void(AMediationListener&)> deliver, std::uint32_t frames = 1);
    void Finish(std::optional<RewardedOutcome> forced = std::nullopt);

    AMediationListener* m_listener = nullptr;
    std::string m_appKey;
    std::set<AdUnit> m_units;
    bool m_initialised = false;
    std::optional<bool> m_consent;
    bool m_paused = false;

    bool m_interstitialFills = true;
    bool m_interstitialLoaded = false;
    int m_interstitialLoadCount = 0;
    bool m_rewardedAvailable = true;
    bool m_bannerFills = true;
    bool m_bannerVisible = false;
    BannerSize m_bannerSize = BannerSize::Standard;
    BannerPosition m_bannerPosition = BannerPosition::Bottom;
    std::set<std::string> m_capped;
    std::deque<RewardedOutcome> m_rewardedScript;
    std::deque<InterstitialOutcome> m_interstitialScript;
    std::uint32_t m_showFrames = 2;

    ShownKind m_shown = ShownKind::None;
    std::string m_shownPlacement;
    std::uint64_t m_closeFrame = 0;
    std::vector<std::string> m_shownPlacements;

    std::uint64_t m_frame = 0;
    std::deque<Notification> m_notifications;
};

} // namespace ostrel
