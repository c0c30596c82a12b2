#include "services/backend/ReceiptKey.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/Files.h"
#include "engine/json/JsonText.h"
#include "services/backend/SecureRandom.h"
#include "services/backend/Sha256.h"

namespace ostrel
{
namespace
{

constexpr std::size_t kKeyBytes = 32;

bool IsKeyText(std::string_view text)
{
    if (text.size() != kKeyBytes * 2)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Writes the new key beside the final name and links it in place, so two first runs at the same
// time agree on one key and a crash never leaves a half-written key file.
bool CreateKeyFile(const std::filesystem::path& file, const std::string& key, std::string& error)
{
    const std::filesystem::path temporary = file.string() + "." + SecureRandomHex(8) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = "cannot create " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written =
        ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = written && (::link(temporary.c_str(), file.c_str()) == 0 || errno == EEXIST);
    if (!linked)
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return linked;
}

} // namespace

std::optional<ReceiptKey> ReceiptKey::LoadOrCreate(const std::filesystem::path& dataFolder,
                                                   std::string& error)
{
    const std::filesystem::path file = dataFolder / kFileName;
    if (!Files::CreateFolders(dataFolder))
    {
        error = "cannot create " + dataFolder.string();
        return std::nullopt;
    }
    if (!Files::Exists(file) && !CreateKeyFile(file, SecureRandomHex(kKeyBytes), error))
        return std::nullopt;
    // A key is a few dozen bytes; the cap keeps a device or a huge file from being read whole.
    std::string readError;
    std::optional<std::string> text = JsonText::ReadText(file, 1024, readError);
    if (!text)
    {
        error = "cannot read " + file.string() + ": " + readError;
        return std::nullopt;
    }
    std::string key = std::move(*text);
    // Tolerates the line end an editor adds when someone looks at the file.
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r'))
        key.pop_back();
    if (!IsKeyText(key))
    {
        error = file.string() + " does not hold a receipt key";
        return std::nullopt;
    }
    return ReceiptKey(key);
}

std::string ReceiptKey::Sign(std::string_view receiptJson) const
{
    return ToHex(HmacSha256(m_secret, receiptJson));
}

bool ReceiptKey::Verify(std::string_view receiptJson, std::string_view signature) const
{
    return ConstantTimeEquals(Sign(receiptJson), signature);
}

} // namespace ostrel
