// Recoloured copies of sprites, painted on the CPU and kept in the sprite registry under names
// of their own, so images and sprites that shift hue or turn grey draw an ordinary texture.
// At most kCapacity copies live at once; the least recently asked for is painted over first.
#pragma once

#include "engine/core/Color.h"
#include "framework/ColorAdjustment.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ostrel
{

class RecolorCache
{
public:
    static constexpr std::size_t kCapacity = 256;

    // The cache of the process.
    static RecolorCache& Get();

    // The registry name of `sprite` multiplied by `before` (an image's colour, which the
    // adjustment recolours with the texture), adjusted, then multiplied by `after` (a sprite's
    // tint, laid over the result); `sprite` itself when
    // nothing would change or the registry has no such sprite (it warns once). Settings are
    // rounded (hue to 1/720 turn, the rest to 1/200) so a running blend reuses its copies.
    // A source replaced in the registry is painted again on the next ask.
    std::string Resolve(const std::string& sprite, const ColorAdjustment& adjustment,
                        Color before = Color::White(), Color after = Color::White());

    std::size_t size() const { return m_slots.size(); }
    void Clear();

private:
    struct Slot
    {
        std::string key;
        std::uint64_t lastUse = 0;
    };

    static std::string SlotName(std::size_t slot);

    std::map<std::string, std::size_t> m_byKey;
    std::vector<Slot> m_slots;
    std::uint64_t m_clock = 0;
};

} // namespace ostrel
