// Sprites by name. The game ships no authored images: placeholder art is painted on first use
// from the name's prefix, and the game may register its own pictures.
//   "hero/<id>"         a disc with the id's initials, its hue taken from the id
//   "monster/<id>"      a blob with eyes, hue from the id
//   "tile/<bonus>"      a hexagonal grid tile in the bonus's colour (none, atk, def, crit, energy)
//   "icon/<name>"       a rounded square with the name's first glyph
//   "backdrop/<faction>" a vertical gradient in the faction's colour (quetzal, norn, xian,
//                        olympus, louxan; other names get a colour from their hue)
//   "fx/dot", "ui/white", "ui/circle", "ui/rounded"  plain shapes, white for tinting
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <map>
#include <string>

namespace ostrel
{

struct SpriteBorder
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const SpriteBorder&) const = default;
};

class SpriteRegistry
{
public:
    // The registry of the process.
    static SpriteRegistry& Get();

    // The sprite, painted now if its name is a placeholder one; nullptr (with one warning per
    // name) when it is neither registered nor a placeholder name. The pointer stays valid until
    // the same name is registered again.
    const Image* Find(const std::string& name);
    // Adds or replaces a sprite; its name gets a new `Revision`, so backends reload it alone.
    void Register(const std::string& name, Image image, SpriteBorder border = {});
    // The border a sliced image keeps unstretched (pixels of the sprite); all zero for sprites
    // without one. "ui/rounded" has 16 pixels on every side.
    SpriteBorder Border(const std::string& name);
    // Changes each time a sprite is registered under this name (0 for painted placeholders and
    // unknown names): a backend keeps its copy of a sprite while the revision it copied stays.
    std::uint64_t Revision(const std::string& name) const;

    // Placeholder helpers, exposed for the art's users (tints, labels).
    // The hue (0..1) of an id: the same id always gives the same hue.
    static float HueOf(const std::string& id);
    // Up to two capital letters: the first letters of the first two words of the id (words split
    // at '_', '-', ' ' and lower-to-upper case changes), or the first two letters of one word.
    static std::string InitialsOf(const std::string& id);
    static Color FromHsv(float hue, float saturation, float value, float alpha = 1.0f);
    static Color BonusColor(const std::string& bonus);
    static Color FactionColor(const std::string& faction);

private:
    std::map<std::string, Image> m_images;
    std::map<std::string, SpriteBorder> m_borders;
    std::map<std::string, bool> m_missing;
    std::map<std::string, std::uint64_t> m_revisions;
    std::uint64_t m_lastRevision = 0;
};

} // namespace ostrel
