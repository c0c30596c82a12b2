// The game's scenes, registered in index order ("InitScene" = 0, "MainScene" = 1). The first
// scene holds the application root and, in the same build, the main scene's content, so that the
// root's start-up finds the main scene's managers from its first frame. The scenes only place the
// screens; each screen is built by the builder beside its class.
#pragma once

namespace ostrel
{

class Engine;
class GameServices;

// `services` must outlive every scene load. With `adsOnScreen` (a run in a window) each ad of the
// ads stand-in shows over the game until its countdown ends or the player closes it; without it
// (headless runs and tests) an ad ends on its own.
void RegisterScenes(Engine& engine, GameServices& services, bool adsOnScreen = false);

} // namespace ostrel
