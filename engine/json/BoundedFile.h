// The one whole-file read of the game: capped in size, and refusing anything but a regular file
// before it could block on it (a FIFO, a device, a folder). Files and JsonText read through it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace ostrel
{

class BoundedFile
{
public:
    enum class Error
    {
        None,
        NotFound,   // no file at the path
        NotAFile,   // the path names a folder, a FIFO, a socket or a device
        TooLarge,   // the file holds more than the caller's cap
        ReadFailed, // the system refused to open or read it, or it grew while being read
    };

    // Reads the whole file into `out` when it is a regular file of at most `maxBytes` bytes. The
    // file is opened without blocking, so a FIFO is refused at once instead of waiting for a
    // writer. A file that yields more bytes than its size said (a /proc file, one being appended
    // to) is refused. On failure `out` is empty; nothing is logged.
    [[nodiscard]] static Error Read(const std::filesystem::path& file, std::size_t maxBytes,
                                    std::string& out);

    static const char* ErrorText(Error error);
};

} // namespace ostrel
