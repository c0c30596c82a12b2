#include "staging/IsometricSpriteSorterManagerBuilder.h"

#include "engine/core/Engine.h"
#include "staging/IsometricSpriteSorterManager.h"

namespace ostrel
{

IsometricSpriteSorterManager* IsometricSpriteSorterManagerBuilder::Build(Engine& engine, Object* parent,
                                                                         Camera& camera)
{
    auto* manager = engine.CreateObject("IsometricSpriteSorterManager", parent)
                        ->AddComponent<IsometricSpriteSorterManager>();
    manager->m_camera = &camera;
    return manager;
}

} // namespace ostrel
