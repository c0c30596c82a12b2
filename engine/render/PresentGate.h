// Decides whether the window draws and shows a frame: a still screen is shown once, then left on
// screen until what the game draws changes, a sprite is replaced or the window loses its pixels
// (exposed, resized). The game itself still runs every frame; only drawing is spared.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ostrel
{

class PresentGate
{
public:
    // True when `list` over `clearColor` would show something other than the frame last
    // presented: it differs from it, a picture drawn into a texture or a sprite of the registry
    // changed since, or the window was invalidated. A true answer counts the frame as presented.
    [[nodiscard]] bool ShouldPresent(const DrawList& list, Color clearColor);
    // True when the picture `name` (`size` pixels) would differ from the one last drawn under that
    // name, or sprites changed since; a true answer counts it as drawn and makes the next frame
    // present.
    [[nodiscard]] bool ShouldDrawTexture(const std::string& name, Vec2 size, const DrawList& list,
                                         Color clearColor);
    // The window's pixels are lost or rescaled (exposed, resized, device reset): the next frame
    // is presented whatever it shows.
    void Invalidate() { m_invalid = true; }

    // The frame last presented (empty before the first), to draw again where its pixels are
    // needed without presenting, as a screenshot does.
    const std::vector<DrawCommand>& lastCommands() const { return m_last.commands; }
    Color lastClearColor() const { return m_last.clearColor; }

private:
    struct Picture
    {
        std::vector<DrawCommand> commands;
        Color clearColor;
        Vec2 size;
        std::uint64_t spriteRevision = 0;
        bool drawn = false;
    };
    // True (and `picture` takes the new content) when the content differs from it.
    static bool Replace(Picture& picture, const DrawList& list, Color clearColor, Vec2 size);

    Picture m_last;
    std::map<std::string, Picture> m_textures;
    bool m_invalid = true;
};

} // namespace ostrel
