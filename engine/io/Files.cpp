#include "engine/io/Files.h"

#include "engine/io/Assert.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ostrel
{

namespace
{

// Closes a descriptor on every path out of a function.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now, so the caller sees the error a delayed write reports at close.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder)
{
    // The rename is only durable once the folder's entry is on disk; a failure here still leaves
    // a whole file, so it is not an error.
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

Files::Error FailWrite(const std::filesystem::path& path, const std::filesystem::path& temporary,
                       const char* step)
{
    const int code = errno;
    Log::Error("Cannot write " + path.string() + " (" + step + "): " + std::strerror(code));
    ::unlink(temporary.c_str());
    return Files::Error::WriteFailed;
}

} // namespace

Files::ReadResult Files::ReadBounded(const std::filesystem::path& path, std::size_t maxBytes)
{
    OSTREL_REQUIRE(maxBytes < SIZE_MAX / 2, "the read cap must leave room for one byte past it");
    ReadResult result;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
    {
        result.error = errno == ENOENT ? Error::NotFound : Error::ReadFailed;
        return result;
    }
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0)
    {
        result.error = Error::ReadFailed;
        return result;
    }
    if (!S_ISREG(info.st_mode))
    {
        result.error = Error::NotAFile;
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    {
        result.error = Error::TooLarge;
        return result;
    }
    // The size can change between fstat and read; reading one byte past the cap tells a file that
    // grew meanwhile from one that fits.
    result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    while (true)
    {
        if (filled == result.bytes.size())
        {
            if (result.bytes.size() > maxBytes)
                return ReadResult{{}, Error::TooLarge};
            result.bytes.resize(std::min(result.bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t got = ::read(fd.get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return ReadResult{{}, Error::ReadFailed};
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    result.bytes.resize(filled);
    return result;
}

Files::Error Files::WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // Owner-only: the save file holds the player's login id.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0)
    {
        const int code = errno;
        Log::Error("Cannot write " + path.string() + " (create " + temporary.string() +
                   "): " + std::strerror(code));
        return Error::WriteFailed;
    }
    if (!WriteAll(fd.get(), bytes.data(), bytes.size()))
        return FailWrite(path, temporary, "write");
    if (::fsync(fd.get()) != 0)
        return FailWrite(path, temporary, "flush");
    if (!fd.Close())
        return FailWrite(path, temporary, "close");
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return FailWrite(path, temporary, "rename");
    SyncFolder(path.parent_path());
    return Error::None;
}

Files::Error Files::WriteAtomic(const std::filesystem::path& path, std::string_view text)
{
    return WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool Files::Exists(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

bool Files::Remove(const std::filesystem::path& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    const int code = errno;
    Log::Error("Cannot delete " + path.string() + ": " + std::strerror(code));
    return false;
}

bool Files::CreateFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
    {
        Log::Error("Cannot create the folder " + folder.string() + ": " + error.message());
        return false;
    }
    return true;
}

const char* Files::ErrorText(Error error)
{
    switch (error)
    {
    case Error::None:
        return "no error";
    case Error::NotFound:
        return "no such file";
    case Error::NotAFile:
        return "not a regular file";
    case Error::TooLarge:
        return "file too large";
    case Error::ReadFailed:
        return "read failed";
    case Error::WriteFailed:
        return "write failed";
    }
    return "unknown error";
}

} // namespace ostrel
