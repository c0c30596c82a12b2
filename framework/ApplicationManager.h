// The application root: one per run, kept across scene loads. It chooses the culture, loads the
// saved data, runs the start-up routine (store, login, consent, ads), keeps the launch and quit
// bookkeeping, saves on pause and quit, and answers whether an ad may be shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/locale/Culture.h"
#include "engine/platform/ApplicationInfo.h"
#include "framework/GDPRPopup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel
{

class APreferences;
class ASceneManager;

// What the root asks of the layers above the framework. The game wires the configuration, saved
// data, backend client, store, ads, title data and account mirror behind it; tests use fakes.
// Every call runs on the main loop; answers come back through the callbacks, on that loop too.
class AApplicationServices
{
public:
    // Ad outcomes as the framework sees them.
    enum class AdEvent
    {
        Closed,
        Rewarded,
        Failed,
    };
    using AdCallback = std::function<void(AdEvent)>;
    using BoolCallback = std::function<void(bool)>;

    virtual ~AApplicationServices() = default;

    // Configuration ("application" record) and asset registry.
    virtual std::string applicationVersion() const = 0;
    virtual int targetFrameRate() const = 0;
    virtual bool enablePurchasing() const = 0;
    virtual bool enableAds() const = 0;
    // Seconds of real time the start-up waits for the store before it goes on without it.
    virtual float purchasingInitializationTimeout() const = 0;
    // Seconds of real time a screen fade takes (the "game" record).
    virtual float fadeTransitionDuration() const = 0;
    // The asset registry's, then the configuration's initialisation.
    virtual void InitializeContent() = 0;

    // Saved data. LoadDatas is synchronous and raises onLoadComplete at its end.
    virtual Event<>& onLoadComplete() = 0;
    virtual void LoadDatas() = 0;
    // False when the save file or the preferences could not be written (already logged).
    virtual bool SaveDatas() = 0;
    virtual void LoadSettings() = 0;
    // The preferences store of the saved data; it outlives the root.
    virtual APreferences& preferences() = 0;
    virtual bool isVibrationActive() const = 0;
    virtual bool vip() const = 0;
    virtual std::string playerID() const = 0;
    virtual void SetPlayerID(std::string playerID) = 0;
    virtual std::uint32_t sessionCount() const = 0;
    virtual void SetSessionCount(std::uint32_t count) = 0;
    // UTC seconds, 0 for never.
    virtual std::uint32_t firstApplicationLaunchTime() const = 0;
    virtual void SetFirstApplicationLaunchTime(std::uint32_t utcSeconds) = 0;
    virtual std::uint32_t lastApplicationLaunchTime() const = 0;
    virtual void SetLastApplicationLaunchTime(std::uint32_t utcSeconds) = 0;
    virtual std::uint32_t lastApplicationQuitTime() const = 0;
    virtual void SetLastApplicationQuitTime(std::uint32_t utcSeconds) = 0;
    virtual std::uint32_t consecutiveDaysLaunches() const = 0;
    virtual void SetConsecutiveDaysLaunches(std::uint32_t count) = 0;

    // Backend client.
    virtual void BackendInitialise(const std::string& playerID) = 0;
    virtual Event<bool, const std::string&>& onLoadingFinished() = 0;
    virtual void CheckSessionExpiration() = 0;
    virtual bool backendInitialised() const = 0;
    virtual void CheckIn(BoolCallback callback) = 0;
    // Quest type index (WatchVideo = 2).
    virtual void IncreaseQuestCounter(int questIndex, BoolCallback callback) = 0;

    // Store: the game-services core (not awaited), then the purchase facade, which reports its
    // start once through `onInitDone`, possibly after the start-up stopped waiting for it.
    virtual void StartGameServices(const std::string& environmentName) = 0;
    virtual void InitializePurchasing(BoolCallback onInitDone,
                                      std::function<void(const std::string&)> onProductBought) = 0;

    // Ads facade. Each showing reports at least one event.
    virtual bool InitializeAds() = 0;
    virtual bool adsInitialized() const = 0;
    // Seconds since the last ad closed.
    virtual float timeSinceLastAd() const = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void ShowInterstitial(AdCallback callback) = 0;
    virtual void ShowRewardedVideo(const std::string& placement, AdCallback callback) = 0;

    // Title data.
    virtual bool enableInterstitial() const = 0;
    // Whole seconds.
    virtual int delayBetweenInterstitials() const = 0;
    virtual std::string betaSurveyLink() const = 0;

    // Account mirror: world x 5 + level of the campaign progress, and owned items.
    virtual int globalLevelIndex() const = 0;
    virtual bool HasItem(const std::string& catalog, const std::string& itemClass,
                         const std::string& name) const = 0;

    // The debug fight mode of the combat manager: no login.
    virtual bool combatDebug() const = 0;
};

class ApplicationManager : public Component
{
public:
    static constexpr std::array<std::string_view, 30> gdpr_zones{
        "at", "be", "bg", "ch", "cy", "cz", "de", "dk", "ee", "es", "fi", "fr", "gr", "hr", "hu",
        "ie", "it", "lt", "lu", "lv", "mt", "nl", "pl", "pt", "ro", "se", "si", "sk", "uk", "gb"};
    static constexpr const char* kGDPRAnsweredKey = "GDPRAnswered";
    // The in-app purchase that turns the ads off.
    inline static const std::string kNoAdsItem = std::string(ApplicationInfo::kProductIdentifier) + ".noads";

    // Authored: the services (not owned; they outlive the run) and the consent popup of the
    // first scene, inactive until the gate shows it.
    AApplicationServices* m_services = nullptr;
    Ref<GDPRPopup> m_GDPRPopup;

    static ApplicationManager* singleton() { return s_singleton.Get(); }
    static bool isInitialized() { return static_cast<bool>(s_singleton); }
    // A precondition for every static below that reads the services: the root exists.
    static AApplicationServices& services();
    static std::string applicationVersion() { return services().applicationVersion(); }
    static bool isAdsEnabled() { return services().enableAds(); }
    static bool isPurchasingEnabled() { return services().enablePurchasing(); }
    static bool networkReachable();
    // Now in whole UTC seconds, from the engine's UTC clock.
    static std::uint32_t utcTime();

    static const Culture& currentCulture();
    static ASceneManager* currentSceneManager() { return s_currentSceneManager.Get(); }
    static void SetCurrentSceneManager(ASceneManager* sceneManager);

    static bool canWatchInterstitial();
    static bool canWatchRewardedVideo();
    // Whether the consent popup is needed for a culture of this language code and a device of
    // this region (either case): the language or the region is listed, or the region is unknown.
    static bool ShouldAskConsent(std::string_view twoLetterLanguage, std::string_view region);

    // Asks for a save one second of real time later; a new request restarts the countdown.
    static void SaveGameDatas();
    // Saves, then loads the scene at the start of the next frame.
    static void LoadScene(int scene);
    static void LoadScene(const std::string& name);
    static void ShowFeedbackWebPage();
    static void Quit();
    static bool IsPartOfCurrentScene(const void*) { return true; }

    // Launch bookkeeping, as of the last launch or resume.
    static bool utcInitialized() { return s_utcInitialized; }
    static std::uint32_t utcLaunchTime() { return s_utcLaunchTime; }
    // Seconds.
    static std::int64_t timeSinceFirstLaunch() { return s_timeSinceFirstLaunch; }
    static std::int64_t timeSinceLastAppQuit() { return s_timeSinceLastAppQuit; }
    static bool newDay() { return s_newDay; }

    static inline Event<bool> onRewardedVideoAvailabilityChange;
    static inline Event<> onUTCTimeUpdated;
    static inline Event<bool> onInAppPurchaseAvailabilityChange;

    bool purchasingInitializationComplete() const { return m_purchasingInitializationComplete; }
    bool purchasingInitialised() const { return m_purchasingInitialised; }
    bool lastRewardedVideoAvailable() const { return m_lastRewardedVideoAvailable; }
    bool loadRoutineDone() const { return m_loadDone; }
    bool adsStarted() const { return m_adsStarted; }

    // Back to the state of a new run (tests call it between cases).
    static void ResetStatics();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    Routine Load();
    Routine CheckRewardedVideoAvailability();
    void OnLoadComplete();
    void OnPurchasingManagerInitializationComplete(bool initialised);
    void OnProductBought(const std::string& productId);
    void OnBackendInit(bool success, const std::string& playerID);
    void CheckGDPR();
    void OnGDPRAnswered(bool answer);
    void InitAds();
    void CheckAppLaunchTimes();
    void CheckAppFocusTimes();
    void SetupOffineEarningValues();
    static Culture ChooseCulture();

    static inline Ref<ApplicationManager> s_singleton;
    static inline Ref<ASceneManager> s_currentSceneManager;
    static inline std::optional<Culture> s_currentCulture;
    static inline float s_timeBeforeSave = 0.0f;
    static inline bool s_utcInitialized = false;
    static inline std::uint32_t s_utcLaunchTime = 0;
    static inline std::int64_t s_timeSinceFirstLaunch = 0;
    static inline std::int64_t s_timeSinceLastAppQuit = 0;
    static inline bool s_newDay = false;

    bool m_purchasingInitializationComplete = false;
    bool m_purchasingInitialised = false;
    bool m_lastRewardedVideoAvailable = false;
    bool m_loadStarted = false;
    bool m_loadDone = false;
    bool m_gdprChecked = false;
    bool m_adsStarted = false;
    EventToken m_loadCompleteToken = 0;
    EventToken m_backendInitToken = 0;
    EventToken m_gdprToken = 0;
};

} // namespace ostrel
