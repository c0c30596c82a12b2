// Relays an animation's events to authored handlers: the animation calls TriggerRelayedEvent(i)
// and whatever listens to event i runs.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <deque>

namespace ostrel
{

class AnimationEvent : public Component
{
public:
    std::deque<Event<>> relayedEvents;

    // Raises event `index`; an index with no event is logged and ignored.
    void TriggerRelayedEvent(int index);
};

} // namespace ostrel
