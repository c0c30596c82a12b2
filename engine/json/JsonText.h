// Parses JSON texts and files for every reader of the game: a file is read only up to a size
// limit, and a text nested deeper than kMaxDepth is refused before the parser sees it, so that no
// document can make the parser, a copy or a destructor recurse without bound.
#pragma once

#include "engine/json/JsonProblems.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel
{

class JsonText
{
public:
    // Arrays and objects may nest this deep; the game's own files use fewer than ten levels.
    static constexpr std::size_t kMaxDepth = 64;
    // The default limit of ReadFile, in bytes.
    static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

    // The parsed text, or nothing when it is not JSON or nests deeper than kMaxDepth; `error`
    // then says which ("not valid JSON", "nested deeper than 64 levels").
    template <class Json = nlohmann::json>
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

    // Reads and parses a whole file of at most `maxBytes`; nothing, and one problem at `path`,
    // when it is missing ("no such file"), not a regular file, too large, unreadable or not JSON.
    template <class Json = nlohmann::json>
    static std::optional<Json> ReadFile(const std::filesystem::path& file, const std::string& path,
                                        JsonProblems& problems, std::size_t maxBytes = kMaxFileBytes);

    // The whole text of a file of at most `maxBytes`; nothing, and `error` set, otherwise.
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::size_t maxBytes,
                                               std::string& error);

    // True when no array or object in `text` nests deeper than `maxDepth`; brackets inside
    // strings do not count.
    static bool NestsWithin(std::string_view text, std::size_t maxDepth);
};

template <class Json>
std::optional<Json> JsonText::Parse(std::string_view text, std::string* error)
{
    if (!NestsWithin(text, kMaxDepth))
    {
        if (error)
            *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded())
    {
        if (error)
            *error = "not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

template <class Json>
std::optional<Json> JsonText::ReadFile(const std::filesystem::path& file, const std::string& path,
                                       JsonProblems& problems, std::size_t maxBytes)
{
    std::string error;
    const std::optional<std::string> text = ReadText(file, maxBytes, error);
    std::optional<Json> parsed;
    if (text)
        parsed = Parse<Json>(*text, &error);
    if (!parsed)
        problems.Error(path, error);
    return parsed;
}

} // namespace ostrel
