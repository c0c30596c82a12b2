// The preferences store kept in one JSON file (by default "preferences.json" in the data folder),
// read once when created and replaced atomically on every save and when the store is destroyed
// with unsaved changes (the application's quit).
#pragma once

#include "engine/io/MemoryPreferences.h"

#include <filesystem>

namespace ostrel
{

class FilePreferences : public MemoryPreferences
{
public:
    static constexpr const char* kFileName = "preferences.json";
    // Files past this size are not preferences; they are ignored like a corrupt file.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // Reads the file when it exists. A missing file gives an empty store; an unreadable or corrupt
    // one gives an empty store and a warning (the file is replaced at the next save); a malformed
    // entry is skipped with a warning naming its key.
    explicit FilePreferences(std::filesystem::path file);
    // The store in the data folder as it is now.
    static std::filesystem::path DefaultFile();
    // Saves unsaved changes (errors are logged).
    ~FilePreferences() override;

    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    // Writes every value to the file atomically, creating its folder when missing. On false the
    // old file is untouched and the changes stay unsaved.
    bool Save() override;

    const std::filesystem::path& file() const { return m_file; }

private:
    void Load();

    std::filesystem::path m_file;
};

} // namespace ostrel
