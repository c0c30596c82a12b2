// Whether a rewarded video can be watched now, as the application root's poll last found it, and
// the event the ad buttons follow. The root's poll calls Publish; nothing else writes it.
#pragma once

#include "engine/core/Event.h"

namespace ostrel
{

class AdAvailability
{
public:
    // False until the root's poll finds a video.
    static bool canWatchRewardedVideo() { return s_canWatchRewardedVideo; }

    // Stores the poll's answer and raises onRewardedVideoAvailabilityChange when it changed.
    static void Publish(bool available)
    {
        if (available == s_canWatchRewardedVideo)
            return;
        s_canWatchRewardedVideo = available;
        onRewardedVideoAvailabilityChange.Invoke(available);
    }

    // Raised with the new availability on each change.
    static inline Event<bool> onRewardedVideoAvailabilityChange;

private:
    static inline bool s_canWatchRewardedVideo = false;
};

} // namespace ostrel
