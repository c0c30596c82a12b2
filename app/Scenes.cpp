#include "app/Scenes.h"

#include "engine/core/Engine.h"

namespace ostrel
{

void RegisterScenes(Engine& engine)
{
    engine.scenes().Register("InitScene", [](Engine&) {});
    engine.scenes().Register("MainScene", [](Engine&) {});
}

} // namespace ostrel
