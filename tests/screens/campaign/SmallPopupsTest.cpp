// The main scene's small questions and the stand-alone vibration switch on the real game, played
// with injected touches: the feedback offer closes on either answer, the offline-earnings consent
// keeps its yes, the rating popup's two pages and their answers, the network alert slides out
// before it closes, the switch flips the saved preference with a pulse.
#include "screens/campaign/GiveFeedbackPopup.h"
#include "screens/campaign/NetworkAlertPopup.h"
#include "screens/campaign/OfflineEarningNotificationPopup.h"
#include "screens/campaign/RatingPopup.h"
#include "screens/campaign/VibrateButton.h"

#include "engine/platform/Platform.h"
#include "framework/UiBuilder.h"
#include "progression/GameDatas.h"
#include "tests/screens/campaign/HubGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace ostrel
{
namespace
{

using testing::HubGame;

class SmallPopupsTest : public ::testing::Test
{
protected:
    // Each test keeps its game in a local variable of the test body, so the game is already
    // destroyed when this runs and nothing still uses the process-wide state or the platform
    // objects being reset.
    ~SmallPopupsTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }
    static GameDatas& Datas(HubGame& game) { return game.run().services().datas(); }
};

TEST_F(SmallPopupsTest, TheFeedbackOfferClosesOnEitherAnswerAfterTellingIt)
{
    struct Case
    {
        const char* button;
        int confirmed;
        int declined;
    };
    for (const Case& answer : {Case{"GiveFeedback", 1, 0}, Case{"NoFeedback", 0, 1}})
    {
        // A fresh game for each answer, because the first click closes the popup and leaves
        // nothing to press for the other one.
        HubGame game;
        ASSERT_TRUE(game.EnterHub());
        auto& popup = game.ui().OpenPopup<GiveFeedbackPopup>();
        int confirmed = 0;
        int declined = 0;
        popup.onConfirm.Add([&confirmed] { ++confirmed; });
        popup.onDecline.Add([&declined] { ++declined; });
        game.Read();
        ASSERT_TRUE(game.player().ClickNode(answer.button));
        EXPECT_EQ(confirmed, answer.confirmed) << answer.button;
        EXPECT_EQ(declined, answer.declined) << answer.button;
        EXPECT_FALSE(HubGame::Shown(&popup)) << answer.button;
        EXPECT_FALSE(game.engine().quitRequested());
    }
}

TEST_F(SmallPopupsTest, TheOfflineEarningsConsentKeepsItsYes)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    // Checked before the click: were the consent already on, the last expectation would pass
    // without the button doing anything.
    ASSERT_FALSE(Datas(game).enableOENotifications());
    game.ui().OpenPopup<OfflineEarningNotificationPopup>();
    game.Read();
    ASSERT_TRUE(game.player().ClickNode("NotifyMe"));
    EXPECT_TRUE(Datas(game).enableOENotifications());
}

TEST_F(SmallPopupsTest, TheRatingPopupAsksForALikeThenARatingUnderLoopingStars)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    auto& popup = game.ui().OpenPopup<RatingPopup>();
    game.Read();
    EXPECT_FALSE(popup.ratePageShown());
    ASSERT_EQ(popup.stars().size(), 5u);
    // The cast is to a reference, so it throws std::bad_cast and fails the test if another kind of
    // prompt is installed.
    auto& prompt = dynamic_cast<LoggingRateMePrompt&>(Platform::rateMePrompt());
    // Back is called directly instead of through a touch. The answer it logs depends on the page
    // shown, and the popup has to stay open, since the next click lands on it.
    popup.OnBackAction();
    ASSERT_EQ(prompt.answers().size(), 1u);
    EXPECT_EQ(prompt.answers().back(), ARateMePrompt::Answer::Negative) << "on the like page";

    ASSERT_TRUE(game.player().ClickNode("LikeYes"));
    EXPECT_TRUE(popup.ratePageShown());
    EXPECT_FALSE(popup.m_likeParticles->activeSelf());
    // The first star shrinks in its first tenth of a second, and again in the next round, which
    // starts about 2.8 s later.
    const auto smallest = [&](int frames)
    {
        // Starts at full size, so a star that never shrinks gives 1.0 and fails the "less than"
        // checks. Each frame is advanced before the scale is read.
        float least = 1.0f;
        for (int frame = 0; frame < frames; ++frame)
        {
            game.player().AdvanceFrames(1);
            least = std::min(least, popup.stars().front()->localScale().x);
        }
        return least;
    };
    // At 60 frames a second the three calls cover 0 to 0.2 s, 0.2 to 2.7 s and 2.7 to 3.2 s. The
    // shrinking at the start and the one at about 2.8 s therefore fall in the outer windows and
    // the rest in the middle one.
    EXPECT_LT(smallest(12), 0.5f);
    EXPECT_GE(smallest(150), 0.5f) << "growing back, then resting";
    EXPECT_LT(smallest(30), 0.5f) << "the loop goes round again";

    popup.OnBackAction();
    EXPECT_EQ(prompt.answers().back(), ARateMePrompt::Answer::Neutral) << "on the rate page";
    // Read after the back action, so that the difference comes from the RateYes click alone.
    const int before = Datas(game).rateboxShown();
    ASSERT_TRUE(game.player().ClickNode("RateYes"));
    EXPECT_EQ(Datas(game).rateboxShown(), before + 1);

    game.ui().CloseActivePopup(true);
    game.ui().OpenPopup<RatingPopup>();
    game.Read();
    // The reference comes from the first opening, so this check counts on the second opening
    // showing the same popup object with its page reset.
    EXPECT_FALSE(popup.ratePageShown()) << "every showing starts on the like page";
}

TEST_F(SmallPopupsTest, TheNetworkAlertDarkensTheScreenAndSlidesOutBeforeItCloses)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    auto& alert = game.ui().OpenPopup<NetworkAlertPopup>();
    game.Read();
    EXPECT_NEAR(alert.m_background->color.a, NetworkAlertPopup::kBackgroundAlpha, 0.01f);
    EXPECT_FLOAT_EQ(alert.m_panelContainerScreenYDelta, -960.0f);

    ASSERT_TRUE(game.player().ClickNode("DismissAlert"));
    // 0.7 s of delay, then half a second of sliding: still shown after one second.
    game.player().AdvanceFrames(60);
    EXPECT_TRUE(HubGame::Shown(&alert));
    // Ninety frames in all make 1.5 s, past the 1.2 s that the delay and the slide take together.
    game.player().AdvanceFrames(30);
    EXPECT_FALSE(HubGame::Shown(&alert));
    EXPECT_FLOAT_EQ(alert.m_panel->anchoredPosition.y, -960.0f);
    EXPECT_NEAR(alert.m_background->color.a, 0.0f, 0.01f);
    EXPECT_TRUE(game.InHub());
}

TEST_F(SmallPopupsTest, TheVibrationSwitchFlipsThePreferenceWithAPulse)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    // The switch is built by hand here, and its node name is what the clicks below look for. The
    // component's fields are filled before the game is read, because the first picture already
    // depends on them.
    UiImage& image = UiBuilder::AddImage(game.ui().GetObject(), "VibrateSwitch", {80.0f, 80.0f},
                                         {0.0f, -200.0f}, Color::White());
    auto* button = image.GetObject().AddComponent<VibrateButton>();
    button->m_vibration = "hero/Vibrate";
    button->m_noVibration = "hero/Still";
    button->m_image = &image;
    button->m_pushButton = image.GetObject().AddComponent<PushButton>();
    button->m_datas = &Datas(game);
    game.Read();
    // The preference starts switched on, so the first click turns it off and the second turns it
    // on again.
    EXPECT_EQ(image.sprite.texture, "hero/Vibrate");

    auto& haptics = dynamic_cast<LoggingHaptics&>(Platform::haptics());
    // Pulses may have been logged on the way into the hub, so both halves of the test compare
    // against this count.
    const std::size_t before = haptics.played().size();
    ASSERT_TRUE(game.player().ClickNode("VibrateSwitch"));
    EXPECT_FALSE(Datas(game).isVibrationActive());
    EXPECT_EQ(image.sprite.texture, "hero/Still");
    EXPECT_EQ(haptics.played().size(), before) << "switched off, the pulse is not felt";

    game.Read();
    ASSERT_TRUE(game.player().ClickNode("VibrateSwitch"));
    EXPECT_TRUE(Datas(game).isVibrationActive());
    EXPECT_EQ(image.sprite.texture, "hero/Vibrate");
    // The button's own tap may follow the pulse.
    const auto& played = haptics.played();
    // Searches only the entries added since the count was taken; an earlier medium impact would
    // otherwise satisfy the check.
    EXPECT_NE(std::find(played.begin() + static_cast<std::ptrdiff_t>(before), played.end(),
                        AHaptics::Pattern::MediumImpact),
              played.end());
}

} // namespace
} // namespace ostrel
