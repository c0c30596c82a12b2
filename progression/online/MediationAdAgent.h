// The run-long component between the ads facade and the mediation service: it starts the
// service, keeps the interstitial cool-down clock (real time), and turns the service's
// notifications into the facade's events and the attribution service's ad views and clicks. It
// pumps the service once a frame.
#pragma once

#include "engine/io/APreferences.h"
#include "framework/Singleton.h"
#include "progression/online/AdsManager.h"
#include "services/ads/AMediationService.h"

#include <string>

namespace ostrel
{

// Authored settings of the mediation service.
struct MediationAdSettings
{
    std::string m_androidAppKey;
    std::string m_iOSAppKey;
    bool m_debugMode = false;
};

class MediationAdAgent final : public SingletonPersistent<MediationAdAgent>, public AMediationListener
{
public:
    struct Connection
    {
        // Not owned; must outlive the agent. Required before the agent is created.
        AMediationService* service = nullptr;
        // Holds the consent answer "GDPRAnswered"; none reads as no consent.
        APreferences* preferences = nullptr;
        MediationAdSettings settings;
    };

    // Seconds between the close of a rewarded video and its `Closed` report, in real time.
    static constexpr float kRewardedClosedDelay = 0.5f;

    // The services the next agent created uses (tests connect once per case).
    static void Connect(Connection connection);

    // Starts the service with the requested units. False, with an error line, when none is asked.
    // The cool-down clock starts at `delayBetweenInterstitials` - `timeBeforeFirstInterstitial`
    // of the scene's catalog.
    bool Init(bool interstitial, bool rewarded, bool offerwall, bool banner);
    bool isInitialized() const { return m_isInitilized; }
    float timeSinceLastAd() const { return m_timeSinceLastAd; }
    bool isInterstitialReady() const;
    bool isRewardedVideoAvailable() const;
    bool isInterstitialPlacementCapped(const std::string& placement) const;
    bool isRewardedVideoPlacementCapped(const std::string& placement) const;

    void ShowInterstitial(const std::string& placement, AdsManager::InterstitialCallback callback);
    void ShowRewardedVideo(const std::string& placement, AdsManager::RewardedVideoCallback callback);
    void ShowBanner(const std::string& placement, BannerSize size, BannerPosition position,
                    AdsManager::BannerCallback callback);
    void DestroyBanner();

    MediationAdSettings settings;
    std::string appKey;
    AdsManager::InterstitialCallback interstitialEventAction;
    AdsManager::RewardedVideoCallback rewardedEventAction;
    AdsManager::BannerCallback bannerEventAction;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;

private:
    void OnInterstitialClosed() override;
    void OnInterstitialShowFailed(const std::string& reason) override;
    void OnInterstitialLoadFailed(const std::string& reason) override;
    void OnInterstitialShowSucceeded() override;
    void OnInterstitialClicked() override;
    void OnRewardedVideoRewarded(const std::string& placement) override;
    void OnRewardedVideoClosed() override;
    void OnRewardedVideoShowFailed(const std::string& reason) override;
    void OnRewardedVideoClicked(const std::string& placement) override;
    void OnRewardedVideoAvailabilityChanged(bool available) override;
    void OnBannerLoaded() override;
    void OnBannerLoadFailed(const std::string& reason) override;
    void OnBannerClicked() override;
    void OnBannerDismissed() override;

    void ReportBanner(BannerEvent event);
    Routine ReportClosedLater(AdsManager::RewardedVideoCallback callback);

    static Connection s_connection;

    AMediationService* m_service = nullptr;
    APreferences* m_preferences = nullptr;
    float m_timeSinceLastAd = -1.0f;
    bool m_isInitilized = false;
};

} // namespace ostrel
