// Whole-file reads with a size cap and atomic whole-file writes, for the small files the game
// keeps in its data folder.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace ostrel
{

class Files
{
public:
    enum class Error
    {
        // The read errors are BoundedFile's, in its order.
        None,
        NotFound,    // no file at the path
        NotAFile,    // the path names a folder, a FIFO or a device
        TooLarge,    // the file holds more than the caller's cap
        ReadFailed,  // the system refused to open or read it, or it grew while read
        WriteFailed, // the temporary file could not be made, written, flushed or renamed
    };

    struct ReadResult
    {
        std::vector<std::uint8_t> bytes;
        Error error = Error::None;

        bool ok() const { return error == Error::None; }
    };

    // Reads the whole file when it is a regular file holding at most `maxBytes` bytes; a FIFO or a
    // device is refused without blocking. On failure `bytes` is empty and `error` says why;
    // nothing is logged, the caller decides.
    [[nodiscard]] static ReadResult ReadBounded(const std::filesystem::path& path, std::size_t maxBytes);

    // Replaces the file with `bytes`: they go to a fresh temporary file in the same folder
    // ("<name>.<16 hex digits>.tmp", created exclusively and never through a symlink), are flushed
    // to the disk, and the temporary file is renamed over the old one, so a crash leaves either
    // the old file or the new one, never a mix, and writers on one folder never share a name. The
    // new file is readable by its owner only. The folder must exist. A target that exists and is
    // not a regular file (a device, a FIFO, a folder) is refused with NotAFile and left alone. On
    // failure the old file is untouched, the temporary one removed, and the error is logged.
    [[nodiscard]] static Error WriteAtomic(const std::filesystem::path& path,
                                           std::span<const std::uint8_t> bytes);
    [[nodiscard]] static Error WriteAtomic(const std::filesystem::path& path, std::string_view text);

    // Appends `text` in one write to the file, creating it readable by its owner only. A target
    // that is not a regular file (a FIFO, a device) or is a symlink is refused at once, without
    // blocking, with NotAFile; any other failure is WriteFailed. Nothing is logged.
    [[nodiscard]] static Error Append(const std::filesystem::path& path, std::string_view text);

    // Removes, in `folder` and the folders below it, the temporary files WriteAtomic leaves when a
    // process is killed mid-write, once they are older than `minimumAge` (a younger one may belong
    // to a write still running in another process). Returns how many were removed.
    static std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder,
                                              std::chrono::seconds minimumAge = std::chrono::seconds(60));
    // True for a name WriteAtomic gives its temporary files.
    static bool IsTemporaryName(std::string_view fileName);

    static bool Exists(const std::filesystem::path& path);
    // Removes a file; true when no file remains at the path. A failure is logged.
    static bool Remove(const std::filesystem::path& path);
    // Creates the folder and its missing parents, readable by their owner only (0700, whatever the
    // umask); folders that exist are left as they are. False (and an error line) on failure.
    [[nodiscard]] static bool CreateFolders(const std::filesystem::path& folder);

    static const char* ErrorText(Error error);
};

} // namespace ostrel
