// Whether the device can reach the internet: the start-up stops waiting for the store when it
// cannot, and rewarded videos are offered only when it can.
#pragma once

namespace ostrel
{

class ANetworkReachability
{
public:
    virtual ~ANetworkReachability() = default;
    virtual bool IsReachable() const = 0;
};

// Reachability as a setting, on unless told otherwise (desktop builds and tests).
class SettableNetworkReachability : public ANetworkReachability
{
public:
    bool IsReachable() const override { return m_reachable; }
    void SetReachable(bool reachable) { m_reachable = reachable; }

private:
    bool m_reachable = true;
};

} // namespace ostrel
