#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace ostrel
{

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (IsDestroyed() || !m_object->activeInHierarchy())
        return;
    if (enabled)
        GetEngine().ActivateComponent(*this);
    else
        GetEngine().DeactivateComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    return GetEngine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle)
{
    GetEngine().StopRoutine(handle);
}

void Component::StopAllRoutines()
{
    GetEngine().StopRoutinesOf(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const
{
    return GetEngine().IsRoutineRunning(handle);
}

} // namespace ostrel
