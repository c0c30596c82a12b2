#include "engine/json/JsonText.h"

#include <fstream>
#include <system_error>

namespace ostrel
{

std::optional<std::string> JsonText::ReadText(const std::filesystem::path& file, std::size_t maxBytes,
                                              std::string& error)
{
    std::error_code code;
    const auto status = std::filesystem::status(file, code);
    if (!std::filesystem::exists(status))
    {
        error = code && code != std::errc::no_such_file_or_directory ? "read failed" : "no such file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status))
    {
        error = "not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    if (!code && size > maxBytes)
    {
        error = "file too large";
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (code || !stream)
    {
        error = "read failed";
        return std::nullopt;
    }
    // The size can change between the check and the read: reading one byte past it tells a file
    // that was read whole from one that grew meanwhile.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (stream.bad())
    {
        error = "read failed";
        return std::nullopt;
    }
    const auto filled = static_cast<std::size_t>(stream.gcount());
    if (filled > size)
    {
        error = "read failed";
        return std::nullopt;
    }
    text.resize(filled);
    return text;
}

bool JsonText::NestsWithin(std::string_view text, std::size_t maxDepth)
{
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
                return false;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return true;
}

} // namespace ostrel
