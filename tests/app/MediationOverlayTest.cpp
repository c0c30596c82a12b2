/*
 * Checks the ad overlay through the public ads calls: a test asks AdsManager for a video,
 * interstitial or banner, steps the engine's frames, then reads what the overlay component has on
 * screen. The fixture joins the static ads classes, a local mediation service and the overlay in
 * one engine. Video events collect in a list that tests compare whole, so a missing, repeated or
 * misplaced event fails.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/MediationAdAgentOverlay.h"
#include "engine/core/Engine.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "progression/online/AdsManager.h"
#include "progression/online/MediationAdAgent.h"
#include "tests/app/EnglishWords.h"
#include "tests/app/ScreenPicture.h"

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
        // A fatal failure here makes gtest skip the test body, so tests can rely on `overlay`
        // being set.
        ASSERT_TRUE(AdsManager::Initialize());
    }

    void TearDown() override
    {
        // The ads classes are static and outlive the fixture, so they must drop their pointers to
        // its members before those are destroyed.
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
        // Needs an ad on screen. A failed assertion leaves only this function, before the null
        // overlay is used; the calling test carries on.
        ASSERT_NE(overlay->overlay(), nullptr);
        overlay->overlay()
            ->FindChild(MediationAdAgentOverlay::kCloseButton)
            ->GetComponent<Button>()
            ->onClick.Invoke();
    }

    // The text of node `name` under `root` (a shown overlay or banner), or what is missing.
    static std::string TextOf(const Object* root, const char* name)
    {
        const Object* node = root ? root->FindChild(name) : nullptr;
        const Text* text = node ? node->GetComponentInChildren<Text>() : nullptr;
        return text ? text->text() : "(no " + std::string(name) + ")";
    }

    // The ads service outlives the engine, whose teardown still closes the overlay on it.
    EnglishWords words;
    MemoryPreferences preferences;
    LocalMediation service;
    Engine engine;
    // Owned by the engine, so it must not be used once its object is destroyed.
    MediationAdAgentOverlay* overlay = nullptr;
    std::vector<RewardedVideoEvent> events;
};

TEST_F(MediationOverlay, AVideoStaysOnScreenUntilClosedAndPaysOnlyAfterItsCountdown)
{
    // With game time stopped, the countdown can only pass on unscaled time.
    engine.time().timeScale = 0.0f;
    WatchVideo();
    engine.RunFrames(60);
    ASSERT_NE(overlay->overlay(), nullptr);
    // Sixty frames take about one second; the tolerance is three frames at that rate.
    EXPECT_NEAR(overlay->secondsLeft(), MediationAdAgentOverlay::kAdSeconds - 1.0f, 0.05f);
    TapClose();
    EXPECT_EQ(overlay->overlay(), nullptr);
    engine.RunFrames(60);
    EXPECT_EQ(events, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Closed});

    events.clear();
    WatchVideo();
    // Six seconds outlast the five-second countdown, yet no event may come before the close tap,
    // and the time left must stop at exactly zero.
    engine.RunFrames(6 * 60);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(overlay->secondsLeft(), 0.0f);
    TapClose();
    engine.RunFrames(60);
    EXPECT_EQ(events,
              (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded, RewardedVideoEvent::Closed}));
}

TEST_F(MediationOverlay, TheOverlayAndTheBannerSpeakTheGamesWords)
{
    engine.time().timeScale = 0.0f;
    WatchVideo();
    engine.RunFrames(2);
    EXPECT_EQ(TextOf(overlay->overlay(), "Kind"), "Rewarded video");
    EXPECT_EQ(TextOf(overlay->overlay(), "Placement"),
              "Placement: " + std::string(AdsManager::Placement::Shop_Rv_Card));
    EXPECT_EQ(TextOf(overlay->overlay(), "Countdown"), "The ad ends in 5");
    EXPECT_EQ(TextOf(overlay->overlay(), MediationAdAgentOverlay::kCloseButton), "X");
    // The countdown rounds up: after 2 frames about 4.97 seconds are left, shown as 5; after 122
    // frames about 2.97, shown as 3; after 302 the time is over.
    engine.RunFrames(2 * 60);
    EXPECT_EQ(TextOf(overlay->overlay(), "Countdown"), "The ad ends in 3");
    engine.RunFrames(3 * 60);
    EXPECT_EQ(TextOf(overlay->overlay(), "Countdown"), "You may close the ad");
    TapClose();
    engine.RunFrames(2);

    AdsManager::ShowInterstitial([](InterstitialEvent) {});
    engine.RunFrames(2);
    EXPECT_EQ(TextOf(overlay->overlay(), "Kind"), "Interstitial");
    EXPECT_EQ(TextOf(overlay->overlay(), "Countdown"), "The ad ends in 5") << "a new ad counts down afresh";

    AdsManager::ShowBannerTop(false);
    engine.RunFrames(3);
    EXPECT_EQ(TextOf(overlay->banner(), "Strip"), "Advertisement");
}

// A rewarded video over a top banner, drawn by the software renderer at the game's size and left
// as ad-overlay.png in the folder the test runs in.
TEST_F(MediationOverlay, TheVideoIsDrawnOverTheWholeScreenWithItsCloseButtonInTheCorner)
{
    ScreenPicture camera(engine);
    // The banner is up as well, so the pixel near the top edge shows which of the two is drawn in
    // front.
    AdsManager::ShowBannerTop(false);
    WatchVideo();
    engine.RunFrames(3);
    std::string error;
    const std::optional<Image> picture = camera.Take("ad-overlay.png", error);
    ASSERT_TRUE(picture) << error;

    EXPECT_TRUE(SameColour(picture->GetPixel(10, 10), Color::FromRgb(0x101018)))
        << "the video above the banner";
    EXPECT_TRUE(SameColour(picture->GetPixel(450, 90), Color::FromRgb(0x505058)))
        << "the close button, top right";
}

TEST_F(MediationOverlay, AnOverlayThatGoesAwayClosesItsAd)
{
    WatchVideo();
    engine.RunFrames(2);
    ASSERT_NE(overlay->overlay(), nullptr);
    // Destroyed in mid-countdown, the overlay must still report the close, without a reward.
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
