// What draws a frame: the null backend (tests, headless runs), the SDL window, the SDL offscreen
// surface. A backend executes a sorted draw list on a canvas of logical pixels and measures text
// the way it draws it, so UI layout matches the picture.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"

#include <string>

namespace ostrel
{

class ARenderBackend
{
public:
    virtual ~ARenderBackend() = default;

    // The logical canvas in pixels (540 x 960 in portrait); the window letterboxes it.
    virtual Vec2 canvasSize() const = 0;
    // Draws `list` (already sorted) over a canvas cleared to `clearColor`, and shows it.
    virtual void Render(const DrawList& list, Color clearColor) = 0;
    // Draws `list` (already sorted) into the picture `name`, `size` pixels, cleared to
    // `clearColor`; quads and meshes then show it as the sprite of that name. Called before
    // Render in a frame, so the frame shows the fresh picture. Backends without pixels count it.
    virtual void RenderToTexture(const std::string& name, Vec2 size, const DrawList& list,
                                 Color clearColor) = 0;
    // The size (canvas pixels) `text` takes when drawn: the wrapped lines' widest width and
    // their total height. text.rect.width is the wrap width when text.wrap is set.
    virtual Vec2 MeasureText(const TextCommand& text) = 0;
    // Writes the last rendered frame as a PNG file. False (with a log line) when this backend
    // keeps no pixels or the file cannot be written.
    [[nodiscard]] virtual bool SaveScreenshot(const std::string& path) = 0;
};

} // namespace ostrel
