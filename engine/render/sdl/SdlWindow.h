// The game's window: SDL2 with the hardware renderer (software if none), vsync, resizable, the
// logical canvas letterboxed in it. It is also the input device: the mouse is finger 0, touch
// screens add fingers 1 and up, Escape is the back key; closing the window asks the engine to
// quit and minimising it pauses the application. A frame that shows what the window already
// shows is neither drawn nor presented (see PresentGate).
#pragma once

#include "engine/input/Input.h"
#include "engine/render/ARenderBackend.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ostrel
{

class SdlWindow final : public ARenderBackend, public AInputSource
{
public:
    // Nothing (with `error` set to SDL's reason) when there is no display or no renderer.
    [[nodiscard]] static std::unique_ptr<SdlWindow> Create(const std::string& title, Vec2 canvasSize,
                                                           std::string& error);
    ~SdlWindow() override;

    Vec2 canvasSize() const override { return m_canvasSize; }
    // Draws and presents the frame unless it shows what is on screen already and the window
    // was not exposed or resized since.
    void Render(const DrawList& list, Color clearColor) override;
    void RenderToTexture(const std::string& name, Vec2 size, const DrawList& list, Color clearColor) override;
    Vec2 MeasureText(const TextCommand& text) override;
    bool SaveScreenshot(const std::string& path) override;

    // Reads SDL's queued events into `input`; window events go to the running engine.
    void Poll(Input& input) override;

    // Frames drawn and presented since creation; frames skipped as unchanged are not counted.
    std::uint64_t framesPresented() const;

private:
    struct State;
    explicit SdlWindow(Vec2 canvasSize);

    Vec2 m_canvasSize;
    std::unique_ptr<State> m_state;
};

// Our key for an SDL key code (SDL_Keycode values), or nothing for keys the game does not use.
[[nodiscard]] std::optional<KeyCode> KeyFromSdlKeycode(std::int32_t keycode);

} // namespace ostrel
