// The game's scenes, registered in index order ("InitScene" = 0, "MainScene" = 1). The first
// scene holds the application root and, in the same build, the main scene's content, so that the
// root's start-up finds the main scene's managers from its first frame. The scenes only place the
// screens; each screen is built by the builder beside its class.
#pragma once

namespace ostrel
{

class Engine;
class GameServices;

// `services` must outlive every scene load.
void RegisterScenes(Engine& engine, GameServices& services);

} // namespace ostrel
