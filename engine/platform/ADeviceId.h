// The device's unique id: the backend login falls back to it when no player id is saved.
#pragma once

#include <string>
#include <utility>

namespace ostrel
{

class ADeviceId
{
public:
    virtual ~ADeviceId() = default;
    // The same text for every call and, for a kept id, every run on this device.
    virtual const std::string& UniqueId() = 0;
};

// A given id, for tests and tools.
class FixedDeviceId : public ADeviceId
{
public:
    explicit FixedDeviceId(std::string id) : m_id(std::move(id)) {}
    const std::string& UniqueId() override { return m_id; }

private:
    std::string m_id;
};

} // namespace ostrel
