/*
 * Hands over a file's text within a size limit, and measures bracket depth in one flat scan that
 * neither recurses nor checks that the JSON is valid.
 */
#include "engine/json/JsonText.h"

#include "engine/json/BoundedFile.h"

namespace ostrel
{

std::optional<std::string> JsonText::ReadText(const std::filesystem::path& file, std::size_t maxBytes,
                                              std::string& error)
{
    std::string text;
    const BoundedFile::Error read = BoundedFile::Read(file, maxBytes, text);
    if (read != BoundedFile::Error::None)
    {
        error = BoundedFile::ErrorText(read);
        return std::nullopt;
    }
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
            // The character after a backslash cannot close the string, so the bracket in "a\"["
            // stays uncounted.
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
            // "[[1]]" reaches depth 2, so it passes a limit of 2 and fails a limit of 1.
            if (++depth > maxDepth)
                return false;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return true;
}

} // namespace ostrel
