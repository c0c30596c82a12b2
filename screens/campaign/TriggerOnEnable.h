// Runs an action when its object becomes active, but never before the object has started: an
// activation before the first start is remembered and the action runs once at the start.
#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace ostrel
{

class TriggerOnEnable : public Component
{
public:
    // Called on every activation after the start, and once at the start when an activation came
    // before it.
    std::function<void()> onEnable;

    bool isInitialized() const { return m_isInitialized; }

protected:
    void OnActivated() override;
    void OnStarted() override;

private:
    void Fire();

    bool m_triggerOnEnableOnStart = false;
    bool m_isInitialized = false;
};

} // namespace ostrel
