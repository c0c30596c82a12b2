#include "tests/engine/render/sdl/OffscreenWindowTest.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace ostrel
{
namespace
{

class WindowInputTest : public OffscreenWindowTest
{
protected:
    void PushMouse(Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        }
        else
        {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
    void PushKey(Uint32 type, SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
};

TEST_F(WindowInputTest, TheMouseIsFingerZeroAndEscapeIsBack)
{
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    engine.Step();
    ASSERT_NE(input.GetTouch(0), nullptr);
    EXPECT_EQ(input.GetTouch(0)->phase, Touch::Phase::Began);
    EXPECT_EQ(input.GetTouch(0)->position, (Vec2{100.0f, 200.0f}));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Back));

    PushMouse(SDL_MOUSEMOTION, 120, 260);
    engine.Step();
    EXPECT_EQ(input.GetTouch(0)->phase, Touch::Phase::Moved);
    PushMouse(SDL_MOUSEBUTTONUP, 120, 260);
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    engine.Step();
    EXPECT_EQ(input.GetTouch(0)->phase, Touch::Phase::Ended);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Back));

    PushMouse(SDL_MOUSEMOTION, 10, 10); // no button held: no finger
    engine.Step();
    EXPECT_EQ(input.touchCount(), 0u);
}

TEST_F(WindowInputTest, TypedTextArrivesAsText)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", "h\xC3\xA9");
    SDL_PushEvent(&event);
    engine.Step();
    EXPECT_EQ(input.inputString(), "h\xC3\xA9");
}

TEST_F(WindowInputTest, ClosingTheWindowAsksTheEngineToQuit)
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    engine.Step();
    EXPECT_TRUE(engine.quitRequested());
}

} // namespace
} // namespace ostrel
