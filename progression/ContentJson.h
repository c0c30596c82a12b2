// Checks shared by the readers of authored content files: unknown keys, colours, and the enum
// names the files use. Each problem is appended to the caller's error list with its JSON path.
#pragma once

#include "engine/core/Color.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class ContentJson
{
public:
    // Reports every member of `object` whose key is not in `known` ("<path>.<key>: unknown
    // key"), so a misspelt field never silently keeps its default. Does nothing for a non-object.
    static void ReportUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                                  const std::string& path, std::vector<std::string>& errors);

    // Reads "[r, g, b, a]" (or "[r, g, b]", alpha 1) with channels from 0 to 1; nothing (and an
    // error naming `path`) otherwise.
    static std::optional<Color> ReadColor(const nlohmann::json& value, const std::string& path,
                                          std::vector<std::string>& errors);

    // The index of `value` in `names` when it is a string among them; nothing (and an error
    // listing the names) otherwise.
    static std::optional<std::size_t> ReadName(const nlohmann::json& value,
                                               std::span<const std::string_view> names,
                                               const std::string& path, std::vector<std::string>& errors);

    // Parses a whole file of at most `maxBytes`; nothing (and an error naming `path`) when it is
    // missing, too large or not JSON.
    static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file, const std::string& path,
                                                  std::vector<std::string>& errors,
                                                  std::size_t maxBytes = 8 * 1024 * 1024);
};

} // namespace ostrel
