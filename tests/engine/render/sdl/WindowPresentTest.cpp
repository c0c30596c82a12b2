#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "tests/engine/render/sdl/OffscreenWindowTest.h"
#include "tests/support/TempDataDir.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace ostrel
{
namespace
{

constexpr Color kRed = Color::FromRgb(0xE02020);
constexpr Color kBackground = Color::FromRgb(0x203040);

class WindowPresentTest : public OffscreenWindowTest
{
protected:
    void SetUp() override
    {
        OffscreenWindowTest::SetUp();
        if (IsSkipped())
            return;
        QuadCommand quad;
        quad.color = kRed;
        quad.rect = {220.0f, 430.0f, 100.0f, 100.0f};
        still.AddQuad({DrawList::kOverlayCamera, 0, 0, 0}, quad);
        // Events of the window's creation are read before the frames the tests count.
        engine.Step();
        window->Render(still, kBackground);
    }

    void PushWindowEvent(Uint8 which)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = which;
        event.window.windowID = 1;
        SDL_PushEvent(&event);
        engine.Step();
    }

    testing::TempDataDir folder;
    DrawList still;
};

TEST_F(WindowPresentTest, AStillFrameIsPresentedAgainOnlyAfterAnExposeOrAResize)
{
    const std::uint64_t first = window->framesPresented();
    window->Render(still, kBackground);
    window->Render(still, kBackground);
    EXPECT_EQ(window->framesPresented(), first);

    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    window->Render(still, kBackground);
    EXPECT_EQ(window->framesPresented(), first + 1);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    window->Render(still, kBackground);
    EXPECT_EQ(window->framesPresented(), first + 2);
    PushWindowEvent(SDL_WINDOWEVENT_MOVED);
    window->Render(still, kBackground);
    EXPECT_EQ(window->framesPresented(), first + 2);

    window->Render(still, Color::Black());
    EXPECT_EQ(window->framesPresented(), first + 3);
}

TEST_F(WindowPresentTest, AScreenshotAfterASkippedFrameShowsThatFrame)
{
    window->Render(still, kBackground);
    const std::string path = (folder.path() / "frame.png").string();
    ASSERT_TRUE(window->SaveScreenshot(path));
    std::string error;
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    const auto near = [](Color a, Color b)
    { return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f; };
    EXPECT_TRUE(near(image->GetPixel(270, 480), kRed));
    EXPECT_TRUE(near(image->GetPixel(20, 20), kBackground));
}

} // namespace
} // namespace ostrel
