#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/LocalMediation.h"

namespace ostrel
{
namespace
{

// Records every notification with the frame it came on.
struct Recorder : AMediationListener
{
    void OnInterstitialClosed() override { Add("interstitial closed"); }
    void OnInterstitialShowFailed(const std::string& reason) override
    {
        Add("interstitial show failed " + reason);
    }
    void OnInterstitialLoadFailed(const std::string& reason) override
    {
        Add("interstitial load failed " + reason);
    }
    void OnInterstitialShowSucceeded() override { Add("interstitial shown"); }
    void OnInterstitialClicked() override { Add("interstitial clicked"); }
    void OnRewardedVideoRewarded(const std::string& placement) override { Add("rewarded " + placement); }
    void OnRewardedVideoClosed() override { Add("video closed"); }
    void OnRewardedVideoShowFailed(const std::string& reason) override { Add("video show failed " + reason); }
    void OnRewardedVideoAvailabilityChanged(bool available) override
    {
        Add(std::string("available ") + (available ? "yes" : "no"));
    }
    void OnBannerLoaded() override { Add("banner loaded"); }
    void OnBannerLoadFailed(const std::string& reason) override { Add("banner failed " + reason); }

    void Add(const std::string& text) { events.push_back(std::to_string(frame) + ": " + text); }

    int frame = 0;
    std::vector<std::string> events;
};

class Mediation : public ::testing::Test
{
protected:
    void Start(std::vector<AdUnit> units = {AdUnit::Interstitial, AdUnit::RewardedVideo, AdUnit::Banner})
    {
        service.Init("key", units, recorder);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            ++recorder.frame;
            service.Update();
        }
    }

    LocalMediation service;
    Recorder recorder;
};

TEST_F(Mediation, RewardedOutcomesArriveOnLaterFramesInTheirOrder)
{
    struct Case
    {
        LocalMediation::RewardedOutcome outcome;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {LocalMediation::RewardedOutcome::Watched, {"3: rewarded Shop_Rv_Card", "3: video closed"}},
        {LocalMediation::RewardedOutcome::WatchedRewardAfterClose,
         {"3: video closed", "4: rewarded Shop_Rv_Card"}},
        {LocalMediation::RewardedOutcome::Skipped, {"3: video closed"}},
        {LocalMediation::RewardedOutcome::ShowFailed, {"3: video show failed NoAdsToShow"}},
    };
    for (const Case& test : cases)
    {
        LocalMediation local;
        Recorder events;
        local.Init("key", {AdUnit::RewardedVideo}, events);
        local.PushRewardedOutcome(test.outcome);
        local.ShowRewardedVideo("Shop_Rv_Card");
        EXPECT_EQ(local.shown(), LocalMediation::ShownKind::RewardedVideo);
        for (events.frame = 1; events.frame <= 5; ++events.frame)
            local.Update();
        EXPECT_EQ(events.events, test.events) << static_cast<int>(test.outcome);
        EXPECT_EQ(local.shown(), LocalMediation::ShownKind::None);
    }
}

TEST_F(Mediation, AVideoThatIsNotAvailableFailsAndOnlyStartedUnitsAreHeard)
{
    Start({AdUnit::RewardedVideo});
    service.SetRewardedVideoAvailable(false);
    service.ShowRewardedVideo("DailyQuest");
    service.ShowInterstitial("DefaultInterstitial");
    service.LoadBanner(BannerSize::Standard, BannerPosition::Bottom, "DefaultBanner");
    Frames(3);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"1: available no", "1: video show failed NoAdsToShow"}));
    EXPECT_EQ(service.shownPlacements(), (std::vector<std::string>{"DailyQuest", "DefaultInterstitial"}));
}

TEST_F(Mediation, InterstitialsLoadShowAndCloseOrFailToFill)
{
    Start();
    service.LoadInterstitial();
    EXPECT_TRUE(service.IsInterstitialReady());
    service.PushInterstitialOutcome(LocalMediation::InterstitialOutcome::ClickedAndClosed);
    service.ShowInterstitial("DefaultInterstitial");
    EXPECT_FALSE(service.IsInterstitialReady());
    Frames(3);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"1: interstitial shown", "3: interstitial clicked",
                                                         "3: interstitial closed"}));

    recorder.events.clear();
    service.SetInterstitialFill(false);
    service.LoadInterstitial();
    service.ShowInterstitial("DefaultInterstitial");
    Frames(1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"4: interstitial load failed NoFill",
                                                         "4: interstitial show failed NoAdsToShow"}));
    EXPECT_EQ(service.interstitialLoadCount(), 2);
}

TEST_F(Mediation, WithNoFrameCountAnAdStaysUntilItsOverlayCloses)
{
    Start();
    service.SetShowFrames(0);
    service.ShowRewardedVideo("VaultReduceTime");
    Frames(30);
    EXPECT_TRUE(recorder.events.empty());
    service.CloseShownAd();
    Frames(1);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"31: rewarded VaultReduceTime", "31: video closed"}));
}

TEST_F(Mediation, CappedPlacementsAndBusyScreensRefuseAShow)
{
    Start();
    service.SetPlacementCapped("WinPanel_Rv_Double", true);
    EXPECT_TRUE(service.IsRewardedVideoPlacementCapped("WinPanel_Rv_Double"));
    service.ShowRewardedVideo("WinPanel_Rv_Double");
    service.ShowRewardedVideo("Shop_Rv_Card");
    service.ShowRewardedVideo("DailyQuest");
    Frames(1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"1: video show failed NoAdsToShow",
                                                         "1: video show failed NoAdsToShow"}));
}

TEST_F(Mediation, BannersLoadOnALaterFrameAndHide)
{
    Start();
    service.LoadBanner(BannerSize::Large, BannerPosition::Top, "DefaultBanner");
    EXPECT_FALSE(service.bannerVisible());
    Frames(1);
    EXPECT_TRUE(service.bannerVisible());
    EXPECT_EQ(service.bannerSize(), BannerSize::Large);
    EXPECT_EQ(service.bannerPosition(), BannerPosition::Top);
    service.DestroyBanner();
    EXPECT_FALSE(service.bannerVisible());
    service.SetBannerFill(false);
    service.LoadBanner(BannerSize::Standard, BannerPosition::Bottom, "DefaultBanner");
    Frames(1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"1: banner loaded", "2: banner failed NoFill"}));
    EXPECT_FALSE(service.bannerVisible());
}

} // namespace
} // namespace ostrel
