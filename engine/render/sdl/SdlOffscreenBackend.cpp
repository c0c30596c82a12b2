#include "engine/render/sdl/SdlOffscreenBackend.h"

#include "engine/io/Log.h"
#include "engine/render/sdl/SdlCanvas.h"

#include <SDL_image.h>

#include <cmath>
#include <cstring>

namespace ostrel
{

struct SdlOffscreenBackend::State
{
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlCanvas> canvas;
    bool librariesAcquired = false;
};

namespace
{

Image FromSurface(SDL_Surface* source)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    Image image;
    if (!rgba)
        return image;
    if (rgba->w < 1 || rgba->h < 1 || rgba->w > 4096 || rgba->h > 4096)
    {
        SDL_FreeSurface(rgba);
        return image;
    }
    image = Image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

SdlOffscreenBackend::SdlOffscreenBackend(Vec2 canvasSize)
    : m_canvasSize(canvasSize), m_state(std::make_unique<State>())
{
}

std::unique_ptr<SdlOffscreenBackend> SdlOffscreenBackend::Create(Vec2 canvasSize, std::string& error)
{
    const int width = static_cast<int>(std::lround(canvasSize.x));
    const int height = static_cast<int>(std::lround(canvasSize.y));
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
    {
        error = "the canvas must be 1 to 8192 pixels a side";
        return nullptr;
    }
    std::unique_ptr<SdlOffscreenBackend> backend(new SdlOffscreenBackend(canvasSize));
    State& state = *backend->m_state;
    if (!SdlLibraries::Acquire(false, error))
        return nullptr;
    state.librariesAcquired = true;
    state.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (state.surface)
        state.renderer = SDL_CreateSoftwareRenderer(state.surface);
    if (!state.renderer)
    {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    state.canvas = std::make_unique<SdlCanvas>(state.renderer, canvasSize);
    return backend;
}

SdlOffscreenBackend::~SdlOffscreenBackend()
{
    m_state->canvas.reset();
    if (m_state->renderer)
        SDL_DestroyRenderer(m_state->renderer);
    if (m_state->surface)
        SDL_FreeSurface(m_state->surface);
    if (m_state->librariesAcquired)
        SdlLibraries::Release(false);
}

void SdlOffscreenBackend::Render(const DrawList& list, Color clearColor)
{
    m_state->canvas->Draw(list, clearColor);
    SDL_RenderPresent(m_state->renderer);
}

void SdlOffscreenBackend::RenderToTexture(const std::string& name, Vec2 size, const DrawList& list,
                                          Color clearColor)
{
    m_state->canvas->DrawToTexture(name, size, list, clearColor);
}

Vec2 SdlOffscreenBackend::MeasureText(const TextCommand& text)
{
    return m_state->canvas->MeasureText(text);
}

bool SdlOffscreenBackend::SaveScreenshot(const std::string& path)
{
    if (IMG_SavePNG(m_state->surface, path.c_str()) != 0)
    {
        Log::Error("Cannot write the screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::uint64_t SdlOffscreenBackend::spriteUploadCount() const
{
    return m_state->canvas->spriteUploadCount();
}

Image SdlOffscreenBackend::ReadPixels() const
{
    return FromSurface(m_state->surface);
}

std::optional<Image> LoadPng(const std::string& path, std::string& error)
{
    std::string libraryError;
    if (!SdlLibraries::Acquire(false, libraryError))
    {
        error = libraryError;
        return std::nullopt;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    std::optional<Image> image;
    if (!surface)
        error = IMG_GetError();
    else
    {
        image = FromSurface(surface);
        SDL_FreeSurface(surface);
        if (image->width == 0)
        {
            error = "cannot convert " + path;
            image.reset();
        }
    }
    SdlLibraries::Release(false);
    return image;
}

} // namespace ostrel
