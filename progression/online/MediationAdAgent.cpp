#include "progression/online/MediationAdAgent.h"

#include "engine/core/Time.h"
#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "progression/CatalogManager.h"
#include "progression/online/AnalyticsManager.h"

#include <optional>
#include <utility>
#include <vector>

namespace ostrel
{

MediationAdAgent::Connection MediationAdAgent::s_connection;

void MediationAdAgent::Connect(Connection connection)
{
    s_connection = std::move(connection);
}

void MediationAdAgent::OnCreated()
{
    SingletonPersistent<MediationAdAgent>::OnCreated();
    if (IsDestroyed())
        return;
    OSTREL_REQUIRE(s_connection.service != nullptr, "the ads agent needs a mediation service");
    m_service = s_connection.service;
    m_preferences = s_connection.preferences;
    settings = s_connection.settings;
}

bool MediationAdAgent::Init(bool interstitial, bool rewarded, bool offerwall, bool banner)
{
    appKey = settings.m_androidAppKey;
    std::vector<AdUnit> units;
    if (interstitial)
        units.push_back(AdUnit::Interstitial);
    if (rewarded)
        units.push_back(AdUnit::RewardedVideo);
    if (offerwall)
        units.push_back(AdUnit::Offerwall);
    if (banner)
        units.push_back(AdUnit::Banner);
    if (units.empty())
    {
        Log::Error("MediationAdAgent - Init: at least one ad unit must be used");
        return false;
    }
    m_service->Init(appKey, units, *this);
    m_service->SetConsent(m_preferences != nullptr && m_preferences->GetInt("GDPRAnswered", 0) == 1);
    m_service->LoadInterstitial();
    m_isInitilized = true;
    const CatalogManager* catalog = CatalogManager::Instance();
    if (catalog == nullptr)
        Log::Warning("MediationAdAgent - Init: no catalog; the interstitial cool-down starts at 0");
    // Starting below the delay makes the first interstitial wait `timeBeforeFirstInterstitial`.
    m_timeSinceLastAd = catalog == nullptr ? 0.0f
                                           : static_cast<float>(catalog->delayBetweenInterstitials) -
                                                 static_cast<float>(catalog->timeBeforeFirstInterstitial);
    return true;
}

bool MediationAdAgent::isInterstitialReady() const
{
    return m_service->IsInterstitialReady();
}

bool MediationAdAgent::isRewardedVideoAvailable() const
{
    return m_service->IsRewardedVideoAvailable();
}

bool MediationAdAgent::isInterstitialPlacementCapped(const std::string& placement) const
{
    return m_service->IsInterstitialPlacementCapped(placement);
}

bool MediationAdAgent::isRewardedVideoPlacementCapped(const std::string& placement) const
{
    return m_service->IsRewardedVideoPlacementCapped(placement);
}

void MediationAdAgent::ShowInterstitial(const std::string& placement,
                                        AdsManager::InterstitialCallback callback)
{
    interstitialEventAction = std::move(callback);
    m_service->ShowInterstitial(placement);
}

void MediationAdAgent::ShowRewardedVideo(const std::string& placement,
                                         AdsManager::RewardedVideoCallback callback)
{
    rewardedEventAction = std::move(callback);
    if (!m_service->IsRewardedVideoAvailable() && rewardedEventAction)
        rewardedEventAction(RewardedVideoEvent::Failed);
    m_service->ShowRewardedVideo(placement);
}

void MediationAdAgent::ShowBanner(const std::string& placement, BannerSize size, BannerPosition position,
                                  AdsManager::BannerCallback callback)
{
    bannerEventAction = std::move(callback);
    m_service->LoadBanner(size, position, placement);
}

void MediationAdAgent::DestroyBanner()
{
    m_service->DestroyBanner();
}

void MediationAdAgent::OnFrame()
{
    m_service->Update();
    if (m_isInitilized)
        m_timeSinceLastAd += Time::Get().unscaledDeltaTime;
}

void MediationAdAgent::OnAppPause(bool paused)
{
    m_service->OnApplicationPause(paused);
}

void MediationAdAgent::OnInterstitialClosed()
{
    if (interstitialEventAction)
        interstitialEventAction(InterstitialEvent::Closed);
    m_service->LoadInterstitial();
    AnalyticsManager::TrackAdView("interstitial");
    m_timeSinceLastAd = 0.0f;
}

void MediationAdAgent::OnInterstitialShowFailed(const std::string& reason)
{
    Log::Warning("MediationAdAgent - interstitial show failed: " + reason);
    if (interstitialEventAction)
        interstitialEventAction(InterstitialEvent::Failed);
    m_service->LoadInterstitial();
}

void MediationAdAgent::OnInterstitialLoadFailed(const std::string& reason)
{
    (void)reason;
    m_service->LoadInterstitial();
}

void MediationAdAgent::OnInterstitialShowSucceeded()
{
    m_service->LoadInterstitial();
}

void MediationAdAgent::OnInterstitialClicked()
{
    AnalyticsManager::TrackAdClick("interstitial", std::nullopt);
}

void MediationAdAgent::OnRewardedVideoRewarded(const std::string& placement)
{
    (void)placement;
    // A negative clock (still before the first interstitial's wait) is kept.
    if (m_timeSinceLastAd > 0.0f)
        m_timeSinceLastAd = 0.0f;
    if (rewardedEventAction)
        rewardedEventAction(RewardedVideoEvent::Rewarded);
}

void MediationAdAgent::OnRewardedVideoClosed()
{
    // Reported later so that a reward the service sends just after the close reaches the caller
    // first; real time, since the game holds its time scale at 0 during the video.
    if (rewardedEventAction)
        StartRoutine(ReportClosedLater(rewardedEventAction));
    AnalyticsManager::TrackAdView("rewarded");
}

Routine MediationAdAgent::ReportClosedLater(AdsManager::RewardedVideoCallback callback)
{
    co_await WaitRealSeconds(kRewardedClosedDelay);
    callback(RewardedVideoEvent::Closed);
}

void MediationAdAgent::OnRewardedVideoShowFailed(const std::string& reason)
{
    Log::Warning("MediationAdAgent - rewarded video show failed: " + reason);
    if (rewardedEventAction)
        rewardedEventAction(RewardedVideoEvent::Failed);
}

void MediationAdAgent::OnRewardedVideoClicked(const std::string& placement)
{
    AnalyticsManager::TrackAdClick("rewarded", placement);
}

void MediationAdAgent::OnRewardedVideoAvailabilityChanged(bool available)
{
    (void)available;
    m_service->LoadInterstitial();
}

void MediationAdAgent::OnBannerLoaded()
{
    ReportBanner(BannerEvent::Loaded);
}

void MediationAdAgent::OnBannerLoadFailed(const std::string& reason)
{
    (void)reason;
    ReportBanner(BannerEvent::LoadFailed);
}

void MediationAdAgent::OnBannerClicked()
{
    ReportBanner(BannerEvent::Clicked);
}

void MediationAdAgent::OnBannerDismissed()
{
    ReportBanner(BannerEvent::Dismissed);
}

void MediationAdAgent::ReportBanner(BannerEvent event)
{
    if (bannerEventAction)
        bannerEventAction(event);
}

} // namespace ostrel
