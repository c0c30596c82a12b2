/*
 * Plays the tutorial in a running game and checks what each step shows, what it blocks and when
 * progress is saved. The first test drives the shipped phases with touches, using two games in
 * turn on one data folder, so the second must pick up what the first saved. Tests with phases of
 * their own replace m_tutoPhases, set the profile's tutoStepIndex and then call Init, because Init
 * starts from those two values; they go on by firing the static events themselves. TutoManager,
 * Grid and the events are reached through statics, so only one game is alive at a time. The last
 * test feeds JSON to the content reader and needs no game.
 */
#include "screens/campaign/TutoManager.h"
#include "engine/json/JsonText.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "framework/UiTheme.h"
#include "screens/campaign/MainMenuTopCanvas.h"
#include "screens/campaign/PreGamePanel.h"
#include "screens/campaign/TutoContent.h"
#include "screens/campaign/WinPanel.h"
#include "screens/heroes/BenchCharacterCard.h"
#include "screens/heroes/HeroesPanel.h"
#include "services/analytics/AnalyticsLog.h"
#include "staging/CharacterPreview.h"
#include "staging/Grid.h"
#include "tests/screens/campaign/HubGame.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{

using testing::HubGame;
using testing::TempDataDir;

class TutoManagerTest : public ::testing::Test
{
protected:
    // Runs even when an ASSERT ends the test early, and after the locals of the test body are
    // gone, so the process state is dropped once the game itself has been destroyed.
    ~TutoManagerTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }
};

// A new account meets the first fight's steps in order: the start button alone takes a touch,
// team set-up's fight button is highlighted with the grid blocked, the win's Next button ends the
// phase and saves it with the server. The next start resumes at the saved phase.
TEST_F(TutoManagerTest, ANewAccountIsLedThroughTheFirstFightAndTheNextStartResumesAtTheSavedPhase)
{
    // Declared outside the block below because it must outlive the first game: the log is read
    // from it and the second game is built on it.
    TempDataDir folder;
    {
        // The block destroys the first game before its log is read and before the second game
        // exists, so two games never share the folder or TutoManager::Instance().
        std::string error;
        std::unique_ptr<HubGame> pictured = HubGame::Pictured(error, &folder);
        // The skip returns from the whole test, so without a renderer the resumed half is not
        // played either, although it takes no picture.
        if (!pictured)
            GTEST_SKIP() << "no software renderer: " << error;
        HubGame& game = *pictured;
        // Must be set before EnterHub; a game that leaves it alone enters with the tutorial
        // already done, as the test of the shipped phases checks.
        game.followTutorial = true;
        ASSERT_TRUE(game.EnterHub());
        PreGamePanel& preGame = game.ui().GetPanel<PreGamePanel>();
        // Points the hub at the same PreGamePanel object that the wait after the Start touch
        // compares with currentPanel().
        game.hub().m_preGamePanel = Ref<APreGamePanel>(&preGame, &preGame);
        game.Read();

        TutoManager& tutorial = *TutoManager::Instance();
        ASSERT_TRUE(tutorial.isTutoBlocking());
        // Terms count from one while the phase and saved indexes count from zero: phase 0, step 0
        // reads TUTO_P1_S1.
        EXPECT_EQ(tutorial.m_tutoInstruction->term(), "TUTO_P1_S1");
        {
            SCOPED_TRACE("the highlighted start button with the hand");
            const std::optional<Image> shown = game.TakePicture("tutorial.png");
            ASSERT_TRUE(shown);
            const Color start = game.hub().m_startButton->GetObject().GetComponent<UiImage>()->color;
            EXPECT_TRUE(HubGame::Near(game.ColourAt(*shown, "Start", {0.0f, 28.0f}), start))
                << "the start button shows clear of the veil";
            EXPECT_FALSE(HubGame::Near(game.ColourAt(*shown, "Inventory", {0.0f, 28.0f}), UiTheme::kButton))
                << "the other buttons are veiled";
            EXPECT_TRUE(HubGame::Near(game.ColourAt(*shown, "Finger"), Color::FromRgb(0xF2C9A0)));
        }
        // A true result says only that the touch was sent at the button's place; the opened count
        // on the next line tells whether the button heard it.
        ASSERT_TRUE(game.player().ClickNode("Inventory"));
        EXPECT_EQ(game.screens().inventory.opened, 0) << "the veil takes touches beside the highlight";

        ASSERT_TRUE(game.player().ClickNode("Start"));
        // Waits for the step as well as the panel, since the checks below need the veil to be up
        // over team set-up.
        ASSERT_TRUE(game.AdvanceUntil(
            [&] { return game.ui().currentPanel() == &preGame && tutorial.isTutoBlocking(); }));
        EXPECT_EQ(tutorial.m_tutoInstruction->term(), "TUTO_P1_S2");
        game.Read();
        const Grid* grid = Grid::Instance();
        ASSERT_TRUE(grid && grid->m_tutorial == &tutorial) << "the grid reads the tutorial";
        EXPECT_TRUE(grid->m_tutorial->isTutoBlocking()) << "the veil blocks the grid";
        // Two steps have been shown and nothing is saved yet; the index moves once for the phase,
        // at its Next button.
        EXPECT_EQ(game.profile().tutoStepIndex, 0);

        ASSERT_TRUE(game.player().ClickNode("FightButton"));
        EXPECT_FALSE(tutorial.m_tutoParent->activeSelf()) << "nothing shows during the fight";
        WinPanel& win = game.ui().GetPanel<WinPanel>();
        // Waits at most 60 * 180 = 10800 frames for the fight to finish with no further touches.
        // The loop also ends when the frames run out, which is why the condition is asserted again
        // after it.
        for (int frame = 0; frame < 60 * 180 && !(win.answered() && tutorial.isTutoBlocking()); ++frame)
            game.player().AdvanceFrames(1);
        ASSERT_TRUE(win.answered() && tutorial.isTutoBlocking()) << "the first level is won";
        EXPECT_EQ(tutorial.m_tutoInstruction->term(), "TUTO_P1_S3");
        game.Read();
        ASSERT_TRUE(game.player().ClickNode("Next"));
        // The saved number is the phase to play next, not the one just finished: ending phase 0
        // stores 1.
        EXPECT_EQ(game.profile().tutoStepIndex, 1) << "the phase is saved";
        EXPECT_EQ(tutorial.currentTutorialPhase(), 1);
        game.Read();
    }
    {
        SCOPED_TRACE("the saved phase reported");
        std::string error;
        const std::optional<std::string> log =
            JsonText::ReadText(folder.path() / AnalyticsLog::kFileName, JsonText::kMaxFileBytes, error);
        ASSERT_TRUE(log) << error;
        std::vector<nlohmann::json> reported;
        std::istringstream lines(*log);
        // The log holds one JSON value per line. Lines that do not parse and events with other
        // names are skipped, so the comparison sees the tutorial's reports alone, in the order
        // they were written.
        for (std::string line; std::getline(lines, line);)
            if (std::optional<nlohmann::json> event = JsonText::Parse(line);
                event && (event->value("event", "") == "TutoStepFinished" ||
                          event->value("event", "") == "tutorial_completion"))
                reported.push_back(*event);
        // One finished phase gives one record per service, although it had three steps: the index
        // reported is the phase's, 0. JSON equality tells the number 0 from the string "0", so the
        // type each service receives is checked too, and a repeated report would make the arrays
        // differ.
        const nlohmann::json expected = nlohmann::json::array(
            {{{"service", "engine"}, {"event", "TutoStepFinished"}, {"parameters", {{"stepIndex", 0}}}},
             {{"service", "hosted"}, {"event", "TutoStepFinished"}, {"parameters", {{"stepIndex", "0"}}}},
             {{"service", "attribution"},
              {"event", "tutorial_completion"},
              {"parameters", {{"success", ""}, {"tutorial_id", "0"}}}}});
        EXPECT_EQ(nlohmann::json(reported), expected);
    }
    HubGame again(folder);
    again.followTutorial = true;
    ASSERT_TRUE(again.EnterHub());
    EXPECT_EQ(again.profile().tutoStepIndex, 1) << "the server kept the saved phase";
    // Taken again after EnterHub, because the manager used in the block above belonged to the
    // first game.
    const TutoManager& tutorial = *TutoManager::Instance();
    EXPECT_EQ(tutorial.currentTutorialPhase(), 1);
    // Waits until a given instruction is on screen. The parent must be active as well, since a
    // matching term alone does not say that anything is shown. Gives false when the wait runs out.
    const auto shows = [&](const std::string& term)
    {
        const bool shown = again.AdvanceUntil(
            [&]
            { return tutorial.m_tutoParent->activeSelf() && tutorial.m_tutoInstruction->term() == term; });
        again.Read();
        return shown;
    };

    // The free hero pack: the vault tab once the pack is due, the open button, then the pack.
    ASSERT_TRUE(shows("TUTO_P2_S1"));
    EXPECT_TRUE(tutorial.isTutoBlocking());
    ASSERT_TRUE(again.player().ClickNode("VaultTab"));
    ASSERT_TRUE(shows("TUTO_P2_S2"));
    ASSERT_TRUE(again.player().ClickNode("HeroPacksOpen"));
    ASSERT_TRUE(shows("TUTO_P2_S3"));
    EXPECT_FALSE(tutorial.isTutoBlocking()) << "the pack takes a touch anywhere";
    ASSERT_TRUE(again.player().ClickNode("Booster"));
    // The phase is saved once the pack has been touched, while its cards are still to be turned
    // and collected; the next phase's first instruction is awaited only after Collect.
    ASSERT_TRUE(again.AdvanceUntil([&] { return again.profile().tutoStepIndex == 2; }));
    const auto showsNode = [&](const char* name)
    { return Canvas::FindNodeInputPoint(again.engine(), name).has_value(); };
    // Accepts either button, because Collect can be on offer without OpenAll having been touched;
    // OpenAll is then tapped only if it is there.
    ASSERT_TRUE(again.AdvanceUntil([&] { return showsNode("OpenAll") || showsNode("Collect"); }));
    again.Read();
    if (showsNode("OpenAll"))
    {
        ASSERT_TRUE(again.player().ClickNode("OpenAll"));
    }
    ASSERT_TRUE(again.AdvanceUntil([&] { return showsNode("Collect"); }));
    again.Read();
    ASSERT_TRUE(again.player().ClickNode("Collect"));

    // The first level-up: the heroes tab, a hero of the collection, the level button.
    ASSERT_TRUE(shows("TUTO_P3_S1"));
    ASSERT_TRUE(again.player().ClickNode("HeroesTab"));
    ASSERT_TRUE(shows("TUTO_P3_S2"));
    EXPECT_FALSE(tutorial.isTutoBlocking()) << "any hero of the collection will do";
    ASSERT_TRUE(again.player().ClickNode("HeroCard_Kops"));
    ASSERT_TRUE(shows("TUTO_P3_S3"));
    ASSERT_TRUE(again.player().ClickNode("LevelUp"));
    EXPECT_EQ(again.profile().tutoStepIndex, 3) << "the hub's offers are reachable";

    // A squad of two: the restored formation's hero does not count as the placement.
    again.Read();
    ASSERT_TRUE(again.player().ClickNode("Back"));
    again.Read();
    ASSERT_TRUE(again.player().ClickNode("CampaignTab"));
    ASSERT_TRUE(shows("TUTO_P4_S1"));
    PreGamePanel& preGame = again.ui().GetPanel<PreGamePanel>();
    // The second game has a hub and panels of its own, so this link has to be made again.
    again.hub().m_preGamePanel = Ref<APreGamePanel>(&preGame, &preGame);
    ASSERT_TRUE(again.player().ClickNode("Start"));
    ASSERT_TRUE(again.AdvanceUntil([&] { return again.ui().currentPanel() == &preGame; }));
    ASSERT_TRUE(shows("TUTO_P4_S2"));
    EXPECT_TRUE(tutorial.isTutoBlocking()) << "the bench alone takes touches";
    const Grid& grid = *Grid::Instance();
    ASSERT_EQ(grid.numAlly(), 1);
    std::string newcomer;
    // Looks the newcomer up by state instead of by name, so the test does not depend on which hero
    // the pack gave. A card that can still be dragged is one not yet placed; if there were
    // several, the last would be taken.
    for (const Ref<BenchCharacterCard>& card : preGame.benchCards())
        if (card && card->draggingState() == BenchCharacterCard::DraggingState::Enabled)
            newcomer = card->GetObject().name();
    ASSERT_FALSE(newcomer.empty()) << "the pack's hero waits on the bench";
    // A tap on the bench card is enough to place the hero: the grid goes from one ally to two
    // without a drag.
    ASSERT_TRUE(again.player().ClickNode(newcomer));
    ASSERT_TRUE(shows("TUTO_P4_S3"));
    EXPECT_EQ(grid.numAlly(), 2);
    ASSERT_TRUE(again.player().ClickNode("FightButton"));
    // Phases 0 to 3 are finished, so the saved 4 lies past the last of them and done() holds.
    EXPECT_EQ(again.profile().tutoStepIndex, 4);
    EXPECT_TRUE(tutorial.done());
    EXPECT_FALSE(tutorial.m_tutoParent->activeSelf());
}

// Every step of the shipped tutorial finds the control it highlights, and those that wait on a
// touch of it have one; the pick in the collection, whose cards are made at its opening,
// highlights nothing and so never blocks.
TEST_F(TutoManagerTest, TheShippedPhasesFindTheirControls)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    const TutoManager& tutorial = *TutoManager::Instance();
    // Without a lower bound, an empty phase list would let the loops below pass without checking
    // anything.
    ASSERT_GE(tutorial.m_tutoPhases.size(), 4u);
    EXPECT_TRUE(tutorial.done()) << "the fixture's account has it done";
    for (const TutoPhase& phase : tutorial.m_tutoPhases)
        for (const TutoStep& step : phase.m_steps)
        {
            const bool touched = step.m_finishTrigger == FinishTriggerType::ButtonClick;
            // Compares in both directions: a step that needs a control must have found it, and a
            // step that needs none must not carry one.
            EXPECT_EQ(static_cast<bool>(step.objectToHighlight),
                      touched || step.m_showTrigger == ShowTriggerType::ObjectTohighlightShow);
            // Closes a gap left by the equality above: a step shown by ObjectTohighlightShow and
            // ended by HeroSelectedInList could have a highlight and still satisfy it.
            EXPECT_FALSE(step.m_finishTrigger == FinishTriggerType::HeroSelectedInList &&
                         step.objectToHighlight);
        }
}

// Fills a step directly, without the checks of TutoContent. That allows combinations the content
// reader refuses, such as the ButtonClick step without a highlight in the test about too few
// heroes.
TutoStep Step(ShowTriggerType show, FinishTriggerType finish, RectTransform* highlight = nullptr)
{
    TutoStep step;
    step.m_showTrigger = show;
    step.m_finishTrigger = finish;
    step.objectToHighlight = highlight;
    return step;
}

// Each trigger as the manager meets it, on two phases of the manager's own making: a step that
// ends as it shows and saves before its phase ends, a step without a control (no veil, no hand,
// not blocking), the hero-pack signal heard once, a click of the highlighted control, and a
// control's showing.
TEST_F(TutoManagerTest, EachTriggerShowsAndEndsItsStep)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    TutoManager& tutorial = *TutoManager::Instance();
    RectTransform* inventory = game.hub().m_inventoryButton->GetObject().GetComponent<RectTransform>();
    RectTransform* start = game.hub().m_startButton->GetObject().GetComponent<RectTransform>();
    TutoPhase first;
    // Names the step whose end saves the phase. With 0 here, the saved index becomes 1 while the
    // phase's second step is still to come.
    first.m_stepIndexThatSaveTutoEnd = 0;
    first.m_steps = {Step(ShowTriggerType::StartStep, FinishTriggerType::OnShowStep),
                     Step(ShowTriggerType::LevelFinished, FinishTriggerType::HeroSelectedInList)};
    TutoPhase second;
    // The last step saves this time, so saving and the end of the phase fall together.
    second.m_stepIndexThatSaveTutoEnd = 1;
    second.m_steps = {
        Step(ShowTriggerType::HeroPackAvailable, FinishTriggerType::ButtonClick, inventory),
        Step(ShowTriggerType::ObjectTohighlightShow, FinishTriggerType::AddCharacterToGrid, start)};
    tutorial.m_tutoPhases = {first, second};
    // The account enters with its tutorial done; going back to 0 makes Init play the phases set
    // above.
    game.profile().tutoStepIndex = 0;
    int shown = 0;
    int ended = 0;
    // Both listeners must be in place before Init, because the first step shows and ends inside
    // that call.
    TutoManager::onStepShowned.Add(tutorial, [&](int, float, Ref<RectTransform>) { ++shown; });
    TutoManager::onStepEnded.Add(tutorial, [&] { ++ended; });

    tutorial.Init();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ended, 1) << "the first step ends as it shows";
    EXPECT_EQ(game.profile().tutoStepIndex, 1) << "saved before the phase ends";
    EXPECT_EQ(tutorial.currentTutorialPhase(), 0);
    EXPECT_FALSE(tutorial.m_tutoParent->activeSelf());

    WinPanel::onLevelFinished.Invoke(false);
    EXPECT_TRUE(tutorial.m_tutoParent->activeSelf());
    EXPECT_EQ(tutorial.m_tutoInstruction->term(), "TUTO_P1_S2");
    EXPECT_FALSE(tutorial.isTutoBlocking());
    EXPECT_FALSE(tutorial.m_tutoHand->GetObject().activeSelf());
    HeroesPanel::onHeroSelected.Invoke();
    // The phase moves on but the saved index does not: it was already 1 since the first step.
    EXPECT_EQ(tutorial.currentTutorialPhase(), 1);

    // Repeats the signal to show that a step already on screen does not react again. The three
    // shows are one in Init, one for the finished level and one here; hearing every signal would
    // give 5.
    for (int frame = 0; frame < 3; ++frame)
        MainMenuTopCanvas::onCharacterPackAvailable.Invoke();
    EXPECT_EQ(shown, 3) << "the pack's signal shows its step once";
    EXPECT_TRUE(tutorial.isTutoBlocking());
    game.Read();
    EXPECT_TRUE(tutorial.m_tutoHand->GetObject().activeInHierarchy());
    ASSERT_TRUE(game.player().ClickNode("Inventory"));
    EXPECT_FALSE(tutorial.isTutoBlocking());
    // Still 1, because this phase saves at its step 1 and only step 0 has ended.
    EXPECT_EQ(game.profile().tutoStepIndex, 1);

    // No event is fired for the next step: its trigger is the start button being on screen, which
    // is noticed once the game has run on.
    game.Read();
    EXPECT_EQ(tutorial.m_tutoInstruction->term(), "TUTO_P2_S2") << "the shown start button shows its step";
    EXPECT_TRUE(tutorial.isTutoBlocking());
    // The highlighted button is never touched; what ends a step is its finish trigger, whatever it
    // highlights.
    CharacterPreview::onCharacterSetOnGrid.Invoke();
    EXPECT_EQ(game.profile().tutoStepIndex, 2);
    EXPECT_TRUE(tutorial.done());
    EXPECT_FALSE(tutorial.m_tutoParent->activeSelf());

    // A reload into another account starts again from its saved phase, with no trigger of the
    // first run left armed.
    game.profile().tutoStepIndex = 1;
    tutorial.Init();
    // One listener, not two: this Init armed the first step of phase 1 again without keeping an
    // earlier subscription.
    EXPECT_EQ(MainMenuTopCanvas::onCharacterPackAvailable.Count(), 1u);
    game.profile().tutoStepIndex = 0;
    tutorial.Init();
    EXPECT_EQ(tutorial.currentTutorialPhase(), 0);
    // Starting from phase 0, nothing waits for a hero pack yet, so the listener armed by the
    // previous Init must be gone.
    EXPECT_EQ(MainMenuTopCanvas::onCharacterPackAvailable.Count(), 0u);
    // Both steps were shown in the first run; starting over has to clear that mark as well.
    for (const TutoStep& step : tutorial.m_tutoPhases[1].m_steps)
        EXPECT_FALSE(step.shown());
}

// A phase that needs more heroes than the account owns (a first pack with nothing new) is
// saved as done without showing, so the tutorial never waits for a placement that cannot happen.
TEST_F(TutoManagerTest, APhaseNeedingMoreHeroesThanTheAccountOwnsIsPassedOver)
{
    HubGame game;
    ASSERT_TRUE(game.EnterHub());
    TutoManager& tutorial = *TutoManager::Instance();
    TutoPhase squad;
    // One more than the account owns is the smallest number that cannot be met: with 3 heroes it
    // asks for 4.
    squad.m_minimumHeroes = static_cast<int>(game.profile().characters.size()) + 1;
    squad.m_steps = {Step(ShowTriggerType::StartStep, FinishTriggerType::ButtonClick)};
    tutorial.m_tutoPhases = {squad};
    game.profile().tutoStepIndex = 0;

    tutorial.Init();
    EXPECT_TRUE(tutorial.done());
    EXPECT_EQ(game.profile().tutoStepIndex, 1);
    EXPECT_FALSE(tutorial.m_tutoParent->activeSelf());

    // The same phase with a minimum that can be met, to show that the hero count alone caused the
    // skip.
    tutorial.m_tutoPhases.front().m_minimumHeroes = 1;
    game.profile().tutoStepIndex = 0;
    tutorial.Init();
    EXPECT_FALSE(tutorial.done()) << "with heroes enough the phase is played";
    EXPECT_TRUE(tutorial.m_tutoParent->activeSelf());
}

// Gives the reader one faulty phase at a time, so the first problem reported must be about that
// fault.
TEST(TutoContentTest, RefusesPhasesThatCouldNeverShowOrEnd)
{
    struct Case
    {
        const char* name;
        nlohmann::json phase;
        // The part of the JSON path that the first problem line has to contain.
        const char* path;
    };
    // Step indexes start at zero, so a saveStep of 1 is already out of range for a phase with a
    // single step.
    const Case cases[] = {
        {"save step past the steps", {{"saveStep", 1}, {"steps", {{{"finish", "OnShowStep"}}}}}, ".saveStep"},
        {"a click with nothing to click",
         {{"saveStep", 0}, {"steps", {{{"finish", "ButtonClick"}}}}},
         ".highlight"},
        {"an unknown trigger", {{"saveStep", 0}, {"steps", {{{"show", "Later"}}}}}, ".show"},
        {"no steps", {{"saveStep", 0}, {"steps", nlohmann::json::array()}}, ".steps"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        JsonProblems problems;
        const TutoContent content = TutoContent::Read({{"phases", {row.phase}}}, "tutorial.json", problems);
        EXPECT_TRUE(content.phases().empty());
        // Has to be fatal, since the next line takes the front of the problem list.
        ASSERT_TRUE(problems.HasErrors());
        EXPECT_NE(problems.Lines().front().find(row.path), std::string::npos) << problems.Lines().front();
    }
    // The accepted counterpart: a step that gives only a position is valid, so both triggers may
    // be left out.
    JsonProblems problems;
    const TutoContent content = TutoContent::Read(
        {{"phases", {{{"saveStep", 0}, {"steps", {{{"position", 0.2}}}}}}}}, "tutorial.json", problems);
    ASSERT_EQ(content.phases().size(), 1u);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(TutoManager::InstructionTerm(0, 1), "TUTO_P1_S2");
}

} // namespace
} // namespace ostrel
