// A spear effect that shrinks away from the moment it starts.
#pragma once

#include "engine/core/Component.h"

namespace ostrel
{

class PsiloSpear : public Component
{
public:
    // Seconds of game time to shrink to nothing.
    float duration = 0.0f;

protected:
    void OnStarted() override;
    void OnDestroyed() override;
};

} // namespace ostrel
