#include "app/Scenes.h"

#include "app/PlaceholderScene.h"
#include "engine/core/Engine.h"

namespace ostrel
{

void RegisterScenes(Engine& engine)
{
    engine.scenes().Register("InitScene", [](Engine& built) { BuildPlaceholderScene(built); });
    engine.scenes().Register("MainScene", [](Engine&) {});
}

} // namespace ostrel
