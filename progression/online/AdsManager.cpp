#include "progression/online/AdsManager.h"

#include "progression/online/MediationAdAgent.h"

#include <algorithm>
#include <utility>

namespace ostrel
{

void AdsManager::Reset()
{
    s_isInitialized = false;
    haveVisibleBanner = false;
    onBannerEvent.Clear();
}

bool AdsManager::Initialize()
{
    s_isInitialized = MediationAdAgent::Instance()->Init(true, true, false, true);
    return s_isInitialized;
}

bool AdsManager::isInterstitialReady()
{
    return MediationAdAgent::Instance()->isInterstitialReady();
}

bool AdsManager::isRewardedVideoAvailable()
{
    return MediationAdAgent::Instance()->isRewardedVideoAvailable();
}

float AdsManager::timeSinceLastAd()
{
    return MediationAdAgent::Instance()->timeSinceLastAd();
}

void AdsManager::ShowInterstitial(InterstitialCallback callback)
{
    ShowInterstitial(Placement::DefaultInterstitial, std::move(callback));
}

void AdsManager::ShowInterstitial(const std::string& placement, InterstitialCallback callback)
{
    MediationAdAgent::Instance()->ShowInterstitial(placement, std::move(callback));
}

void AdsManager::ShowRewardedVideo(const std::string& placement, RewardedVideoCallback callback)
{
    MediationAdAgent::Instance()->ShowRewardedVideo(placement, std::move(callback));
}

void AdsManager::ShowRewardedVideo(RewardedVideoCallback callback)
{
    ShowRewardedVideo(Placement::DefaultRewardedVideo, std::move(callback));
}

bool AdsManager::isInterstitialPlacementCapped(const std::string& placement)
{
    return MediationAdAgent::Instance()->isInterstitialPlacementCapped(placement);
}

bool AdsManager::isRewardedVideoPlacementCapped(const std::string& placement)
{
    return MediationAdAgent::Instance()->isRewardedVideoPlacementCapped(placement);
}

void AdsManager::ShowBannerBottom(bool smartBanner)
{
    ShowBanner(Placement::DefaultBanner, smartBanner, false);
}

void AdsManager::ShowBannerBottom(const std::string& placement, bool smartBanner)
{
    ShowBanner(placement, smartBanner, false);
}

void AdsManager::ShowBannerTop(bool smartBanner)
{
    ShowBanner(Placement::DefaultBanner, smartBanner, true);
}

void AdsManager::ShowBannerTop(const std::string& placement, bool smartBanner)
{
    ShowBanner(placement, smartBanner, true);
}

void AdsManager::ShowBanner(const std::string& placement, bool smartBanner, bool top)
{
    const BannerSize size = smartBanner        ? BannerSize::Smart
                            : isTabletFormat() ? BannerSize::Large
                                               : BannerSize::Standard;
    MediationAdAgent::Instance()->ShowBanner(placement, size,
                                             top ? BannerPosition::Top : BannerPosition::Bottom,
                                             [](BannerEvent event)
                                             {
                                                 if (event == BannerEvent::Loaded)
                                                     haveVisibleBanner = true;
                                                 onBannerEvent.Invoke(event);
                                             });
}

void AdsManager::HideBanner()
{
    MediationAdAgent::Instance()->DestroyBanner();
    haveVisibleBanner = false;
}

void AdsManager::SetScreenSize(float width, float height)
{
    s_screenWidth = width;
    s_screenHeight = height;
}

bool AdsManager::isTabletFormat()
{
    return IsTabletFormat(s_screenWidth, s_screenHeight);
}

bool AdsManager::IsTabletFormat(float width, float height)
{
    const float shorter = std::min(width, height);
    const float longer = std::max(width, height);
    // A window not sized yet (or minimised) has no format; it counts as a phone.
    if (!(shorter > 0.0f))
        return false;
    return longer / shorter < 1.4f;
}

} // namespace ostrel
