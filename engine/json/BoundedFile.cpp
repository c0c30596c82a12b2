#include "engine/json/BoundedFile.h"

#include "engine/json/FileDescriptor.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel
{

namespace
{

BoundedFile::Error Fill(int fd, std::size_t size, std::string& out)
{
    // One byte past the size tells a file read whole from one that grew meanwhile.
    out.assign(size + 1, '\0');
    std::size_t filled = 0;
    while (filled < out.size())
    {
        const ssize_t got = ::read(fd, out.data() + filled, out.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return BoundedFile::Error::ReadFailed;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > size)
        return BoundedFile::Error::ReadFailed;
    out.resize(filled);
    return BoundedFile::Error::None;
}

} // namespace

BoundedFile::Error BoundedFile::Read(const std::filesystem::path& file, std::size_t maxBytes,
                                     std::string& out)
{
    out.clear();
    // O_NONBLOCK makes opening a FIFO return at once; the type check below then refuses it.
    // Regular files ignore the flag.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? Error::NotFound : Error::ReadFailed;
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0)
        return Error::ReadFailed;
    if (!S_ISREG(info.st_mode))
        return Error::NotAFile;
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Error::TooLarge;
    const Error error = Fill(fd.get(), static_cast<std::size_t>(info.st_size), out);
    if (error != Error::None)
        out.clear();
    return error;
}

const char* BoundedFile::ErrorText(Error error)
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
    }
    return "unknown error";
}

} // namespace ostrel
