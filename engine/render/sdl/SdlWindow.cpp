#include "engine/render/sdl/SdlWindow.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/render/PresentGate.h"
#include "engine/render/sdl/SdlCanvas.h"

#include <SDL_image.h>

#include <cmath>
#include <map>

namespace ostrel
{

struct SdlWindow::State
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlCanvas> canvas;
    PresentGate gate;
    // False once a frame was skipped: after a present the back buffer no longer holds the
    // frame on screen, so reading pixels needs that frame drawn again.
    bool backBufferDrawn = false;
    std::uint64_t framesPresented = 0;
    bool librariesAcquired = false;
    bool mouseDown = false;
    // SDL finger ids are 64-bit and per device; ours are small, from 1 (0 is the mouse).
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
};

std::optional<KeyCode> KeyFromSdlKeycode(std::int32_t keycode)
{
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (keycode - SDLK_0));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (keycode - SDLK_F1));
    switch (keycode)
    {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_KP_DIVIDE:
        return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
        return KeyCode::KeypadMultiply;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    default:
        return std::nullopt;
    }
}

SdlWindow::SdlWindow(Vec2 canvasSize) : m_canvasSize(canvasSize), m_state(std::make_unique<State>()) {}

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, Vec2 canvasSize, std::string& error)
{
    const int width = static_cast<int>(std::lround(canvasSize.x));
    const int height = static_cast<int>(std::lround(canvasSize.y));
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
    {
        error = "the canvas must be 1 to 8192 pixels a side";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow(canvasSize));
    State& state = *window->m_state;
    if (!SdlLibraries::Acquire(true, error))
        return nullptr;
    state.librariesAcquired = true;
    // A touch screen reports fingers itself; mouse events made up from touches would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    state.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state.window)
    {
        error = SDL_GetError();
        return nullptr;
    }
    state.renderer =
        SDL_CreateRenderer(state.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!state.renderer)
    {
        Log::Warning(std::string("No hardware renderer (") + SDL_GetError() + "); drawing in software");
        state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!state.renderer)
    {
        error = SDL_GetError();
        return nullptr;
    }
    // Letterboxing: the canvas keeps its aspect in any window size, mouse positions arrive in
    // canvas pixels.
    SDL_RenderSetLogicalSize(state.renderer, width, height);
    state.canvas = std::make_unique<SdlCanvas>(state.renderer, canvasSize);
    return window;
}

SdlWindow::~SdlWindow()
{
    m_state->canvas.reset();
    if (m_state->renderer)
        SDL_DestroyRenderer(m_state->renderer);
    if (m_state->window)
        SDL_DestroyWindow(m_state->window);
    if (m_state->librariesAcquired)
        SdlLibraries::Release(true);
}

namespace
{

void DrawFrame(SDL_Renderer* renderer, SdlCanvas& canvas, const DrawList& list, Color clearColor)
{
    // The bars outside the canvas stay black; the canvas clears to the game's colour.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    canvas.Draw(list, clearColor);
}

// The window events after which the pixels on screen are gone or shown at another scale.
bool LosesPixels(const SDL_Event& event)
{
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
        return true;
    if (event.type != SDL_WINDOWEVENT)
        return false;
    switch (event.window.event)
    {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        return true;
    default:
        return false;
    }
}

} // namespace

void SdlWindow::Render(const DrawList& list, Color clearColor)
{
    State& state = *m_state;
    if (!state.gate.ShouldPresent(list, clearColor))
    {
        state.backBufferDrawn = false;
        return;
    }
    DrawFrame(state.renderer, *state.canvas, list, clearColor);
    SDL_RenderPresent(state.renderer);
    state.backBufferDrawn = true;
    ++state.framesPresented;
}

void SdlWindow::RenderToTexture(const std::string& name, Vec2 size, const DrawList& list, Color clearColor)
{
    if (m_state->gate.ShouldDrawTexture(name, size, list, clearColor))
        m_state->canvas->DrawToTexture(name, size, list, clearColor);
}

std::uint64_t SdlWindow::framesPresented() const
{
    return m_state->framesPresented;
}

Vec2 SdlWindow::MeasureText(const TextCommand& text)
{
    return m_state->canvas->MeasureText(text);
}

bool SdlWindow::SaveScreenshot(const std::string& path)
{
    State& state = *m_state;
    if (!state.backBufferDrawn)
    {
        DrawList shown;
        for (const DrawCommand& command : state.gate.lastCommands())
            shown.Add(command);
        DrawFrame(state.renderer, *state.canvas, shown, state.gate.lastClearColor());
        state.backBufferDrawn = true;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_state->renderer, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    bool saved = surface &&
                 SDL_RenderReadPixels(m_state->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                      surface->pitch) == 0 &&
                 IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved)
        Log::Error("Cannot write the screenshot " + path + ": " + SDL_GetError());
    if (surface)
        SDL_FreeSurface(surface);
    return saved;
}

void SdlWindow::Poll(Input& input)
{
    State& state = *m_state;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (LosesPixels(event))
            state.gate.Invalidate();
        switch (event.type)
        {
        case SDL_QUIT:
            if (Engine::Exists())
                Engine::Current().RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (Engine::Exists() && event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                Engine::Current().SetApplicationPaused(true);
            else if (Engine::Exists() && event.window.event == SDL_WINDOWEVENT_RESTORED)
                Engine::Current().SetApplicationPaused(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            {
                state.mouseDown = true;
                input.InjectTouchDown(
                    0, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (state.mouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
                input.InjectTouchMove(
                    0, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && state.mouseDown)
            {
                state.mouseDown = false;
                input.InjectTouchUp(0,
                                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            int windowWidth = 0;
            int windowHeight = 0;
            SDL_GetWindowSize(state.window, &windowWidth, &windowHeight);
            float x = 0.0f;
            float y = 0.0f;
            SDL_RenderWindowToLogical(
                state.renderer, static_cast<int>(event.tfinger.x * static_cast<float>(windowWidth)),
                static_cast<int>(event.tfinger.y * static_cast<float>(windowHeight)), &x, &y);
            const auto key = std::make_pair(event.tfinger.touchId, event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN)
            {
                int id = 1;
                for (bool taken = true; taken;)
                {
                    taken = false;
                    for (const auto& [other, otherId] : state.fingers)
                        if (otherId == id)
                        {
                            taken = true;
                            ++id;
                        }
                }
                state.fingers[key] = id;
                input.InjectTouchDown(id, {x, y});
                break;
            }
            const auto found = state.fingers.find(key);
            if (found == state.fingers.end())
                break;
            if (event.type == SDL_FINGERMOTION)
                input.InjectTouchMove(found->second, {x, y});
            else
            {
                input.InjectTouchUp(found->second, {x, y});
                state.fingers.erase(found);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat == 0)
                if (const auto key = KeyFromSdlKeycode(event.key.keysym.sym))
                {
                    if (event.type == SDL_KEYDOWN)
                        input.InjectKeyDown(*key);
                    else
                        input.InjectKeyUp(*key);
                }
            break;
        case SDL_TEXTINPUT:
            input.InjectText(event.text.text);
            break;
        default:
            break;
        }
    }
}

} // namespace ostrel
