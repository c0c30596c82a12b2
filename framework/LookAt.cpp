#include "framework/LookAt.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace ostrel
{

void LookAt::OnStarted()
{
    if (Camera* camera = Camera::main())
        m_target = Ref<Object>(&camera->GetObject());
}

void LookAt::OnFrame()
{
    if (m_target)
        GetTransform().SetRotation(0.0f);
}

} // namespace ostrel
