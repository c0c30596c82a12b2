#include "staging/IsometricSpriteSorterManager.h"

#include "engine/core/Object.h"
#include "staging/IsometricSpriteSorter.h"

namespace ostrel
{

void IsometricSpriteSorterManager::OnLateFrame()
{
    IsometricSpriteSorter::sortingStep = m_sortingStep;
    if (const Camera* camera = m_camera.Get())
        IsometricSpriteSorter::currentCameraY = camera->GetTransform().GetPosition().y;
}

} // namespace ostrel
