// The game's scenes, registered in index order ("InitScene" = 0, "MainScene" = 1).
#pragma once

namespace ostrel
{

class Engine;

void RegisterScenes(Engine& engine);

} // namespace ostrel
