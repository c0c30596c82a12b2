// A stand-in picture for the first scene until the game's own screens exist: a faction
// backdrop, a grid of bonus tiles, a squad facing a few monsters, icons, sparkles and a title,
// all from generated placeholder art.
#pragma once

namespace ostrel
{

class Engine;

// Builds the picture into the active scene.
void BuildPlaceholderScene(Engine& engine);

} // namespace ostrel
