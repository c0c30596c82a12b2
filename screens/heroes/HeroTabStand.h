// Builder pieces of the hero panel's tabs: the stand of a tab's hero model in the world, where
// the menu camera films it between the tab's header and its stats, and the spell pictures.
#pragma once

#include <string>

namespace ostrel
{

class Engine;
class GameAssets;
class HeroPreview;

struct HeroTabStand
{
    // A hero preview named `name` at the scene's top level, hidden until its tab shows it.
    // `assets` is not owned and must outlive it.
    static HeroPreview& Build(Engine& engine, const GameAssets& assets, const std::string& name);
    // A glyph picture for every hero spell and passive sprite that has none yet.
    static void RegisterSpellArt(const GameAssets& assets);
};

} // namespace ostrel
