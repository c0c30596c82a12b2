#include "framework/AnimationEvent.h"

#include "engine/core/Object.h"
#include "engine/io/Log.h"

#include <string>

namespace ostrel
{

void AnimationEvent::TriggerRelayedEvent(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= relayedEvents.size())
    {
        Log::Error("AnimationEvent on " + GetObject().name() + ": no relayed event " + std::to_string(index));
        return;
    }
    relayedEvents[static_cast<std::size_t>(index)].Invoke();
}

} // namespace ostrel
