// The ads-mediation service as the game's ads agent sees it: a start with the ad units, the
// consent flag, interstitials, rewarded videos and banners by placement, and the service's
// notifications, which arrive on the main loop inside `Update`, never inside the call that
// caused them.
#pragma once

#include <string>
#include <vector>

namespace ostrel
{

enum class AdUnit
{
    Interstitial,
    RewardedVideo,
    Offerwall,
    Banner,
};

enum class BannerSize
{
    Standard,
    Large,
    Smart,
};

enum class BannerPosition
{
    Top,
    Bottom,
};

// Receives the notifications of the ad units it was started with. Unhandled ones are ignored.
class AMediationListener
{
public:
    virtual ~AMediationListener() = default;

    virtual void OnInterstitialClosed() {}
    virtual void OnInterstitialShowFailed(const std::string& reason) { (void)reason; }
    virtual void OnInterstitialLoadFailed(const std::string& reason) { (void)reason; }
    virtual void OnInterstitialShowSucceeded() {}
    virtual void OnInterstitialClicked() {}
    virtual void OnRewardedVideoRewarded(const std::string& placement) { (void)placement; }
    virtual void OnRewardedVideoClosed() {}
    virtual void OnRewardedVideoShowFailed(const std::string& reason) { (void)reason; }
    virtual void OnRewardedVideoClicked(const std::string& placement) { (void)placement; }
    virtual void OnRewardedVideoAvailabilityChanged(bool available) { (void)available; }
    virtual void OnBannerLoaded() {}
    virtual void OnBannerLoadFailed(const std::string& reason) { (void)reason; }
    virtual void OnBannerClicked() {}
    virtual void OnBannerDismissed() {}
};

class AMediationService
{
public:
    virtual ~AMediationService() = default;

    // `listener` is not owned and must outlive the service.
    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units,
                      AMediationListener& listener) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsInterstitialPlacementCapped(const std::string& placement) const = 0;
    virtual bool IsRewardedVideoPlacementCapped(const std::string& placement) const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void LoadBanner(BannerSize size, BannerPosition position, const std::string& placement) = 0;
    virtual void DestroyBanner() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    // Delivers the notifications due; called once a frame.
    virtual void Update() = 0;
};

} // namespace ostrel
