#include "engine/render/NullRenderBackend.h"

#include "engine/io/Log.h"
#include "engine/render/TextLayout.h"

namespace ostrel
{

void NullRenderBackend::Render(const DrawList& list, Color clearColor)
{
    ++m_frames;
    m_lastCommandCount = list.size();
    m_lastClearColor = clearColor;
    m_textureFramesDone = true;
}

void NullRenderBackend::RenderToTexture(const std::string& name, Vec2 size, const DrawList& list,
                                        Color clearColor)
{
    (void)size;
    (void)clearColor;
    if (m_textureFramesDone)
        m_textureFrames.clear();
    m_textureFramesDone = false;
    m_textureFrames.emplace_back(name, list.size());
}

Vec2 NullRenderBackend::MeasureText(const TextCommand& text)
{
    const auto measure = [&](std::string_view run, bool bold)
    { return static_cast<float>(Utf8Length(run)) * Advance(text.fontSize, bold); };
    return TextLayout::Build(text, measure, LineHeight(text.fontSize)).size;
}

bool NullRenderBackend::SaveScreenshot(const std::string& path)
{
    Log::Warning("The null renderer keeps no pixels; no screenshot written to " + path);
    return false;
}

} // namespace ostrel
