#include "framework/ApplicationManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/APreferences.h"
#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "framework/ASceneManager.h"
#include "framework/AdAvailability.h"
#include "framework/GDPRPopup.h"
#include "framework/SoundKeys.h"
#include "framework/SoundManager.h"
#include "framework/UIServices.h"

#include <algorithm>
#include <cctype>

namespace ostrel
{

namespace
{

constexpr float kSaveDelay = 1.0f;
constexpr const char* kGameServicesEnvironment = "production";

const SoundInfo& FeedbackSound(UIServices::Sound sound)
{
    switch (sound)
    {
    case UIServices::Sound::MenuFeedback:
        return SoundKeys::MenuFeedback;
    case UIServices::Sound::SelectionFeedback:
        return SoundKeys::SelectionFeedback;
    case UIServices::Sound::ClosingFeedback:
        return SoundKeys::ClosingFeedback;
    case UIServices::Sound::ValidationFeedback:
        break;
    }
    return SoundKeys::ValidationFeedback;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsListed(std::string_view code)
{
    return std::find(ApplicationManager::gdpr_zones.begin(), ApplicationManager::gdpr_zones.end(), code) !=
           ApplicationManager::gdpr_zones.end();
}

// Seconds from `from` to `to`, both UTC seconds (negative when `to` is earlier).
std::int64_t SecondsBetween(std::uint32_t from, std::uint32_t to)
{
    return static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from);
}

} // namespace

AApplicationServices& ApplicationManager::services()
{
    ApplicationManager* root = s_singleton.Get();
    OSTREL_REQUIRE(root != nullptr && root->m_services != nullptr, "the application root has no services");
    return *root->m_services;
}

bool ApplicationManager::networkReachable()
{
    return Platform::network().IsReachable();
}

std::uint32_t ApplicationManager::utcTime()
{
    return Engine::Current().utcClock().NowSeconds();
}

const Culture& ApplicationManager::currentCulture()
{
    if (!s_currentCulture)
        s_currentCulture = ChooseCulture();
    return *s_currentCulture;
}

Culture ApplicationManager::ChooseCulture()
{
    return Culture::Choose(Culture::LanguageWord(Culture::SystemLocaleId()));
}

void ApplicationManager::SetCurrentSceneManager(ASceneManager* sceneManager)
{
    s_currentSceneManager = Ref<ASceneManager>(sceneManager);
}

bool ApplicationManager::canWatchRewardedVideo()
{
    AApplicationServices& s = services();
    return s.enableAds() && networkReachable() && s.adsInitialized() && s.isRewardedVideoAvailable();
}

bool ApplicationManager::canWatchInterstitial()
{
    AApplicationServices& s = services();
    if (!s.enableAds() || s.vip() || !s.adsInitialized() || !s.enableInterstitial())
        return false;
    if (s.timeSinceLastAd() < static_cast<float>(s.delayBetweenInterstitials()))
        return false;
    if (s.globalLevelIndex() < 10)
        return false;
    if (s.HasItem("InAppPurchases", "", kNoAdsItem))
        return false;
    return s.isInterstitialReady();
}

bool ApplicationManager::ShouldAskConsent(std::string_view twoLetterLanguage, std::string_view region)
{
    // The list holds countries: a language code alone misses Czech, Danish, Greek, Swedish and
    // British players, so the device's region decides too, and an unknown region asks.
    const std::string lowerRegion = Lower(region);
    const bool regionKnown = lowerRegion.size() == 2 &&
                             std::isalpha(static_cast<unsigned char>(lowerRegion[0])) &&
                             std::isalpha(static_cast<unsigned char>(lowerRegion[1]));
    return IsListed(twoLetterLanguage) || !regionKnown || IsListed(lowerRegion);
}

void ApplicationManager::SaveGameDatas()
{
    s_timeBeforeSave = kSaveDelay;
}

void ApplicationManager::LoadScene(int scene)
{
    LoadScene(std::string(ASceneManager::SceneName(static_cast<ASceneManager::Scene>(scene))));
}

void ApplicationManager::LoadScene(const std::string& name)
{
    SaveGameDatas();
    Engine::Current().scenes().LoadSceneAsync(name);
}

void ApplicationManager::ShowFeedbackWebPage()
{
    Platform::urlOpener().Open(services().betaSurveyLink());
}

void ApplicationManager::Quit()
{
    Engine::Current().RequestQuit();
}

void ApplicationManager::ResetStatics()
{
    s_singleton = nullptr;
    s_currentSceneManager = nullptr;
    s_currentCulture.reset();
    s_timeBeforeSave = 0.0f;
    s_utcInitialized = false;
    s_utcLaunchTime = 0;
    s_timeSinceFirstLaunch = 0;
    s_timeSinceLastAppQuit = 0;
    s_newDay = false;
    AdAvailability::SetLiveSource(nullptr);
    AdAvailability::Publish(false);
}

void ApplicationManager::OnCreated()
{
    Component::OnCreated();
    if (s_singleton)
    {
        GetEngine().Destroy(&GetObject());
        return;
    }
    OSTREL_REQUIRE(m_services != nullptr, "the application root was built without its services");
    s_singleton = Ref<ApplicationManager>(this);
    GetObject().MarkPersistent();
    if (!s_currentCulture)
        s_currentCulture = ChooseCulture();
    m_services->InitializeContent();
    UIServices::preferences = &m_services->preferences();
    // Ad buttons read the availability as it is now: the poll only tells them when to look.
    AdAvailability::SetLiveSource([] { return isInitialized() && canWatchRewardedVideo(); });
    UIServices::playSound.Add(*this, [](UIServices::Sound sound)
                              { SoundManager::Instance()->PlaySound(FeedbackSound(sound)); });
}

void ApplicationManager::OnDestroyed()
{
    // A destroyed component reads as gone through its handles already.
    if (s_singleton.GetUnchecked() == this)
    {
        m_services->onLoadComplete().Remove(m_loadCompleteToken);
        m_services->onLoadingFinished().Remove(m_backendInitToken);
        if (m_GDPRPopup)
            m_GDPRPopup->onGDPRAnswered.Remove(m_gdprToken);
        if (UIServices::preferences == &m_services->preferences())
            UIServices::preferences = nullptr;
        AdAvailability::SetLiveSource(nullptr);
        s_singleton = nullptr;
    }
    Component::OnDestroyed();
}

void ApplicationManager::OnStarted()
{
    Component::OnStarted();
    m_loadCompleteToken = m_services->onLoadComplete().Add(*this, [this] { OnLoadComplete(); });
    m_services->LoadDatas();
}

void ApplicationManager::OnLoadComplete()
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    StartRoutine(Load());
}

Routine ApplicationManager::Load()
{
    AApplicationServices& s = *m_services;
    Platform::haptics().SetActive(s.isVibrationActive());

    if (s.enablePurchasing())
    {
        s.StartGameServices(kGameServicesEnvironment);
        s.InitializePurchasing(
            [self = Ref<ApplicationManager>(this)](bool initialised)
            {
                if (self)
                    self->OnPurchasingManagerInitializationComplete(initialised);
            },
            [self = Ref<ApplicationManager>(this)](const std::string& productId)
            {
                if (self)
                    self->OnProductBought(productId);
            });
        // A store that never reports must not hold the login back; its late answer is still
        // taken by the callback above.
        float waited = 0.0f;
        const float timeout = s.purchasingInitializationTimeout();
        while (!m_purchasingInitializationComplete && networkReachable() && waited < timeout)
        {
            co_await NextFrame();
            waited += GetEngine().time().unscaledDeltaTime;
        }
        if (!m_purchasingInitializationComplete && waited >= timeout)
            Log::Warning("ApplicationManager - the store did not report in time: starting without it");
    }
    co_await NextFrame();

    if (!s.combatDebug())
        s.BackendInitialise(s.playerID());
    if (s.enableAds())
        m_backendInitToken = s.onLoadingFinished().Add(
            *this, [this](bool success, const std::string& playerID) { OnBackendInit(success, playerID); });

    ARateMePrompt& rateMe = Platform::rateMePrompt();
    rateMe.Arm({.requiredCustomEvents = 0, .hoursUntilFirstShow = 0.033333335f, .hoursOfPostponement = 8.0f});
    rateMe.Initialize();

    // The settings are loaded first, since loading them clears the dirty flag; the count is then
    // written at once, so a launch ended by a kill still counts.
    s.LoadSettings();
    s.SetSessionCount(s.sessionCount() + 1);
    s.SaveDatas();

    Time& time = GetEngine().time();
    time.SetTargetFrameRate(s.targetFrameRate());
    time.vSyncCount = 1;
    time.fixedDeltaTime = 1.0f / static_cast<float>(time.targetFrameRate > 0 ? time.targetFrameRate : 60);

    // A resume during the start-up has booked this launch already.
    if (!s_utcInitialized)
        CheckAppLaunchTimes();
    m_loadDone = true;
}

void ApplicationManager::OnPurchasingManagerInitializationComplete(bool initialised)
{
    Log::Info(std::string("ApplicationManager - Purchasing Manager initialized [") +
              (initialised ? "True" : "False") + "]");
    m_purchasingInitializationComplete = true;
    m_purchasingInitialised = initialised;
    onInAppPurchaseAvailabilityChange.Invoke(initialised);
}

void ApplicationManager::OnProductBought(const std::string& productId)
{
    Log::Info("ApplicationManager - IAP Product bought [" + productId + "]");
}

void ApplicationManager::OnBackendInit(bool success, const std::string&)
{
    // After a failed loading the ads stay off for the run, even when a retry succeeds later.
    if (m_gdprChecked)
        return;
    m_gdprChecked = true;
    if (success)
        CheckGDPR();
}

void ApplicationManager::CheckGDPR()
{
    APreferences& preferences = m_services->preferences();
    if (preferences.HasKey(kGDPRAnsweredKey))
    {
        InitAds();
        return;
    }
    std::string region = Culture::RegionCode(Culture::SystemLocaleId());
    if (region.empty())
        region = currentCulture().regionCode();
    if (ShouldAskConsent(currentCulture().twoLetterLanguage(), region))
    {
        OSTREL_REQUIRE(static_cast<bool>(m_GDPRPopup), "the first scene has no consent popup");
        m_gdprToken = m_GDPRPopup->onGDPRAnswered.Add(*this, [this](bool answer) { OnGDPRAnswered(answer); });
        m_GDPRPopup->GetObject().SetActive(true);
        return;
    }
    preferences.SetInt(kGDPRAnsweredKey, 1);
    preferences.Save();
    InitAds();
}

void ApplicationManager::OnGDPRAnswered(bool answer)
{
    APreferences& preferences = m_services->preferences();
    preferences.SetInt(kGDPRAnsweredKey, answer ? 1 : 0);
    preferences.Save();
    if (m_GDPRPopup)
    {
        m_GDPRPopup->onGDPRAnswered.Remove(m_gdprToken);
        m_GDPRPopup->GetObject().SetActive(false);
    }
    InitAds();
}

void ApplicationManager::InitAds()
{
    if (m_adsStarted)
        return;
    m_adsStarted = true;
    m_services->InitializeAds();
    StartRoutine(CheckRewardedVideoAvailability());
}

Routine ApplicationManager::CheckRewardedVideoAvailability()
{
    while (true)
    {
        const bool available = canWatchRewardedVideo();
        if (available != m_lastRewardedVideoAvailable)
        {
            m_lastRewardedVideoAvailable = available;
            AdAvailability::Publish(available);
            onRewardedVideoAvailabilityChange.Invoke(available);
        }
        co_await WaitSeconds(1.0f);
    }
}

void ApplicationManager::CheckAppLaunchTimes()
{
    AApplicationServices& s = *m_services;
    const std::uint32_t now = utcTime();
    const UtcDate nowDate = UtcDate::FromSeconds(now);
    const UtcDate lastLaunchDate = UtcDate::FromSeconds(s.lastApplicationLaunchTime());
    const UtcDate lastQuitDate = UtcDate::FromSeconds(s.lastApplicationQuitTime());

    if (s.firstApplicationLaunchTime() == 0)
        s.SetFirstApplicationLaunchTime(now);
    s_timeSinceFirstLaunch = SecondsBetween(s.firstApplicationLaunchTime(), now);
    s_utcLaunchTime = now;
    if (lastQuitDate.dayOfYear != nowDate.dayOfYear)
        s_newDay = true;
    const int days = nowDate.dayOfYear - lastLaunchDate.dayOfYear;
    if (days == 1)
        s.SetConsecutiveDaysLaunches(s.consecutiveDaysLaunches() + 1);
    else if (days >= 2)
        s.SetConsecutiveDaysLaunches(1);
    if (s.lastApplicationQuitTime() != 0)
        s_timeSinceLastAppQuit = SecondsBetween(s.lastApplicationQuitTime(), now);
    s_utcInitialized = true;
    onUTCTimeUpdated.Invoke();
}

void ApplicationManager::CheckAppFocusTimes()
{
    AApplicationServices& s = *m_services;
    const std::uint32_t now = utcTime();
    const UtcDate lastQuitDate = UtcDate::FromSeconds(s.lastApplicationQuitTime());
    s.SetLastApplicationLaunchTime(now);
    if (lastQuitDate.dayOfYear != UtcDate::FromSeconds(now).dayOfYear)
        s_newDay = true;
    s_timeSinceLastAppQuit = SecondsBetween(s.lastApplicationQuitTime(), now);
    onUTCTimeUpdated.Invoke();
}

void ApplicationManager::SetupOffineEarningValues()
{
    if (!s_utcInitialized)
        return;
    m_services->SetLastApplicationQuitTime(utcTime());
    m_services->SaveDatas();
}

void ApplicationManager::OnFrame()
{
    Component::OnFrame();
    if (s_timeBeforeSave <= 0.0f)
        return;
    s_timeBeforeSave -= GetEngine().time().unscaledDeltaTime;
    if (s_timeBeforeSave <= 0.0f)
        m_services->SaveDatas();
}

void ApplicationManager::OnAppPause(bool paused)
{
    Component::OnAppPause(paused);
    Log::Info(std::string("ApplicationManager - Application paused [") + (paused ? "True" : "False") + "]");
    if (paused)
    {
        SetupOffineEarningValues();
        m_services->SaveDatas();
        return;
    }
    if (s_utcInitialized)
        CheckAppFocusTimes();
    else
        CheckAppLaunchTimes();
    m_services->CheckSessionExpiration();
}

void ApplicationManager::OnAppQuit()
{
    Component::OnAppQuit();
    SetupOffineEarningValues();
    m_services->SaveDatas();
}

} // namespace ostrel
