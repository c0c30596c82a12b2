#include "engine/platform/StoredDeviceId.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <random>

namespace ostrel
{

StoredDeviceId::StoredDeviceId(std::filesystem::path folder) : m_folder(std::move(folder)) {}

const std::string& StoredDeviceId::UniqueId()
{
    if (m_id)
        return *m_id;
    const std::filesystem::path file = m_folder / kFileName;
    const Files::ReadResult read = Files::ReadBounded(file, 64);
    std::string kept(read.bytes.begin(), read.bytes.end());
    while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r'))
        kept.pop_back();
    if (read.ok() && IsValid(kept))
    {
        m_id = kept;
        return *m_id;
    }
    if (read.error != Files::Error::NotFound)
        Log::Warning("Device id in " + file.string() + " is unreadable; making a new one");
    m_id = Generate();
    if (!Files::CreateFolders(m_folder) || Files::WriteAtomic(file, *m_id + "\n") != Files::Error::None)
        Log::Error("Device id could not be kept; it serves this run only");
    return *m_id;
}

std::string StoredDeviceId::Generate()
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    id.reserve(32);
    while (id.size() < 32)
    {
        std::uint32_t bits = source();
        for (int i = 0; i < 8; ++i, bits >>= 4)
            id.push_back(kDigits[bits & 0xF]);
    }
    return id;
}

bool StoredDeviceId::IsValid(const std::string& id)
{
    if (id.size() != 32)
        return false;
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace ostrel
