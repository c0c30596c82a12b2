#include "framework/PlaceholderColors.h"

#include "engine/render/SpriteRegistry.h"

#include <cstdint>

namespace ostrel
{

namespace
{

struct NamedColor
{
    const char* name;
    std::uint32_t rgb;
};

// The grid's spot bonuses, by their names in either spelling.
constexpr NamedColor kSpotBonusTiles[] = {
    {"none", 0x8A8F98},     {"atk", 0xD9503F},     {"attack", 0xD9503F},
    {"def", 0x3F7BD9},      {"defense", 0x3F7BD9}, {"crit", 0xE88A2E},
    {"critical", 0xE88A2E}, {"energy", 0xE3C53A},  {"health", 0x4FB35A}};

// The five factions, each with its own sky.
constexpr NamedColor kFactionBackdrops[] = {{"quetzal", 0x2F6B3A},
                                            {"norn", 0x3A5C8C},
                                            {"xian", 0x8C2F2A},
                                            {"olympus", 0xA8904E},
                                            {"louxan", 0x4A2E6B}};

} // namespace

void PlaceholderColors::Register()
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    for (const NamedColor& tile : kSpotBonusTiles)
        registry.RegisterColor(SpriteRegistry::ColoredKind::Tile, tile.name, Color::FromRgb(tile.rgb));
    for (const NamedColor& backdrop : kFactionBackdrops)
        registry.RegisterColor(SpriteRegistry::ColoredKind::Backdrop, backdrop.name,
                               Color::FromRgb(backdrop.rgb));
}

} // namespace ostrel
