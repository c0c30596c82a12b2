#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/io/MemoryPreferences.h"
#include "progression/CatalogManager.h"
#include "progression/online/AdsManager.h"
#include "progression/online/AnalyticsManager.h"
#include "progression/online/MediationAdAgent.h"
#include "services/ads/LocalMediation.h"
#include "tests/support/LogLines.h"

namespace ostrel::testing
{
namespace
{

constexpr double kFrame = 1.0 / 60.0;

// Keeps the attribution service's ad events as "view interstitial", "click rewarded Shop_Rv_Card".
struct AdAttributions : AAttributionSink
{
    void TrackEvent(std::string_view eventName, const AttributionParameters& parameters) override
    {
        std::string line = eventName == "ad_view"    ? "view"
                           : eventName == "ad_click" ? "click"
                                                     : std::string(eventName);
        for (const auto& [name, value] : parameters)
            line += " " + value;
        events.push_back(line);
    }

    std::vector<std::string> events;
};

class Ads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AdsManager::Reset();
        AdsManager::SetScreenSize(540.0f, 960.0f);
        MediationAdAgent::Connect({&service, &preferences, {"android-key", "ios-key", false}});
        catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        catalog->delayBetweenInterstitials = 120;
        catalog->timeBeforeFirstInterstitial = 30;
        AnalyticsManager::SetSinks(nullptr, nullptr, &attributions);
    }

    void TearDown() override
    {
        AnalyticsManager::SetSinks(nullptr, nullptr, nullptr);
        AdsManager::Reset();
        MediationAdAgent::Connect({});
    }

    void Frames(int count) { engine.RunFrames(static_cast<std::uint64_t>(count)); }
    double Now() const { return engine.time().unscaledTime; }

    // Shows a rewarded video and records each event with the real time it came at.
    void WatchVideo(const std::string& placement)
    {
        AdsManager::ShowRewardedVideo(placement,
                                      [this](RewardedVideoEvent event)
                                      {
                                          videoEvents.push_back(event);
                                          videoTimes.push_back(Now());
                                      });
    }

    Engine engine;
    MemoryPreferences preferences;
    LocalMediation service;
    CatalogManager* catalog = nullptr;
    std::vector<RewardedVideoEvent> videoEvents;
    std::vector<double> videoTimes;
    AdAttributions attributions;
};

TEST_F(Ads, InitializeStartsTheThreeUnitsWithTheConsentAnswerAndLoadsAnInterstitial)
{
    ASSERT_TRUE(AdsManager::Initialize());
    EXPECT_TRUE(AdsManager::isInitialized());
    EXPECT_EQ(service.consent(), false);
    EXPECT_EQ(service.appKey(), "android-key");
    EXPECT_TRUE(service.hasUnit(AdUnit::Interstitial));
    EXPECT_TRUE(service.hasUnit(AdUnit::RewardedVideo));
    EXPECT_TRUE(service.hasUnit(AdUnit::Banner));
    EXPECT_FALSE(service.hasUnit(AdUnit::Offerwall));
    EXPECT_EQ(service.interstitialLoadCount(), 1);
    EXPECT_TRUE(AdsManager::isInterstitialReady());

    for (const auto& [answer, consent] : {std::pair{1, true}, std::pair{2, false}, std::pair{0, false}})
    {
        preferences.SetInt("GDPRAnswered", answer);
        ASSERT_TRUE(AdsManager::Initialize());
        EXPECT_EQ(service.consent(), consent) << answer;
    }
}

TEST_F(Ads, WithNoAdUnitTheAgentRefusesToStart)
{
    LogCapture log;
    EXPECT_FALSE(MediationAdAgent::Instance()->Init(false, false, false, false));
    EXPECT_TRUE(testing::Logged(log, LogLevel::Error, {"ad unit"}));
    EXPECT_FALSE(service.initialised());
    EXPECT_FALSE(AdsManager::isInitialized());
}

TEST_F(Ads, TheFirstInterstitialWaitsItsDelayInRealTimeAndAnInterstitialRestartsTheClock)
{
    EXPECT_EQ(AdsManager::timeSinceLastAd(), -1.0f);
    ASSERT_TRUE(AdsManager::Initialize());
    EXPECT_EQ(AdsManager::timeSinceLastAd(), 90.0f);
    engine.time().timeScale = 0.0f;
    Frames(29 * 60);
    EXPECT_LT(AdsManager::timeSinceLastAd(), 120.0f);
    Frames(60);
    EXPECT_NEAR(AdsManager::timeSinceLastAd(), 120.0f, 0.01f);

    std::vector<InterstitialEvent> results;
    service.PushInterstitialOutcome(LocalMediation::InterstitialOutcome::ClickedAndClosed);
    AdsManager::ShowInterstitial([&](InterstitialEvent event) { results.push_back(event); });
    Frames(5);
    EXPECT_EQ(results, std::vector<InterstitialEvent>{InterstitialEvent::Closed});
    EXPECT_EQ(service.shownPlacements(), std::vector<std::string>{"DefaultInterstitial"});
    EXPECT_LT(AdsManager::timeSinceLastAd(), 0.1f);
    EXPECT_EQ(attributions.events, (std::vector<std::string>{"click interstitial", "view interstitial"}));
    // Every close or show starts loading the next one.
    EXPECT_TRUE(AdsManager::isInterstitialReady());
}

TEST_F(Ads, AWatchedVideoReportsRewardedThenClosedHalfASecondLaterWhileTimeStands)
{
    ASSERT_TRUE(AdsManager::Initialize());
    Frames(60);
    engine.time().timeScale = 0.0f;
    WatchVideo(AdsManager::Placement::Shop_Rv_Card);
    Frames(60);
    ASSERT_EQ(videoEvents,
              (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded, RewardedVideoEvent::Closed}));
    EXPECT_NEAR(videoTimes[1] - videoTimes[0], 0.5, kFrame + 1e-6);
    EXPECT_EQ(service.shownPlacements(), std::vector<std::string>{"Shop_Rv_Card"});
    EXPECT_EQ(attributions.events, std::vector<std::string>{"view rewarded"});
    EXPECT_LT(AdsManager::timeSinceLastAd(), 1.0f);
}

TEST_F(Ads, ARewardSentJustAfterTheCloseStillReachesTheCallerFirst)
{
    ASSERT_TRUE(AdsManager::Initialize());
    service.PushRewardedOutcome(LocalMediation::RewardedOutcome::WatchedRewardAfterClose);
    WatchVideo(AdsManager::Placement::WinPanel_Rv_Double);
    Frames(60);
    EXPECT_EQ(videoEvents,
              (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded, RewardedVideoEvent::Closed}));
}

TEST_F(Ads, ASkippedVideoReportsOnlyClosedAndKeepsTheClock)
{
    ASSERT_TRUE(AdsManager::Initialize());
    service.PushRewardedOutcome(LocalMediation::RewardedOutcome::Skipped);
    WatchVideo(AdsManager::Placement::LosePanel_Rv_Revive);
    Frames(60);
    EXPECT_EQ(videoEvents, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Closed});
    EXPECT_GT(AdsManager::timeSinceLastAd(), 90.0f);
}

TEST_F(Ads, ARewardSetsOnlyAPositiveClockToZero)
{
    catalog->delayBetweenInterstitials = 10;
    ASSERT_TRUE(AdsManager::Initialize());
    EXPECT_EQ(AdsManager::timeSinceLastAd(), -20.0f);
    WatchVideo(AdsManager::Placement::DailyQuest);
    Frames(60);
    ASSERT_FALSE(videoEvents.empty());
    EXPECT_EQ(videoEvents[0], RewardedVideoEvent::Rewarded);
    EXPECT_NEAR(AdsManager::timeSinceLastAd(), -19.0f, 0.05f);
}

TEST_F(Ads, AVideoThatIsNotAvailableFailsAtOnceAndTheServiceMayFailAgain)
{
    ASSERT_TRUE(AdsManager::Initialize());
    service.SetRewardedVideoAvailable(false);
    EXPECT_FALSE(AdsManager::isRewardedVideoAvailable());
    WatchVideo(AdsManager::Placement::VaultReduceTime);
    EXPECT_EQ(videoEvents, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Failed});
    Frames(5);
    EXPECT_EQ(videoEvents,
              (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Failed, RewardedVideoEvent::Failed}));
    EXPECT_EQ(service.shownPlacements(), std::vector<std::string>{"VaultReduceTime"});
}

TEST_F(Ads, ARewardedClickIsAttributedWithItsPlacement)
{
    ASSERT_TRUE(AdsManager::Initialize());
    AMediationListener& listener = *MediationAdAgent::Instance();
    listener.OnRewardedVideoClicked("Shop_Rv_Card");
    EXPECT_EQ(attributions.events, std::vector<std::string>{"click rewarded Shop_Rv_Card"});
}

TEST_F(Ads, BannersTakeTheirSizeFromTheScreenAndReportTheirEvents)
{
    ASSERT_TRUE(AdsManager::Initialize());
    std::vector<BannerEvent> banners;
    AdsManager::onBannerEvent.Add([&](BannerEvent event) { banners.push_back(event); });

    AdsManager::ShowBannerBottom(false);
    EXPECT_FALSE(AdsManager::haveVisibleBanner);
    Frames(2);
    EXPECT_TRUE(AdsManager::haveVisibleBanner);
    EXPECT_EQ(service.bannerSize(), BannerSize::Standard);
    EXPECT_EQ(service.bannerPosition(), BannerPosition::Bottom);
    AdsManager::HideBanner();
    EXPECT_FALSE(AdsManager::haveVisibleBanner);
    EXPECT_FALSE(service.bannerVisible());

    AdsManager::SetScreenSize(1024.0f, 768.0f);
    AdsManager::ShowBannerTop(false);
    Frames(2);
    EXPECT_EQ(service.bannerSize(), BannerSize::Large);
    EXPECT_EQ(service.bannerPosition(), BannerPosition::Top);
    service.SetBannerFill(false);
    AdsManager::ShowBannerTop("DefaultBanner", true);
    Frames(2);
    EXPECT_EQ(service.bannerSize(), BannerSize::Smart);
    EXPECT_EQ(banners,
              (std::vector<BannerEvent>{BannerEvent::Loaded, BannerEvent::Loaded, BannerEvent::LoadFailed}));
}

TEST(AdsFormat, TabletFormatIsAnAspectBelowOnePointFour)
{
    struct Case
    {
        float width;
        float height;
        bool tablet;
    };
    for (const Case& test : {Case{1024, 768, true}, Case{768, 1024, true}, Case{1920, 1080, false},
                             Case{540, 960, false}, Case{1400, 1000, false}, Case{0, 0, false}})
        EXPECT_EQ(AdsManager::IsTabletFormat(test.width, test.height), test.tablet)
            << test.width << "x" << test.height;
}

TEST_F(Ads, ThePauseStateReachesTheService)
{
    ASSERT_TRUE(AdsManager::Initialize());
    Frames(1);
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(service.paused());
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(service.paused());
}

} // namespace
} // namespace ostrel::testing
