// Whether a rewarded video can be watched now, and the event the ad buttons follow. The
// application root installs its live answer and its poll calls Publish; nothing else writes it.
#pragma once

#include "engine/core/Event.h"

namespace ostrel
{

class AdAvailability
{
public:
    // The live answer of the installed source, asked at each call; without one, the last
    // published answer (false until a video is found).
    static bool canWatchRewardedVideo() { return s_liveSource ? s_liveSource() : s_canWatchRewardedVideo; }
    // The source of the live answer, or nullptr to go back to the published one.
    static void SetLiveSource(bool (*source)()) { s_liveSource = source; }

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
    static inline bool (*s_liveSource)() = nullptr;
};

} // namespace ostrel
