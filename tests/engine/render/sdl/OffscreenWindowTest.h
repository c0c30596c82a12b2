// The fixture of the window's tests: the game's window on SDL's offscreen video driver, drawn by
// SDL's software renderer, with real SDL events and no display needed.
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace ostrel
{

class OffscreenWindowTest : public ::testing::Test
{
protected:
    // Skips the test when SDL cannot open an offscreen window.
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = SdlWindow::Create("test", {540.0f, 960.0f}, error);
        if (!window)
            GTEST_SKIP() << "no offscreen window: " << error;
        input.AddSource(*window);
    }
    void TearDown() override
    {
        if (window)
            input.RemoveSource(*window);
    }

    Engine engine;
    Input input{engine};
    std::unique_ptr<SdlWindow> window;
};

} // namespace ostrel
