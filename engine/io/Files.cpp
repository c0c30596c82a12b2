#include "engine/io/Files.h"

#include "engine/io/Assert.h"
#include "engine/io/Log.h"

#include "engine/json/BoundedFile.h"
#include "engine/json/FileDescriptor.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ostrel
{

namespace
{

// A read's error is passed on as it is: the read errors keep BoundedFile's values.
static_assert(static_cast<int>(Files::Error::None) == static_cast<int>(BoundedFile::Error::None) &&
              static_cast<int>(Files::Error::NotFound) == static_cast<int>(BoundedFile::Error::NotFound) &&
              static_cast<int>(Files::Error::NotAFile) == static_cast<int>(BoundedFile::Error::NotAFile) &&
              static_cast<int>(Files::Error::TooLarge) == static_cast<int>(BoundedFile::Error::TooLarge) &&
              static_cast<int>(Files::Error::ReadFailed) == static_cast<int>(BoundedFile::Error::ReadFailed));

constexpr std::string_view kTemporaryExtension = ".tmp";
constexpr std::size_t kTemporaryHexDigits = 16;

std::string RandomHex()
{
    std::uint64_t value = 0;
    if (::getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value))
    {
        // Without the kernel's source the name only has to differ from other writers' names;
        // O_EXCL still refuses a clash.
        static std::atomic<std::uint64_t> counter{0};
        value = (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++counter ^
                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(kTemporaryHexDigits, '0');
    for (std::size_t i = 0; i < kTemporaryHexDigits; ++i)
        hex[i] = kDigits[(value >> (4 * i)) & 0xF];
    return hex;
}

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
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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

// Eight random bytes make a name no other writer picks; O_EXCL with O_NOFOLLOW makes sure the
// file is new and ours, never a symlink or a file someone planted at that name.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary)
{
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        temporary = path;
        temporary += "." + RandomHex() + std::string(kTemporaryExtension);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

Files::Error FinishWrite(const std::filesystem::path& path, const std::filesystem::path& temporary,
                         FileDescriptor& fd, std::span<const std::uint8_t> bytes)
{
    if (!WriteAll(fd.get(), bytes.data(), bytes.size()))
        return FailWrite(path, temporary, "write");
    if (::fsync(fd.get()) != 0)
        return FailWrite(path, temporary, "flush");
    if (!fd.Close())
        return FailWrite(path, temporary, "close");
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return FailWrite(path, temporary, "rename");
    SyncFolder(path.parent_path());
    return Files::Error::None;
}

} // namespace

Files::ReadResult Files::ReadBounded(const std::filesystem::path& path, std::size_t maxBytes)
{
    OSTREL_REQUIRE(maxBytes < SIZE_MAX / 2, "the read cap must leave room for one byte past it");
    std::string text;
    const auto error = static_cast<Error>(BoundedFile::Read(path, maxBytes, text));
    if (error != Error::None)
        return ReadResult{{}, error};
    return ReadResult{std::vector<std::uint8_t>(text.begin(), text.end()), Error::None};
}

Files::Error Files::WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    struct stat target
    {
    };
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
    {
        Log::Error("Cannot write " + path.string() + ": it exists and is not a regular file");
        return Error::NotAFile;
    }
    std::filesystem::path temporary;
    FileDescriptor fd(CreateTemporary(path, temporary));
    if (fd.get() < 0)
    {
        const int code = errno;
        Log::Error("Cannot write " + path.string() + " (create a temporary file): " + std::strerror(code));
        return Error::WriteFailed;
    }
    return FinishWrite(path, temporary, fd, bytes);
}

Files::Error Files::WriteAtomic(const std::filesystem::path& path, std::string_view text)
{
    return WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Files::Error Files::Append(const std::filesystem::path& path, std::string_view text)
{
    // O_NONBLOCK: opening a FIFO without a reader fails at once instead of waiting for one.
    FileDescriptor fd(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        return errno == ENXIO || errno == ELOOP ? Error::NotAFile : Error::WriteFailed;
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0)
        return Error::WriteFailed;
    if (!S_ISREG(info.st_mode))
        return Error::NotAFile;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return WriteAll(fd.get(), data, text.size()) && fd.Close() ? Error::None : Error::WriteFailed;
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
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder)
    {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
        {
            const int code = errno;
            Log::Error("Cannot create the folder " + made.string() + ": " + std::strerror(code));
            return false;
        }
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        Log::Error("Cannot create the folder " + folder.string() + ": a file of that name is in the way");
        return false;
    }
    return true;
}

bool Files::IsTemporaryName(std::string_view fileName)
{
    const std::size_t tail = kTemporaryHexDigits + kTemporaryExtension.size();
    if (fileName.size() <= tail + 1 || !fileName.ends_with(kTemporaryExtension))
        return false;
    const std::string_view hex = fileName.substr(fileName.size() - tail, kTemporaryHexDigits);
    return fileName[fileName.size() - tail - 1] == '.' &&
           std::all_of(hex.begin(), hex.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::size_t Files::RemoveStaleTemporaries(const std::filesystem::path& folder,
                                          std::chrono::seconds minimumAge)
{
    std::size_t removed = 0;
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    // Symlinked folders are not followed, so only the game's own tree is cleaned.
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
    {
        std::error_code ignored;
        if (!entry->is_regular_file(ignored) || entry->is_symlink(ignored) ||
            !IsTemporaryName(entry->path().filename().native()))
            continue;
        const auto written = entry->last_write_time(ignored);
        if (!ignored && now - written >= minimumAge && Remove(entry->path()))
            ++removed;
    }
    return removed;
}

const char* Files::ErrorText(Error error)
{
    if (error == Error::WriteFailed)
        return "write failed";
    return BoundedFile::ErrorText(static_cast<BoundedFile::Error>(error));
}

} // namespace ostrel
