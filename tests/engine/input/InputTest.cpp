#include "engine/input/Input.h"
#include "engine/core/Engine.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputTestDriver.h"
#include "tests/support/Fifo.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace ostrel
{
namespace
{

using Phase = Touch::Phase;

class InputTest : public ::testing::Test
{
protected:
    Engine engine;
    Input input{engine};

    std::optional<Phase> PhaseOf(int finger) const
    {
        const Touch* touch = input.GetTouch(finger);
        return touch ? std::optional<Phase>(touch->phase) : std::nullopt;
    }
};

TEST_F(InputTest, AFingerGoesThroughItsPhasesFrameByFrame)
{
    input.InjectTouchDown(0, {10, 20});
    engine.Step();
    EXPECT_EQ(PhaseOf(0), Phase::Began);
    engine.Step();
    EXPECT_EQ(PhaseOf(0), Phase::Stationary);
    input.InjectTouchMove(0, {15, 18});
    input.InjectTouchMove(0, {30, 40});
    engine.Step();
    ASSERT_EQ(PhaseOf(0), Phase::Moved);
    EXPECT_EQ(input.GetTouch(0)->deltaPosition, (Vec2{20, 20}));
    input.InjectTouchUp(0, {31, 41});
    engine.Step();
    EXPECT_EQ(PhaseOf(0), Phase::Ended);
    EXPECT_EQ(input.GetTouch(0)->position, (Vec2{31, 41}));
    engine.Step();
    EXPECT_EQ(input.touchCount(), 0u);
}

TEST_F(InputTest, ATapBetweenTwoFramesIsNotLost)
{
    input.InjectTouchDown(0, {5, 5});
    input.InjectTouchUp(0, {5, 5});
    input.InjectKeyDown(KeyCode::Back);
    input.InjectKeyUp(KeyCode::Back);
    engine.Step();
    EXPECT_EQ(PhaseOf(0), Phase::Began);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Back)); // waits behind the tap, in order
    engine.Step();
    EXPECT_EQ(PhaseOf(0), Phase::Ended);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Back));
    EXPECT_TRUE(input.GetKey(KeyCode::Back));
    engine.Step();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Back));
    EXPECT_FALSE(input.GetKey(KeyCode::Back));
    engine.Step();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Back));
}

TEST_F(InputTest, FingersAreListedInOrderAndStrayEventsAreDropped)
{
    input.InjectTouchMove(3, {1, 1}); // never went down
    input.InjectTouchUp(4, {1, 1});
    input.InjectTouchDown(2, {1, 1});
    input.InjectTouchDown(0, {2, 2});
    engine.Step();
    ASSERT_EQ(input.touchCount(), 2u);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[1].fingerId, 2);
    input.InjectTouchCancel(2);
    engine.Step();
    EXPECT_EQ(PhaseOf(2), Phase::Canceled);
    EXPECT_EQ(PhaseOf(0), Phase::Stationary);
    EXPECT_EQ(input.frameEvents().size(), 1u);
}

TEST_F(InputTest, TheDriverTapsDragsAndPressesKeys)
{
    InputTestDriver driver(engine, input);
    std::vector<std::pair<Phase, Vec2>> seen;
    input.updated.Add(
        [&]()
        {
            if (const Touch* touch = input.GetTouch(0))
                seen.emplace_back(touch->phase, touch->position);
        });
    driver.Drag({0, 0}, {100, 50}, 2);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, Phase::Began);
    EXPECT_EQ(seen[1], std::make_pair(Phase::Moved, Vec2{50, 25}));
    EXPECT_EQ(seen[2], std::make_pair(Phase::Moved, Vec2{100, 50}));
    EXPECT_EQ(seen[3].first, Phase::Ended);

    bool backSeen = false;
    input.updated.Add([&]() { backSeen = backSeen || input.GetKeyDown(KeyCode::Back); });
    driver.PressKey(KeyCode::Back);
    EXPECT_TRUE(backSeen);

    EXPECT_FALSE(driver.ClickNode("Play"));
    driver.SetNodeLocator(
        [](const std::string& name) {
            return name == "Play" ? std::optional<Vec2>(Vec2{270, 800}) : std::nullopt;
        });
    seen.clear();
    EXPECT_FALSE(driver.ClickNode("Quit"));
    EXPECT_TRUE(driver.ClickNode("Play"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(Phase::Began, Vec2{270, 800}));
}

TEST_F(InputTest, TypedTextIsJoinedForItsFrameAndNeverWaitsBehindAKey)
{
    input.InjectKeyDown(KeyCode::A);
    input.InjectKeyUp(KeyCode::A); // waits for the next frame
    input.InjectText("a");
    input.InjectText("");
    engine.Step();
    // The text queued behind the waiting key-up keeps its order and waits with it.
    EXPECT_EQ(input.inputString(), "");
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    input.InjectText("\xC3\xA9");
    engine.Step();
    EXPECT_EQ(input.inputString(), "a\xC3\xA9");
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    ASSERT_EQ(input.frameEvents().size(), 3u); // the empty text is dropped
    EXPECT_EQ(input.frameEvents()[1].kind, InputEvent::Kind::Text);
    engine.Step();
    EXPECT_EQ(input.inputString(), "");
}

TEST(InputReplay, RefusesMalformedLinesWithTheirNumber)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 down 0 1 2\nx down 0 1 2", "line 2: the frame is not a whole number"},
        {"5 keydown Back\n4 keyup Back", "line 2: frames must not go back"},
        {"0 swipe 0 1 2", "line 1: unknown event \"swipe\""},
        {"0 down 0 1", "line 1: \"down\" takes a finger, x and y"},
        {"0 down 256 1 2", "line 1: the finger is not a number from 0 to 255"},
        {"0 down -1 1 2", "line 1: the finger is not a number from 0 to 255"},
        {"0 move 0 nan 2", "line 1: a position is not a finite number of pixels"},
        {"0 move 0 1e9 2", "line 1: a position is not a finite number of pixels"},
        {"0 keydown Escape", "line 1: unknown key \"Escape\""},
        {"0 cancel", "line 1: \"cancel\" takes a finger"},
        {"-1 keydown Back", "line 1: the frame is not a whole number"},
        {"0 text", "line 1: \"text\" takes one word of text"},
        {"0 text a b", "line 1: \"text\" takes one word of text"},
        {"0 text a%4", "line 1: a %XX escape of the text is broken"},
        {"0 text %G1", "line 1: a %XX escape of the text is broken"},
        {"0 text %-1", "line 1: a %XX escape of the text is broken"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(InputReplay::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(InputReplay, ReplaysWhatTheRecorderWrote)
{
    std::string recorded;
    {
        Engine engine;
        Input input(engine);
        InputRecorder recorder(input);
        InputTestDriver driver(engine, input);
        driver.AdvanceFrames(2);
        driver.Drag({10.5f, 20}, {30, 40}, 1, 1);
        driver.PressKey(KeyCode::KeypadPlus);
        driver.TypeText("a b%\xC3\xA9");
        recorded = recorder.text();
    }
    EXPECT_EQ(recorded, "2 down 1 10.5 20\n3 move 1 30 40\n4 up 1 30 40\n5 keydown KeypadPlus\n6 keyup "
                        "KeypadPlus\n7 text a%20b%25%C3%A9\n");

    std::string error;
    auto replay = InputReplay::Parse("# a recorded drag\n\n" + recorded, error);
    ASSERT_TRUE(replay) << error;
    Engine engine;
    Input input(engine);
    input.AddSource(*replay);
    InputRecorder again(input);
    engine.RunFrames(8);
    EXPECT_TRUE(replay->finished());
    EXPECT_EQ(again.text(), recorded);
    input.RemoveSource(*replay);
}

// A replay is a small regular file: what never ends, blocks or only claims to be a file is an
// error, never an empty replay.
TEST(InputReplay, LoadsOnlyABoundedRegularFile)
{
    testing::TempDataDir data;
    const auto replayFile = data.path() / "touches.txt";
    std::ofstream(replayFile) << "2 down 1 10 20\n3 up 1 10 20\n";
    const auto fifo = data.path() / "touches.fifo";
    ASSERT_TRUE(testing::MakeFifo(fifo));
    std::string error;
    const auto loaded = InputReplay::Load(replayFile.string(), error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->entries().size(), 2u);

    for (const std::string& refused : {std::string("/dev/zero"), data.path().string(),
                                       std::string("/proc/self/status"), (data.path() / "missing").string()})
    {
        error.clear();
        EXPECT_FALSE(InputReplay::Load(refused, error)) << refused;
        EXPECT_NE(error.find(refused), std::string::npos) << error;
    }
    bool refusedFifo = false;
    EXPECT_TRUE(testing::ReturnsWithoutBlocking(fifo, [&]
                                                { refusedFifo = !InputReplay::Load(fifo.string(), error); }));
    EXPECT_TRUE(refusedFifo);
}

} // namespace
} // namespace ostrel
