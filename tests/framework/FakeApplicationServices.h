// A scripted stand-in for everything the application root asks of the game: settings, saved
// data, backend, store, ads, title data and account, with counters of the calls made.
#pragma once

#include "engine/io/MemoryPreferences.h"
#include "framework/ApplicationManager.h"

#include <string>
#include <vector>

namespace ostrel::testing
{

class FakeApplicationServices : public AApplicationServices
{
public:
    std::string version = "1.0";
    int frameRate = 60;
    bool purchasing = false;
    bool ads = true;
    float storeTimeout = 5.0f;
    float fadeDuration = 0.5f;
    int contentInitializations = 0;
    Event<> loadComplete;
    int saves = 0;
    MemoryPreferences prefs;
    bool vibration = true;
    bool isVip = false;
    std::string id = "saved-id";
    std::uint32_t sessions = 0;
    std::uint32_t firstLaunch = 0;
    std::uint32_t lastLaunch = 0;
    std::uint32_t lastQuit = 0;
    std::uint32_t consecutiveDays = 0;

    std::vector<std::string> logins;
    Event<bool, const std::string&> loadingFinished;
    int sessionChecks = 0;
    bool isBackendInitialised = false;
    std::vector<BoolCallback> checkIns;
    std::vector<int> questCounters;
    std::vector<BoolCallback> questCallbacks;

    int gameServicesStarts = 0;
    BoolCallback purchasingInitDone;

    int adsInitializations = 0;
    bool adsReady = false;
    float secondsSinceLastAd = 1000.0f;
    bool interstitialReady = true;
    bool rewardedAvailable = false;
    std::vector<AdCallback> interstitialShows;
    std::vector<std::pair<std::string, AdCallback>> rewardedShows;

    bool interstitialsEnabled = true;
    int interstitialDelay = 60;
    std::string surveyLink = "https://example.invalid/survey";
    int levelIndex = 10;
    bool ownsNoAds = false;
    bool debugFight = false;

    std::string applicationVersion() const override { return version; }
    int targetFrameRate() const override { return frameRate; }
    bool enablePurchasing() const override { return purchasing; }
    bool enableAds() const override { return ads; }
    float purchasingInitializationTimeout() const override { return storeTimeout; }
    float fadeTransitionDuration() const override { return fadeDuration; }
    void InitializeContent() override { ++contentInitializations; }

    Event<>& onLoadComplete() override { return loadComplete; }
    void LoadDatas() override { loadComplete.Invoke(); }
    bool SaveDatas() override
    {
        ++saves;
        return true;
    }
    void LoadSettings() override {}
    APreferences& preferences() override { return prefs; }
    bool isVibrationActive() const override { return vibration; }
    bool vip() const override { return isVip; }
    std::string playerID() const override { return id; }
    void SetPlayerID(std::string playerID) override { id = std::move(playerID); }
    std::uint32_t sessionCount() const override { return sessions; }
    void SetSessionCount(std::uint32_t count) override { sessions = count; }
    std::uint32_t firstApplicationLaunchTime() const override { return firstLaunch; }
    void SetFirstApplicationLaunchTime(std::uint32_t t) override { firstLaunch = t; }
    std::uint32_t lastApplicationLaunchTime() const override { return lastLaunch; }
    void SetLastApplicationLaunchTime(std::uint32_t t) override { lastLaunch = t; }
    std::uint32_t lastApplicationQuitTime() const override { return lastQuit; }
    void SetLastApplicationQuitTime(std::uint32_t t) override { lastQuit = t; }
    std::uint32_t consecutiveDaysLaunches() const override { return consecutiveDays; }
    void SetConsecutiveDaysLaunches(std::uint32_t count) override { consecutiveDays = count; }

    void BackendInitialise(const std::string& playerID) override { logins.push_back(playerID); }
    Event<bool, const std::string&>& onLoadingFinished() override { return loadingFinished; }
    void CheckSessionExpiration() override { ++sessionChecks; }
    bool backendInitialised() const override { return isBackendInitialised; }
    void CheckIn(BoolCallback callback) override { checkIns.push_back(std::move(callback)); }
    void IncreaseQuestCounter(int questIndex, BoolCallback callback) override
    {
        questCounters.push_back(questIndex);
        questCallbacks.push_back(std::move(callback));
    }

    void StartGameServices(const std::string&) override { ++gameServicesStarts; }
    void InitializePurchasing(BoolCallback onInitDone, std::function<void(const std::string&)>) override
    {
        purchasingInitDone = std::move(onInitDone);
    }

    bool InitializeAds() override
    {
        ++adsInitializations;
        adsReady = true;
        return true;
    }
    bool adsInitialized() const override { return adsReady; }
    float timeSinceLastAd() const override { return secondsSinceLastAd; }
    bool isInterstitialReady() const override { return interstitialReady; }
    bool isRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowInterstitial(AdCallback callback) override { interstitialShows.push_back(std::move(callback)); }
    void ShowRewardedVideo(const std::string& placement, AdCallback callback) override
    {
        rewardedShows.emplace_back(placement, std::move(callback));
    }

    bool enableInterstitial() const override { return interstitialsEnabled; }
    int delayBetweenInterstitials() const override { return interstitialDelay; }
    std::string betaSurveyLink() const override { return surveyLink; }

    int globalLevelIndex() const override { return levelIndex; }
    bool HasItem(const std::string& catalog, const std::string& itemClass,
                 const std::string& name) const override
    {
        return ownsNoAds && catalog == "InAppPurchases" && itemClass.empty() &&
               name == ApplicationManager::kNoAdsItem;
    }

    bool combatDebug() const override { return debugFight; }
};

} // namespace ostrel::testing
