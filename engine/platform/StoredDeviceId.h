// The device id of a desktop install: 32 random hex digits made on first use and kept in
// "device.id" in the data folder.
#pragma once

#include "engine/platform/ADeviceId.h"

#include <filesystem>
#include <optional>

namespace ostrel
{

class StoredDeviceId : public ADeviceId
{
public:
    static constexpr const char* kFileName = "device.id";

    // Nothing is read until the first UniqueId().
    explicit StoredDeviceId(std::filesystem::path folder);

    // Reads the kept id; when the file is missing or does not hold one, makes a new id and keeps
    // it (written atomically). If it cannot be kept the id still serves this run and an error is
    // logged; the next run makes another.
    const std::string& UniqueId() override;

    // 32 lower-case hex digits from the system's random source.
    static std::string Generate();
    static bool IsValid(const std::string& id);

private:
    std::filesystem::path m_folder;
    std::optional<std::string> m_id;
};

} // namespace ostrel
