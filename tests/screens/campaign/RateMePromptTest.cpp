#include "engine/platform/ARateMePrompt.h"
#include "engine/platform/Platform.h"
#include "screens/campaign/RatingPopup.h"
#include "tests/screens/campaign/HubGame.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using testing::HubGame;

class RateMePromptTest : public ::testing::Test
{
protected:
    ~RateMePromptTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }
};

// The main scene hands the rate-me prompt the rating popup's adapter: the prompt's question is the
// game's own popup, and the popup's answer goes back to the prompt.
TEST_F(RateMePromptTest, ThePromptAsksThroughTheRatingPopupAndTakesItsAnswer)
{
    auto& prompt = dynamic_cast<LoggingRateMePrompt&>(Platform::rateMePrompt());
    EXPECT_FALSE(prompt.hasAlert());
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    ASSERT_TRUE(prompt.hasAlert());
    ASSERT_EQ(game.ui().activePopup(), nullptr);

    prompt.Prompt();
    auto* popup = dynamic_cast<RatingPopup*>(game.ui().activePopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(HubGame::Shown(popup));
    EXPECT_FALSE(popup->ratePageShown());
    game.Read();
    popup->OnBackAction();
    ASSERT_EQ(prompt.answers().size(), 1u);
    EXPECT_EQ(prompt.answers().back(), ARateMePrompt::Answer::Negative);
}

} // namespace
} // namespace ostrel
