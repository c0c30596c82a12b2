#include "engine/render/PresentGate.h"

#include "engine/render/SpriteRegistry.h"

namespace ostrel
{

bool PresentGate::Replace(Picture& picture, const DrawList& list, Color clearColor, Vec2 size)
{
    // A replaced or repainted sprite changes pixels under the same name, so the registry's
    // latest revision is part of what a picture shows.
    const std::uint64_t spriteRevision = SpriteRegistry::Get().lastRevision();
    if (picture.drawn && picture.spriteRevision == spriteRevision && picture.clearColor == clearColor &&
        picture.size == size && picture.commands == list.commands())
        return false;
    picture.commands = list.commands();
    picture.clearColor = clearColor;
    picture.size = size;
    picture.spriteRevision = spriteRevision;
    picture.drawn = true;
    return true;
}

bool PresentGate::ShouldPresent(const DrawList& list, Color clearColor)
{
    const bool changed = Replace(m_last, list, clearColor, {});
    const bool present = changed || m_invalid;
    m_invalid = false;
    return present;
}

bool PresentGate::ShouldDrawTexture(const std::string& name, Vec2 size, const DrawList& list,
                                    Color clearColor)
{
    if (!Replace(m_textures[name], list, clearColor, size))
        return false;
    m_invalid = true;
    return true;
}

} // namespace ostrel
