// The backend for tests, CI and headless runs: draws nothing, counts what it was given and
// measures text with fixed advances (0.55 of the font size a character, 0.6 in bold; lines
// 1.2 sizes high), so layout runs without a font library.
#pragma once

#include "engine/render/ARenderBackend.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ostrel
{

class NullRenderBackend final : public ARenderBackend
{
public:
    explicit NullRenderBackend(Vec2 canvasSize = {540.0f, 960.0f}) : m_canvasSize(canvasSize) {}

    Vec2 canvasSize() const override { return m_canvasSize; }
    void Render(const DrawList& list, Color clearColor) override;
    void RenderToTexture(const std::string& name, Vec2 size, const DrawList& list, Color clearColor) override;
    Vec2 MeasureText(const TextCommand& text) override;
    // Keeps no pixels: always false.
    bool SaveScreenshot(const std::string& path) override;

    std::uint64_t framesRendered() const { return m_frames; }
    std::size_t lastCommandCount() const { return m_lastCommandCount; }
    Color lastClearColor() const { return m_lastClearColor; }
    // Pictures drawn into textures, with their command counts, since the last Render.
    const std::vector<std::pair<std::string, std::size_t>>& textureFrames() const { return m_textureFrames; }

    static float Advance(float fontSize, bool bold) { return fontSize * (bold ? 0.6f : 0.55f); }
    static float LineHeight(float fontSize) { return fontSize * 1.2f; }

private:
    Vec2 m_canvasSize;
    std::uint64_t m_frames = 0;
    std::size_t m_lastCommandCount = 0;
    Color m_lastClearColor;
    std::vector<std::pair<std::string, std::size_t>> m_textureFrames;
    bool m_textureFramesDone = false;
};

} // namespace ostrel
