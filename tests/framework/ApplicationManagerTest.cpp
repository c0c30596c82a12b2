#include "framework/ApplicationManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "framework/AdAvailability.h"
#include "framework/GDPRPopup.h"
#include "framework/PushButton.h"
#include "framework/UIServices.h"
#include "tests/framework/FakeApplicationServices.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace ostrel
{
namespace
{

constexpr std::uint32_t kHour = 3600;

class ApplicationManagerTest : public ::testing::Test
{
protected:
    ApplicationManagerTest()
    {
        ApplicationManager::ResetStatics();
        SetLocale("en_US.UTF-8");
        auto clock = std::make_unique<ManualUtcClock>(UtcMidnight(2026, 3, 2) + 10 * kHour);
        utc = clock.get();
        engine.SetUtcClock(std::move(clock));
        auto network = std::make_unique<SettableNetworkReachability>();
        reachability = network.get();
        Platform::Use(std::move(network));
    }

    ~ApplicationManagerTest() override
    {
        engine.Quit();
        ApplicationManager::ResetStatics();
        Platform::UseStandIns();
        unsetenv("LC_ALL");
    }

    static void SetLocale(const char* locale) { setenv("LC_ALL", locale, 1); }

    ApplicationManager& Build()
    {
        Engine::BuildScope build(engine);
        Object* object = engine.CreateObject("ApplicationManager");
        Object* popupObject = engine.CreateObject("GDPRPopup", object);
        popup = popupObject->AddComponent<GDPRPopup>();
        popupObject->SetActive(false);
        root = object->AddComponent<ApplicationManager>();
        root->m_services = &fake;
        root->m_GDPRPopup = popup;
        return *root;
    }

    // Builds the root and runs its start-up (purchasing off) to its end.
    void Start()
    {
        Build();
        engine.RunFrames(2);
        ASSERT_TRUE(root->loadRoutineDone());
    }

    bool PopupShown() const { return popup->GetObject().activeSelf(); }

    Engine engine;
    ManualUtcClock* utc = nullptr;
    SettableNetworkReachability* reachability = nullptr;
    testing::FakeApplicationServices fake;
    ApplicationManager* root = nullptr;
    GDPRPopup* popup = nullptr;
};

TEST_F(ApplicationManagerTest, StartUpWaitsForTheStoreAndLogsInOneFrameAfterItReports)
{
    fake.purchasing = true;
    std::vector<bool> availability;
    ApplicationManager::onInAppPurchaseAvailabilityChange.Add([&](bool available)
                                                              { availability.push_back(available); });
    Build();
    engine.RunFrames(5);
    EXPECT_EQ(fake.gameServicesStarts, 1);
    ASSERT_TRUE(fake.purchasingInitDone);
    EXPECT_TRUE(fake.logins.empty());
    EXPECT_EQ(fake.sessions, 0u);

    fake.purchasingInitDone(true);
    engine.Step();
    EXPECT_TRUE(fake.logins.empty());
    engine.Step();
    ASSERT_EQ(fake.logins.size(), 1u);
    EXPECT_EQ(fake.logins[0], "saved-id");
    EXPECT_EQ(fake.sessions, 1u);
    EXPECT_TRUE(ApplicationManager::utcInitialized());
    EXPECT_TRUE(root->purchasingInitialised());
    EXPECT_EQ(availability, std::vector<bool>{true});
    EXPECT_EQ(engine.time().vSyncCount, 1);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 1.0f / 60.0f);
    ApplicationManager::onInAppPurchaseAvailabilityChange.Clear();
}

TEST_F(ApplicationManagerTest, AStoreThatNeverReportsIsLeftBehindAfterItsTimeOutAndItsLateAnswerIsTaken)
{
    fake.purchasing = true;
    fake.storeTimeout = 1.0f;
    std::vector<bool> availability;
    ApplicationManager::onInAppPurchaseAvailabilityChange.Add([&](bool available)
                                                              { availability.push_back(available); });
    LogCapture log;
    Build();
    // Time standing still must not stop the wait from ending: it counts real seconds.
    engine.time().timeScale = 0.0f;
    engine.RunFrames(55);
    EXPECT_TRUE(fake.logins.empty());
    EXPECT_FALSE(root->loadRoutineDone());

    engine.RunFrames(10);
    ASSERT_EQ(fake.logins.size(), 1u);
    EXPECT_TRUE(root->loadRoutineDone());
    EXPECT_FALSE(root->purchasingInitializationComplete());
    EXPECT_TRUE(testing::Logged(log, LogLevel::Warning, {"ApplicationManager", "store"}));

    ASSERT_TRUE(fake.purchasingInitDone);
    fake.purchasingInitDone(true);
    EXPECT_TRUE(root->purchasingInitialised());
    EXPECT_EQ(availability, std::vector<bool>{true});
    EXPECT_EQ(fake.logins.size(), 1u);
    ApplicationManager::onInAppPurchaseAvailabilityChange.Clear();
}

TEST_F(ApplicationManagerTest, TheStartSavesTheNewSessionCountAtOnce)
{
    Build();
    engine.RunFrames(1);
    const int before = fake.saves;
    engine.RunFrames(1);
    ASSERT_TRUE(root->loadRoutineDone());
    EXPECT_EQ(fake.sessions, 1u);
    EXPECT_EQ(fake.saves, before + 1);
}

TEST_F(ApplicationManagerTest, LosingTheNetworkEndsTheStoreWaitAndTheDebugFightSkipsTheLogin)
{
    fake.purchasing = true;
    fake.debugFight = true;
    Build();
    engine.RunFrames(3);
    EXPECT_FALSE(root->loadRoutineDone());
    reachability->SetReachable(false);
    engine.RunFrames(2);
    EXPECT_TRUE(root->loadRoutineDone());
    EXPECT_TRUE(fake.logins.empty());
    EXPECT_EQ(fake.sessions, 1u);
}

TEST_F(ApplicationManagerTest, ASecondRootDestroysItselfAndTheFirstKeepsItsState)
{
    Start();
    Object* second = engine.CreateObject("SecondRoot");
    const Ref<Object> secondRef(second); // the object's memory goes at the end of the frame
    auto* other = second->AddComponent<ApplicationManager>();
    other->m_services = &fake;
    engine.Step();
    EXPECT_EQ(ApplicationManager::singleton(), root);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(fake.contentInitializations, 1);
    EXPECT_EQ(fake.sessions, 1u);

    EXPECT_EQ(UIServices::preferences, &fake.prefs);
    engine.Destroy(&root->GetObject());
    EXPECT_FALSE(ApplicationManager::isInitialized());
    EXPECT_EQ(UIServices::preferences, nullptr) << "the root's preferences are not left behind";
}

TEST(ApplicationManagerConsent, TheLanguageOrTheRegionDecidesAndAnUnknownRegionAsks)
{
    struct Case
    {
        const char* language;
        const char* region;
        bool ask;
    };
    const Case cases[] = {
        {"cs", "CZ", true},  {"da", "DK", true},  {"en", "GB", true}, {"sv", "se", true},  {"fr", "CA", true},
        {"en", "US", false}, {"ja", "JP", false}, {"en", "", true},   {"en", "001", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationManager::ShouldAskConsent(c.language, c.region), c.ask)
            << c.language << "-" << c.region;
}

struct ConsentCase
{
    const char* locale;
    bool answer;
    bool popup;
    int stored;
};

class ConsentGateTest : public ApplicationManagerTest, public ::testing::WithParamInterface<ConsentCase>
{
};

TEST_P(ConsentGateTest, FirstLaunchAsksInListedRegionsStoresTheAnswerAndStartsTheAdsOnce)
{
    const ConsentCase& c = GetParam();
    SetLocale(c.locale);
    Start();
    fake.loadingFinished.Invoke(true, "player");
    EXPECT_EQ(PopupShown(), c.popup);
    if (c.popup)
    {
        EXPECT_EQ(fake.adsInitializations, 0);
        EXPECT_FALSE(fake.prefs.HasKey(ApplicationManager::kGDPRAnsweredKey));
        popup->onGDPRAnswered.Invoke(c.answer);
        EXPECT_FALSE(PopupShown());
    }
    EXPECT_EQ(fake.prefs.GetInt(ApplicationManager::kGDPRAnsweredKey, -1), c.stored);
    EXPECT_EQ(fake.adsInitializations, 1);

    // The backend client reports a later successful loading again: the gate is done.
    fake.loadingFinished.Invoke(true, "player");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(fake.adsInitializations, 1);
}

INSTANTIATE_TEST_SUITE_P(Regions, ConsentGateTest,
                         ::testing::Values(ConsentCase{"de_DE.UTF-8", true, true, 1},
                                           ConsentCase{"de_DE.UTF-8", false, true, 0},
                                           ConsentCase{"en_GB.UTF-8", true, true, 1},
                                           ConsentCase{"en_US.UTF-8", false, false, 1}));

TEST_F(ApplicationManagerTest, AnsweredConsentSkipsThePopupAndAFailedLoadingKeepsAdsOffForTheRun)
{
    SetLocale("de_DE.UTF-8");
    fake.prefs.SetInt(ApplicationManager::kGDPRAnsweredKey, 0);
    Start();
    fake.loadingFinished.Invoke(false, "");
    fake.loadingFinished.Invoke(true, "player");
    EXPECT_EQ(fake.adsInitializations, 0);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(root->adsStarted());
}

TEST_F(ApplicationManagerTest, AnsweredConsentStartsTheAdsWithoutAsking)
{
    SetLocale("de_DE.UTF-8");
    fake.prefs.SetInt(ApplicationManager::kGDPRAnsweredKey, 0);
    Start();
    fake.loadingFinished.Invoke(true, "player");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(fake.adsInitializations, 1);
    EXPECT_EQ(fake.prefs.GetInt(ApplicationManager::kGDPRAnsweredKey), 0);
}

TEST_F(ApplicationManagerTest, InterstitialEligibilityStopsAtTheFirstFailingTest)
{
    Start();
    fake.adsReady = true;
    struct Case
    {
        const char* name;
        void (*change)(testing::FakeApplicationServices&);
        bool eligible;
    };
    const Case cases[] = {
        {"all pass", [](testing::FakeApplicationServices&) {}, true},
        {"ads disabled", [](testing::FakeApplicationServices& f) { f.ads = false; }, false},
        {"vip", [](testing::FakeApplicationServices& f) { f.isVip = true; }, false},
        {"facade not started", [](testing::FakeApplicationServices& f) { f.adsReady = false; }, false},
        {"disabled in title data",
         [](testing::FakeApplicationServices& f) { f.interstitialsEnabled = false; }, false},
        {"cool-down just under", [](testing::FakeApplicationServices& f) { f.secondsSinceLastAd = 59.9f; },
         false},
        {"cool-down reached", [](testing::FakeApplicationServices& f) { f.secondsSinceLastAd = 60.0f; },
         true},
        {"world 1 level 4", [](testing::FakeApplicationServices& f) { f.levelIndex = 1 * 5 + 4; }, false},
        {"world 2 level 0", [](testing::FakeApplicationServices& f) { f.levelIndex = 2 * 5 + 0; }, true},
        {"no-ads owned", [](testing::FakeApplicationServices& f) { f.ownsNoAds = true; }, false},
        {"not ready", [](testing::FakeApplicationServices& f) { f.interstitialReady = false; }, false},
    };
    for (const Case& c : cases)
    {
        testing::FakeApplicationServices saved;
        saved.adsReady = true;
        fake.ads = saved.ads;
        fake.isVip = saved.isVip;
        fake.adsReady = saved.adsReady;
        fake.interstitialsEnabled = saved.interstitialsEnabled;
        fake.secondsSinceLastAd = saved.secondsSinceLastAd;
        fake.levelIndex = saved.levelIndex;
        fake.ownsNoAds = saved.ownsNoAds;
        fake.interstitialReady = saved.interstitialReady;
        c.change(fake);
        EXPECT_EQ(ApplicationManager::canWatchInterstitial(), c.eligible) << c.name;
    }
}

struct LaunchCase
{
    const char* name;
    std::uint32_t lastLaunch;
    std::uint32_t lastQuit;
    std::uint32_t now;
    std::uint32_t expectedDays;
    bool newDay;
};

class LaunchBookkeepingTest : public ApplicationManagerTest, public ::testing::WithParamInterface<LaunchCase>
{
};

TEST_P(LaunchBookkeepingTest, CountsConsecutiveDaysFromTheLastLaunchAndFlagsANewDay)
{
    const LaunchCase& c = GetParam();
    utc->Set(c.now);
    fake.lastLaunch = c.lastLaunch;
    fake.lastQuit = c.lastQuit;
    fake.consecutiveDays = 5;
    fake.firstLaunch = c.lastLaunch;
    Start();
    EXPECT_EQ(fake.consecutiveDays, c.expectedDays);
    EXPECT_EQ(ApplicationManager::newDay(), c.newDay);
    EXPECT_EQ(ApplicationManager::utcLaunchTime(), c.now);
    EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit(), static_cast<std::int64_t>(c.now) - c.lastQuit);
    EXPECT_EQ(fake.lastLaunch, c.lastLaunch);
}

INSTANTIATE_TEST_SUITE_P(
    Days, LaunchBookkeepingTest,
    ::testing::Values(LaunchCase{"next day", UtcMidnight(2026, 3, 1) + 20 * kHour,
                                 UtcMidnight(2026, 3, 1) + 21 * kHour, UtcMidnight(2026, 3, 2) + 8 * kHour, 6,
                                 true},
                      LaunchCase{"two days later", UtcMidnight(2026, 3, 1), UtcMidnight(2026, 3, 1) + kHour,
                                 UtcMidnight(2026, 3, 3), 1, true},
                      LaunchCase{"same day", UtcMidnight(2026, 3, 2), UtcMidnight(2026, 3, 2) + kHour,
                                 UtcMidnight(2026, 3, 2) + 5 * kHour, 5, false},
                      LaunchCase{"across the year end", UtcMidnight(2026, 12, 31) + 20 * kHour,
                                 UtcMidnight(2026, 12, 31) + 22 * kHour, UtcMidnight(2027, 1, 1) + kHour, 5,
                                 true}));

TEST_F(ApplicationManagerTest, FirstLaunchIsStampedAndAResumeDuringStartUpBooksTheLaunchOnce)
{
    fake.purchasing = true;
    fake.lastLaunch = UtcMidnight(2026, 3, 1) + 12 * kHour;
    fake.consecutiveDays = 2;
    int updates = 0;
    ApplicationManager::onUTCTimeUpdated.Add([&] { ++updates; });
    Build();
    engine.Step();
    engine.SetApplicationPaused(true);
    EXPECT_EQ(fake.lastQuit, 0u) << "no quit time before the launch is booked";
    engine.SetApplicationPaused(false);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(fake.sessionChecks, 1);
    fake.purchasingInitDone(true);
    engine.RunFrames(2);
    ASSERT_TRUE(root->loadRoutineDone());
    EXPECT_EQ(fake.consecutiveDays, 3u);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(fake.firstLaunch, utc->NowSeconds());
    ApplicationManager::onUTCTimeUpdated.Clear();
}

TEST_F(ApplicationManagerTest, QuitBeforeTheLaunchIsBookedStoresNoQuitTimeButSaves)
{
    fake.purchasing = true;
    Build();
    engine.Step();
    engine.Quit();
    EXPECT_EQ(fake.lastQuit, 0u);
    EXPECT_GE(fake.saves, 1);
}

TEST_F(ApplicationManagerTest, PauseAfterStartUpStoresTheQuitTimeAndResumeStampsTheLaunch)
{
    Start();
    engine.SetApplicationPaused(true);
    EXPECT_EQ(fake.lastQuit, utc->NowSeconds());
    utc->Advance(24 * kHour);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(fake.lastLaunch, utc->NowSeconds());
    EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit(), 24 * kHour);
    EXPECT_TRUE(ApplicationManager::newDay());
}

TEST_F(ApplicationManagerTest, DebouncedSaveRunsOnceASecondOfRealTimeAfterTheLastRequestEvenWhenTimeStands)
{
    Start();
    engine.time().timeScale = 0.0f;
    const int before = fake.saves;
    ApplicationManager::SaveGameDatas();
    engine.RunFrames(30);
    ApplicationManager::SaveGameDatas();
    engine.RunFrames(30);
    ApplicationManager::SaveGameDatas();
    engine.RunFrames(58);
    EXPECT_EQ(fake.saves, before);
    engine.RunFrames(4);
    EXPECT_EQ(fake.saves, before + 1);
    engine.RunFrames(120);
    EXPECT_EQ(fake.saves, before + 1);
}

TEST_F(ApplicationManagerTest, RewardedPollPublishesChangesOnlyAndStandsStillAtTimeScaleZero)
{
    Start();
    std::vector<bool> published;
    ApplicationManager::onRewardedVideoAvailabilityChange.Add([&](bool available)
                                                              { published.push_back(available); });
    fake.loadingFinished.Invoke(true, "player");
    ASSERT_TRUE(root->adsStarted());
    engine.RunFrames(120);
    EXPECT_TRUE(published.empty());

    fake.rewardedAvailable = true;
    engine.RunFrames(61);
    EXPECT_EQ(published, std::vector<bool>{true});
    EXPECT_TRUE(ApplicationManager::canWatchRewardedVideo());

    engine.time().timeScale = 0.0f;
    fake.rewardedAvailable = false;
    engine.RunFrames(180);
    EXPECT_EQ(published.size(), 1u);
    engine.time().timeScale = 1.0f;
    engine.RunFrames(61);
    EXPECT_EQ(published, (std::vector<bool>{true, false}));
    ApplicationManager::onRewardedVideoAvailabilityChange.Clear();
}

TEST_F(ApplicationManagerTest, AdButtonsReadTheAvailabilityAsItIsNowNotAsTheLastPollFoundIt)
{
    Start();
    fake.loadingFinished.Invoke(true, "player");
    fake.rewardedAvailable = true;
    engine.RunFrames(61);
    ASSERT_TRUE(AdAvailability::canWatchRewardedVideo());

    // The video goes between two polls: a button shown now must not offer it.
    fake.rewardedAvailable = false;
    PushButton* button = nullptr;
    {
        Engine::BuildScope build(engine);
        button = engine.CreateObject("WatchButton")->AddComponent<PushButton>();
    }
    button->SetAdsButton(true);
    EXPECT_FALSE(button->interactable);
    fake.rewardedAvailable = true;
    button->GetObject().SetActive(false);
    button->GetObject().SetActive(true);
    EXPECT_TRUE(button->interactable);
}

} // namespace
} // namespace ostrel
