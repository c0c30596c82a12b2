// The SDL software renderer drawing into a surface in memory: no window, no display needed.
// Headless screenshots and the pixel tests use it.
#pragma once

#include "engine/render/ARenderBackend.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ostrel
{

class SdlOffscreenBackend final : public ARenderBackend
{
public:
    // Nothing (with `error` set) when SDL cannot make the surface or its renderer.
    [[nodiscard]] static std::unique_ptr<SdlOffscreenBackend> Create(Vec2 canvasSize, std::string& error);
    ~SdlOffscreenBackend() override;

    Vec2 canvasSize() const override { return m_canvasSize; }
    void Render(const DrawList& list, Color clearColor) override;
    void RenderToTexture(const std::string& name, Vec2 size, const DrawList& list, Color clearColor) override;
    Vec2 MeasureText(const TextCommand& text) override;
    bool SaveScreenshot(const std::string& path) override;

    // The last frame's pixels.
    Image ReadPixels() const;
    // Sprites copied into textures so far; a replaced sprite is copied again, alone.
    std::uint64_t spriteUploadCount() const;

private:
    struct State;
    explicit SdlOffscreenBackend(Vec2 canvasSize);

    Vec2 m_canvasSize;
    std::unique_ptr<State> m_state;
};

// Reads a PNG file (for tests and tools). Nothing, with `error` set, when it cannot.
[[nodiscard]] std::optional<Image> LoadPng(const std::string& path, std::string& error);

} // namespace ostrel
