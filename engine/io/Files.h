// Whole-file reads with a size cap and atomic whole-file writes, for the small files the game
// keeps in its data folder.
#pragma once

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
        None,
        NotFound,    // no file at the path
        NotAFile,    // the path names a folder or a device
        TooLarge,    // the file holds more than the caller's cap
        ReadFailed,  // the system refused to open or read it
        WriteFailed, // the temporary file could not be written, flushed or renamed
    };

    struct ReadResult
    {
        std::vector<std::uint8_t> bytes;
        Error error = Error::None;

        bool ok() const { return error == Error::None; }
    };

    // Reads the whole file when it holds at most `maxBytes` bytes. On failure `bytes` is empty and
    // `error` says why; nothing is logged, the caller decides.
    [[nodiscard]] static ReadResult ReadBounded(const std::filesystem::path& path, std::size_t maxBytes);

    // Replaces the file with `bytes`: they go to "<path>.tmp" in the same folder, are flushed to
    // the disk, and the temporary file is renamed over the old one, so a crash leaves either the
    // old file or the new one, never a mix. The folder must exist. On failure the old file is
    // untouched, the temporary one removed, and the error is logged with the path.
    [[nodiscard]] static Error WriteAtomic(const std::filesystem::path& path,
                                           std::span<const std::uint8_t> bytes);
    [[nodiscard]] static Error WriteAtomic(const std::filesystem::path& path, std::string_view text);

    static bool Exists(const std::filesystem::path& path);
    // Removes a file; true when no file remains at the path. A failure is logged.
    static bool Remove(const std::filesystem::path& path);
    // Creates the folder and its parents when missing; false (and an error line) on failure.
    [[nodiscard]] static bool CreateFolders(const std::filesystem::path& folder);

    static const char* ErrorText(Error error);
};

} // namespace ostrel
