// Announces its object's destruction to whoever listens.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace ostrel
{

class OnDestroyEvent : public Component
{
public:
    // Receives the destroyed object (already absent: handles to it read empty).
    Event<Object&> onDestroy;

protected:
    void OnDestroyed() override { onDestroy.Invoke(GetObject()); }
};

} // namespace ostrel
