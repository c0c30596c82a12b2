// Builds the formation grid in code: the grid object with its 24 spots laid out by the grid's
// layout rule, each with its five bonus tiles, its hover glow and its collider; and registers the
// templates the grid creates: a preview per shipped hero and monster, and the smoke effect.
#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace ostrel
{

class Engine;
class GameAssets;
class Grid;
class Object;

class GridBuilder
{
public:
    // Tile sprite names of the five bonuses, painted in their bonus colours.
    static constexpr const char* kNormalTile = "tile/spot_normal";
    static constexpr const char* kAtkTile = "tile/spot_atk";
    static constexpr const char* kDefTile = "tile/spot_def";
    static constexpr const char* kCritTile = "tile/spot_crit";
    static constexpr const char* kEnergyTile = "tile/spot_energy";
    static constexpr const char* kGlowSprite = "tile/spot_glow";

    // Builds the grid under `parent` (nullptr: top level) with every spot's bonus None. The
    // spots play `assets`' smoke effect; `assets` is read during the call only.
    static Grid& Build(Engine& engine, const GameAssets& assets, Object* parent = nullptr);

    // Registers with `engine` the preview template of every hero and monster of `assets` (under
    // the names the assets give) and the smoke effect. The previews' labels read `assets`, which
    // must outlive every preview made.
    static void RegisterTemplates(Engine& engine, const GameAssets& assets);

    // Paints the placeholder pictures the grid and its labels show: the tiles in their bonus
    // colours, the glow, and the class and bonus icons the asset tables name. Calling it again
    // changes nothing.
    static void RegisterPlaceholderArt(const GameAssets& assets);

private:
    static Object& BuildSpot(Engine& engine, Grid& grid, bool ally, int index, Vec3 position,
                             const std::string& smokeTemplate);
};

} // namespace ostrel
