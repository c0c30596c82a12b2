#include "framework/LockAxisWorld.h"

#include "engine/core/Transform.h"

namespace ostrel
{

void LockAxisWorld::OnLateFrame()
{
    GetTransform().SetRotation(0.0f);
}

} // namespace ostrel
