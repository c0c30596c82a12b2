// Pictures of what an engine shows, drawn by the software renderer at the game's size for the
// window stand-ins' tests and saved in the folder the test runs in, so a person can look at them.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "framework/UiTheme.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace ostrel::testing
{

// Made before what it draws: canvases hand their drawing to the render system there is when they
// are made.
class ScreenPicture
{
public:
    explicit ScreenPicture(Engine& engine)
    {
        std::unique_ptr<SdlOffscreenBackend> backend =
            SdlOffscreenBackend::Create(UiTheme::kScreenSize, m_error);
        if (!backend)
            return;
        m_offscreen = backend.get();
        m_render = std::make_unique<RenderSystem>(engine, std::move(backend));
    }

    // Draws one frame as `fileName` and reads it back; nothing, with `error` set, when the
    // renderer could not be made or the picture not written or read.
    std::optional<Image> Take(const std::string& fileName, std::string& error)
    {
        error = m_error;
        if (!m_render)
            return std::nullopt;
        m_render->RenderFrame();
        const std::string path = (std::filesystem::current_path() / fileName).string();
        if (!m_offscreen->SaveScreenshot(path))
        {
            error = "cannot write " + path;
            return std::nullopt;
        }
        return LoadPng(path, error);
    }

private:
    std::string m_error;
    SdlOffscreenBackend* m_offscreen = nullptr;
    std::unique_ptr<RenderSystem> m_render;
};

// Colours equal but for the picture's rounding.
inline bool SameColour(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

} // namespace ostrel::testing
