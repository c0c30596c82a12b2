#include "screens/campaign/TriggerOnEnable.h"

namespace ostrel
{

void TriggerOnEnable::OnActivated()
{
    if (m_isInitialized)
        Fire();
    else
        m_triggerOnEnableOnStart = true;
}

void TriggerOnEnable::OnStarted()
{
    m_isInitialized = true;
    if (!m_triggerOnEnableOnStart)
        return;
    m_triggerOnEnableOnStart = false;
    Fire();
}

void TriggerOnEnable::Fire()
{
    // The action may destroy this component: it runs on a copy.
    if (std::function<void()> action = onEnable)
        action();
}

} // namespace ostrel
