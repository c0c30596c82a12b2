#include "engine/render/PresentGate.h"
#include "engine/render/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ostrel
{
namespace
{

struct Frame
{
    DrawList list;
    Color clearColor = Color::FromRgb(0x101018);
};

Frame StillFrame()
{
    Frame frame;
    QuadCommand quad;
    quad.sprite = "ui/rounded";
    quad.rect = {20.0f, 40.0f, 200.0f, 80.0f};
    frame.list.AddQuad({DrawList::kOverlayCamera, 0, 0, 0}, quad);
    TextCommand text;
    text.text = "Touch to start";
    text.rect = {20.0f, 40.0f, 200.0f, 80.0f};
    frame.list.AddText({DrawList::kOverlayCamera, 0, 1, 0}, text);
    frame.list.Sort();
    return frame;
}

// The frame's list again, with `change` applied to each command.
void EachCommand(Frame& frame, void (*change)(DrawCommand&))
{
    DrawList changed;
    for (DrawCommand command : frame.list.commands())
    {
        change(command);
        changed.Add(std::move(command));
    }
    frame.list = std::move(changed);
}

// What happens between two frames that otherwise draw the same list.
struct Between
{
    const char* name;
    void (*change)(PresentGate& gate, Frame& frame);
    bool presents;
};

const Between kBetween[] = {
    {"nothing", [](PresentGate&, Frame&) {}, false},
    {"a quad moves a pixel",
     [](PresentGate&, Frame& frame)
     { EachCommand(frame, [](DrawCommand& command) { command.quad.rect.x += 1.0f; }); },
     true},
    {"a text changes",
     [](PresentGate&, Frame& frame)
     { EachCommand(frame, [](DrawCommand& command) { command.text.text += "!"; }); },
     true},
    {"a command is added",
     [](PresentGate&, Frame& frame) {
         frame.list.AddQuad({DrawList::kOverlayCamera, 0, 2, 0}, {});
     },
     true},
    {"the clear colour changes", [](PresentGate&, Frame& frame) { frame.clearColor = Color::Black(); }, true},
    {"the window is exposed or resized", [](PresentGate& gate, Frame&) { gate.Invalidate(); }, true},
    {"a sprite is replaced",
     [](PresentGate&, Frame&)
     { SpriteRegistry::Get().Register("test/present-gate", Image(2, 2, Color::White())); },
     true},
    {"a texture picture changes",
     [](PresentGate& gate, Frame&)
     {
         DrawList picture;
         picture.AddQuad({0, 0, 0, 0}, {});
         EXPECT_TRUE(gate.ShouldDrawTexture("fight/minimap", {64.0f, 64.0f}, picture, Color::Clear()));
     },
     true},
};

TEST(PresentGateTest, AFrameIsPresentedOnlyWhenWhatItShowsChanged)
{
    for (const Between& between : kBetween)
    {
        SCOPED_TRACE(between.name);
        PresentGate gate;
        Frame frame = StillFrame();
        EXPECT_TRUE(gate.ShouldPresent(frame.list, frame.clearColor)) << "the first frame";
        between.change(gate, frame);
        EXPECT_EQ(gate.ShouldPresent(frame.list, frame.clearColor), between.presents);
        EXPECT_FALSE(gate.ShouldPresent(frame.list, frame.clearColor)) << "the same frame again";
    }
}

TEST(PresentGateTest, ATexturePictureIsDrawnAgainOnlyWhenItChanged)
{
    PresentGate gate;
    DrawList picture;
    picture.AddQuad({0, 0, 0, 0}, {});
    EXPECT_TRUE(gate.ShouldDrawTexture("fight/minimap", {64.0f, 64.0f}, picture, Color::Clear()));
    EXPECT_FALSE(gate.ShouldDrawTexture("fight/minimap", {64.0f, 64.0f}, picture, Color::Clear()));
    EXPECT_TRUE(gate.ShouldDrawTexture("fight/minimap", {128.0f, 64.0f}, picture, Color::Clear()));
    EXPECT_TRUE(gate.ShouldDrawTexture("fight/portrait", {128.0f, 64.0f}, picture, Color::Clear()));
}

TEST(PresentGateTest, ThePresentedFrameIsKeptToDrawAgain)
{
    PresentGate gate;
    const Frame frame = StillFrame();
    ASSERT_TRUE(gate.ShouldPresent(frame.list, frame.clearColor));
    EXPECT_EQ(gate.lastCommands(), frame.list.commands());
    EXPECT_EQ(gate.lastClearColor(), frame.clearColor);
}

} // namespace
} // namespace ostrel
