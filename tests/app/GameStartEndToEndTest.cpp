// The real game started headless on a fresh data folder, on the manual clock, against the backend
// stand-in on its own SQLite file, and played with injected touches only: the consent popup, the
// first-run popup, the loading screen and the way into the campaign hub; a second start on the same
// folder; a start while the backend cannot be reached.
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputTestDriver.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "framework/ApplicationManager.h"
#include "framework/GDPRPopup.h"
#include "framework/MainSceneManager.h"
#include "progression/GameDatas.h"
#include "progression/online/AdsManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/ConfirmBetaPopup.h"
#include "screens/campaign/LoadingPanel.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

constexpr Vec2 kCanvasSize{540.0f, 960.0f};
// Twenty seconds of game time: far more than a loading against the stand-in takes.
constexpr int kFrameLimit = 1200;
// What a player takes to read a screen before touching it, in frames of 1/60 s; longer than a
// button's cool-down between two clicks.
constexpr int kReadingFrames = 90;

// Sets an environment variable for a scope and puts the previous value back.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        if (m_previous)
            setenv(m_name, m_previous->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

// Only the data folder survives from one process to the next: a new start in this test process
// forgets the static state a real new process would not have.
void ForgetProcessState()
{
    ApplicationManager::ResetStatics();
    BackendManager::Reset();
    AdsManager::Reset();
}

// `ostrelfane --headless` on the data folder of the environment, prepared as main does it.
CommandLine PrepareHeadlessStart()
{
    ForgetProcessState();
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse({"--headless"}, error);
    if (!line)
    {
        ADD_FAILURE() << error;
        return {};
    }
    EXPECT_TRUE(GameRun::PrepareFolders(*line));
    return *line;
}

// One start of the game with a player's hands on it. Ending it quits the game, which saves.
class Game
{
public:
    Game()
        : m_run(PrepareHeadlessStart(), std::make_unique<NullRenderBackend>(kCanvasSize),
                std::make_unique<NullAudioBackend>(), {}),
          m_player(m_run.engine(), m_run.input())
    {
        m_player.SetNodeLocator([this](const std::string& name)
                                { return Canvas::FindNodeInputPoint(m_run.engine(), name); });
        m_consentWatch = m_run.engine().layoutPhase.Add([this] { m_consentEverShown |= ConsentShown(); });
    }
    ~Game() { m_run.engine().layoutPhase.Remove(m_consentWatch); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    InputTestDriver& player() { return m_player; }
    GameRun& run() { return m_run; }

    // Steps frames until `done` holds; false when it still does not after kFrameLimit frames.
    bool AdvanceUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < kFrameLimit && !done(); ++frame)
            m_player.AdvanceFrames(1);
        return done();
    }
    void Read() { m_player.AdvanceFrames(kReadingFrames); }

    bool ConsentShown() const
    {
        const GDPRPopup* popup = m_run.engine().FindFirstOfType<GDPRPopup>(true);
        return popup != nullptr && popup->GetObject().activeInHierarchy();
    }
    bool consentEverShown() const { return m_consentEverShown; }

    MainSceneUIManager& ui() const { return *Find<MainSceneUIManager>(); }
    LoadingPanel& loading() const { return *Find<LoadingPanel>(); }
    // The term of the loading screen's status line.
    std::string Status() const { return loading().m_loadingTextLocalisation->term(); }
    bool LoadingReady() const { return Status() == LoadingPanel::kTouchToStartTerm; }
    bool LoadingFailed() const { return Status() == LoadingPanel::kConnectionFailedTerm; }
    bool BetaPopupShown() const
    {
        const AUIPopup* popup = ui().activePopup();
        return dynamic_cast<const ConfirmBetaPopup*>(popup) != nullptr &&
               popup->GetObject().activeInHierarchy();
    }
    bool InCampaignHub() const
    {
        const AUIPanel* panel = ui().currentPanel();
        return dynamic_cast<const CampaignPanel*>(panel) != nullptr &&
               panel->GetObject().activeInHierarchy() && !loading().GetObject().activeInHierarchy();
    }

private:
    template <typename T>
    T* Find() const
    {
        T* found = m_run.engine().FindFirstOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return found;
    }

    GameRun m_run;
    InputTestDriver m_player;
    EventToken m_consentWatch = 0;
    bool m_consentEverShown = false;
};

GameDatas::SavedDatas ReadSave(const std::filesystem::path& folder)
{
    std::ifstream stream(folder / GameDatas::kSaveFileName, std::ios::binary);
    EXPECT_TRUE(stream) << "no save file in " << folder;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                          std::istreambuf_iterator<char>());
    GameDatas::SavedDatas record;
    std::string error;
    EXPECT_TRUE(GameDatas::DecodeSaveFile(bytes, record, error)) << error;
    return record;
}

class GameStartEndToEndTest : public ::testing::Test
{
protected:
    ~GameStartEndToEndTest() override
    {
        ForgetProcessState();
        Platform::UseStandIns();
    }

    // A player in Britain: the consent popup is asked for there.
    ScopedEnvironment m_locale{"LC_ALL", "en_GB.UTF-8"};
    testing::TempDataDir m_data;
};

TEST_F(GameStartEndToEndTest, ANewPlayerConsentsTakesTheBetaAndTouchesIntoTheCampaignHub)
{
    {
        Game game;
        game.player().AdvanceFrames(2);
        EXPECT_EQ(game.Status(), LoadingPanel::kLoadingTerm);
        EXPECT_FALSE(game.InCampaignHub());

        ASSERT_TRUE(game.AdvanceUntil([&] { return game.ConsentShown(); }));
        game.Read();
        ASSERT_TRUE(game.player().ClickNode("Accept"));
        EXPECT_FALSE(game.ConsentShown());
        EXPECT_EQ(game.run().services().preferences().GetInt(ApplicationManager::kGDPRAnsweredKey, -1), 1);

        ASSERT_TRUE(game.BetaPopupShown());
        ASSERT_TRUE(game.player().ClickNode("Play"));
        EXPECT_FALSE(game.BetaPopupShown());
        EXPECT_FALSE(game.run().engine().quitRequested());

        ASSERT_TRUE(game.AdvanceUntil([&] { return game.LoadingReady(); }));
        EXPECT_TRUE(game.loading().initComplete());
        EXPECT_FALSE(game.InCampaignHub());
        ASSERT_TRUE(game.player().ClickNode("TouchArea"));
        EXPECT_TRUE(game.InCampaignHub());
        EXPECT_FALSE(BackendManager::playerID().empty());
    }
    const GameDatas::SavedDatas saved = ReadSave(m_data.path());
    EXPECT_FALSE(saved.playerID.empty());
    EXPECT_EQ(saved.sessionCount, 1u);
}

// From the start to the campaign hub, answering the consent popup and the first-run popup when
// they show. The player id of the account, empty on failure.
std::string EnterCampaignHub(Game& game)
{
    if (!game.AdvanceUntil([&] { return game.LoadingReady(); }))
        return {};
    game.Read();
    if (game.ConsentShown() && !game.player().ClickNode("Accept"))
        return {};
    if (game.BetaPopupShown() && !game.player().ClickNode("Play"))
        return {};
    game.Read();
    if (!game.player().ClickNode("TouchArea") || !game.InCampaignHub())
        return {};
    return BackendManager::playerID();
}

TEST_F(GameStartEndToEndTest, ASecondStartLogsIntoTheSameAccountAndDoesNotAskConsentAgain)
{
    std::string firstId;
    {
        Game first;
        firstId = EnterCampaignHub(first);
        ASSERT_FALSE(firstId.empty());
        EXPECT_TRUE(first.consentEverShown());
    }
    {
        Game second;
        EXPECT_EQ(EnterCampaignHub(second), firstId);
        EXPECT_FALSE(second.consentEverShown());
    }
    const GameDatas::SavedDatas saved = ReadSave(m_data.path());
    EXPECT_EQ(saved.playerID, firstId);
    EXPECT_EQ(saved.sessionCount, 2u);
}

TEST_F(GameStartEndToEndTest, AFailedLoadingShowsTheFailureAndATouchLogsInAgain)
{
    {
        Game game;
        bool offline = true;
        InProcessTransport* transport = game.run().services().transport();
        ASSERT_NE(transport, nullptr);
        transport->SetFailure(
            [&offline](const BackendRequest&) -> std::optional<BackendError>
            {
                if (offline)
                    return BackendError{BackendError::Code::Transport, "no network"};
                return std::nullopt;
            });

        ASSERT_TRUE(game.AdvanceUntil([&] { return game.LoadingFailed(); }));
        EXPECT_FALSE(game.loading().initComplete());
        EXPECT_FALSE(game.BetaPopupShown());
        EXPECT_FALSE(game.ConsentShown());

        offline = false;
        game.Read();
        ASSERT_TRUE(game.player().ClickNode("TouchArea"));
        EXPECT_EQ(game.Status(), LoadingPanel::kLoadingTerm);
        EXPECT_FALSE(game.InCampaignHub());

        EXPECT_FALSE(EnterCampaignHub(game).empty());
        // After a failed loading the ads, and their consent question, wait for the next run.
        EXPECT_FALSE(game.consentEverShown());
    }
    EXPECT_FALSE(ReadSave(m_data.path()).playerID.empty());
}

} // namespace
} // namespace ostrel
