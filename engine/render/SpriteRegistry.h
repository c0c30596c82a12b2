// Sprites by name. The game ships no authored images: placeholder art is painted on first use
// from the name's prefix, and the game may register its own pictures.
//   "hero/<id>"         a disc with the id's initials, its hue taken from the id
//   "monster/<id>"      a blob with eyes, hue from the id
//   "tile/<name>"       a hexagonal grid tile in the colour the game registered for the name
//   "icon/<name>"       a rounded square with the name's first glyph
//   "backdrop/<name>"   a vertical gradient in the colour the game registered for the name
//                       (tiles and backdrops of names without a colour take one from their hue)
//   "fx/dot", "ui/white", "ui/circle", "ui/rounded"  plain shapes, white for tinting
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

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
    // The placeholders painted in a colour the game picks by name.
    enum class ColoredKind
    {
        Tile,    ///< "tile/<name>"
        Backdrop ///< "backdrop/<name>"
    };

    // The registry of the process.
    static SpriteRegistry& Get();

    // The sprite, painted now if its name is a placeholder one; nullptr (with one warning per
    // name) when it is neither registered nor a placeholder name. The pointer stays valid until
    // the same name is registered again, or its colour changes.
    const Image* Find(const std::string& name);
    // Adds or replaces a sprite; its name gets a new `Revision`, so backends reload it alone.
    void Register(const std::string& name, Image image, SpriteBorder border = {});
    // The border a sliced image keeps unstretched (pixels of the sprite); all zero for sprites
    // without one. "ui/rounded" has 16 pixels on every side.
    SpriteBorder Border(const std::string& name);
    // Changes each time a sprite is registered under this name or repainted in a new colour (0 for
    // other painted placeholders and unknown names): a backend keeps its copy of a sprite while
    // the revision it copied stays.
    std::uint64_t Revision(const std::string& name) const;
    // The newest revision of any name: it changes whenever some sprite is registered or
    // repainted, so a picture drawn before shows the same pixels while it stays.
    std::uint64_t lastRevision() const { return m_lastRevision; }
    // The game's recipe for a coloured placeholder: "tile/<name>" or "backdrop/<name>" is painted
    // in `color` (names match whatever their case). A placeholder already painted in another
    // colour is painted again on its next `Find`, under a new `Revision`.
    void RegisterColor(ColoredKind kind, const std::string& name, Color color);
    // The registered colour of the name, else one from its hue.
    Color ColorOf(ColoredKind kind, const std::string& name) const;

    // Placeholder helpers, exposed for the art's users (tints, labels).
    // The hue (0..1) of an id: the same id always gives the same hue.
    static float HueOf(const std::string& id);
    // Up to two capital letters: the first letters of the first two words of the id (words split
    // at '_', '-', ' ' and lower-to-upper case changes), or the first two letters of one word.
    static std::string InitialsOf(const std::string& id);
    static Color FromHsv(float hue, float saturation, float value, float alpha = 1.0f);

private:
    std::optional<Image> Paint(const std::string& name) const;

    std::map<std::string, Image> m_images;
    std::map<std::string, SpriteBorder> m_borders;
    std::map<std::string, bool> m_missing;
    // Registered colours by kind, under lower-case names.
    std::map<std::pair<ColoredKind, std::string>, Color> m_colors;
    std::map<std::string, std::uint64_t> m_revisions;
    std::uint64_t m_lastRevision = 0;
};

} // namespace ostrel
