// The platform services the game reaches: one of each, installed by the application at start.
// Until it installs its own, the stand-ins serve: logging haptics and rate-me prompt, a recording
// URL opener (nothing is spawned), reachability on, and a fixed device id.
#pragma once

#include "engine/platform/ADeviceId.h"
#include "engine/platform/AHaptics.h"
#include "engine/platform/ANetworkReachability.h"
#include "engine/platform/ARateMePrompt.h"
#include "engine/platform/AUrlOpener.h"

#include <memory>

namespace ostrel
{

class Platform
{
public:
    static AHaptics& haptics();
    static ARateMePrompt& rateMePrompt();
    static AUrlOpener& urlOpener();
    static ANetworkReachability& network();
    static ADeviceId& deviceId();

    // Each replaces one service; the previous one is destroyed. Null is refused.
    static void Use(std::unique_ptr<AHaptics> service);
    static void Use(std::unique_ptr<ARateMePrompt> service);
    static void Use(std::unique_ptr<AUrlOpener> service);
    static void Use(std::unique_ptr<ANetworkReachability> service);
    static void Use(std::unique_ptr<ADeviceId> service);
    // Puts every stand-in back (tests call it between cases).
    static void UseStandIns();
};

} // namespace ostrel
