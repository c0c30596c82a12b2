// Back on the campaign hub asks before the game quits: staying (or back again) keeps the hub,
// leaving quits.
#include "screens/campaign/LeaveGamePopup.h"

#include "engine/platform/Platform.h"
#include "tests/screens/campaign/HubGame.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using testing::HubGame;

// Its destructor resets the process-wide state after the test's own game is gone.
class LeaveGamePopupTest : public ::testing::Test
{
protected:
    ~LeaveGamePopupTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }
    static bool Asked(HubGame& game)
    {
        // Being visible is not enough: the popup must also be the one the manager treats as
        // active.
        const auto* popup = game.engine().FindFirstOfType<LeaveGamePopup>(true);
        return HubGame::Shown(popup) && game.ui().activePopup() == popup;
    }
};

TEST_F(LeaveGamePopupTest, BackOnTheHubAsksAndStayingOrBackAgainKeepsTheHub)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    // Both rounds run in the same hub, so the second also proves that the question can be asked
    // again after it was turned down. In that round the same key opens the popup and then closes
    // it.
    for (const bool byButton : {true, false})
    {
        game.player().PressKey(KeyCode::Back);
        game.Read();
        ASSERT_TRUE(Asked(game));
        if (byButton)
            ASSERT_TRUE(game.player().ClickNode("StayInGame"));
        else
            game.player().PressKey(KeyCode::Back);
        game.Read();
        EXPECT_FALSE(Asked(game)) << byButton;
        EXPECT_TRUE(game.InHub()) << byButton;
        EXPECT_FALSE(game.engine().quitRequested()) << byButton;
    }
}

TEST_F(LeaveGamePopupTest, LeavingQuitsTheGame)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    game.player().PressKey(KeyCode::Back);
    game.Read();
    ASSERT_TRUE(Asked(game));
    ASSERT_TRUE(game.player().ClickNode("LeaveGame"));
    // Quitting is only a request at this point, so the engine can still be read.
    EXPECT_TRUE(game.engine().quitRequested());
}

} // namespace
} // namespace ostrel
