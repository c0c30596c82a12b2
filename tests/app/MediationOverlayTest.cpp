#include <gtest/gtest.h>

#include <vector>

#include "app/MediationAdAgentOverlay.h"
#include "engine/core/Engine.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/ui/Selectable.h"
#include "progression/online/AdsManager.h"
#include "progression/online/MediationAdAgent.h"

namespace ostrel::testing
{
namespace
{

class MediationOverlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AdsManager::Reset();
        MediationAdAgent::Connect({&service, &preferences, {}});
        overlay = engine.CreateObject("Overlay")->AddComponent<MediationAdAgentOverlay>(service);
        ASSERT_TRUE(AdsManager::Initialize());
    }

    void TearDown() override
    {
        AdsManager::Reset();
        MediationAdAgent::Connect({});
    }

    void WatchVideo()
    {
        AdsManager::ShowRewardedVideo(AdsManager::Placement::Shop_Rv_Card,
                                      [this](RewardedVideoEvent event) { events.push_back(event); });
    }

    void TapClose()
    {
        ASSERT_NE(overlay->overlay(), nullptr);
        overlay->overlay()
            ->FindChild(MediationAdAgentOverlay::kCloseButton)
            ->GetComponent<Button>()
            ->onClick.Invoke();
    }

    // The ads service outlives the engine, whose teardown still closes the overlay on it.
    MemoryPreferences preferences;
    LocalMediation service;
    Engine engine;
    MediationAdAgentOverlay* overlay = nullptr;
    std::vector<RewardedVideoEvent> events;
};

TEST_F(MediationOverlay, AVideoStaysOnScreenUntilClosedAndPaysOnlyAfterItsCountdown)
{
    engine.time().timeScale = 0.0f;
    WatchVideo();
    engine.RunFrames(60);
    ASSERT_NE(overlay->overlay(), nullptr);
    EXPECT_NEAR(overlay->secondsLeft(), MediationAdAgentOverlay::kAdSeconds - 1.0f, 0.05f);
    TapClose();
    EXPECT_EQ(overlay->overlay(), nullptr);
    engine.RunFrames(60);
    EXPECT_EQ(events, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Closed});

    events.clear();
    WatchVideo();
    engine.RunFrames(6 * 60);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(overlay->secondsLeft(), 0.0f);
    TapClose();
    engine.RunFrames(60);
    EXPECT_EQ(events,
              (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded, RewardedVideoEvent::Closed}));
}

TEST_F(MediationOverlay, AnOverlayThatGoesAwayClosesItsAd)
{
    WatchVideo();
    engine.RunFrames(2);
    ASSERT_NE(overlay->overlay(), nullptr);
    engine.Destroy(&overlay->GetObject());
    engine.RunFrames(60);
    EXPECT_EQ(events, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Closed});
}

TEST_F(MediationOverlay, ABannerStripFollowsTheLoadedBanner)
{
    AdsManager::ShowBannerTop(false);
    engine.RunFrames(3);
    EXPECT_NE(overlay->banner(), nullptr);
    AdsManager::HideBanner();
    engine.RunFrames(1);
    EXPECT_EQ(overlay->banner(), nullptr);
}

} // namespace
} // namespace ostrel::testing
