#include "engine/platform/Platform.h"

#include "engine/io/Assert.h"

namespace ostrel
{

namespace
{

struct Services
{
    std::unique_ptr<AHaptics> haptics = std::make_unique<LoggingHaptics>();
    std::unique_ptr<ARateMePrompt> rateMePrompt = std::make_unique<LoggingRateMePrompt>();
    std::unique_ptr<AUrlOpener> urlOpener = std::make_unique<RecordingUrlOpener>();
    std::unique_ptr<ANetworkReachability> network = std::make_unique<SettableNetworkReachability>();
    std::unique_ptr<ADeviceId> deviceId = std::make_unique<FixedDeviceId>("00000000000000000000000000000000");
};

Services& Current()
{
    static Services services;
    return services;
}

template <class T>
void Replace(std::unique_ptr<T>& slot, std::unique_ptr<T> service)
{
    OSTREL_REQUIRE(service != nullptr, "a platform service cannot be removed, only replaced");
    slot = std::move(service);
}

} // namespace

AHaptics& Platform::haptics()
{
    return *Current().haptics;
}

ARateMePrompt& Platform::rateMePrompt()
{
    return *Current().rateMePrompt;
}

AUrlOpener& Platform::urlOpener()
{
    return *Current().urlOpener;
}

ANetworkReachability& Platform::network()
{
    return *Current().network;
}

ADeviceId& Platform::deviceId()
{
    return *Current().deviceId;
}

void Platform::Use(std::unique_ptr<AHaptics> service)
{
    Replace(Current().haptics, std::move(service));
}

void Platform::Use(std::unique_ptr<ARateMePrompt> service)
{
    Replace(Current().rateMePrompt, std::move(service));
}

void Platform::Use(std::unique_ptr<AUrlOpener> service)
{
    Replace(Current().urlOpener, std::move(service));
}

void Platform::Use(std::unique_ptr<ANetworkReachability> service)
{
    Replace(Current().network, std::move(service));
}

void Platform::Use(std::unique_ptr<ADeviceId> service)
{
    Replace(Current().deviceId, std::move(service));
}

void Platform::UseStandIns()
{
    Current() = Services{};
}

} // namespace ostrel
