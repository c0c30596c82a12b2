// Writes a content folder for the backend stand-in (catalogs, title data, server rules), so that
// the backend's tests and benchmarks each describe only the content they need.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ostrel::testing
{

// Writes `text` to `path` as it is, creating the folders on the way.
void WriteFile(const std::filesystem::path& path, const std::string& text);

class BackendContentWriter
{
public:
    explicit BackendContentWriter(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // "catalogs/<version>.json": {"CatalogVersion": version, "Catalog": entries}.
    const BackendContentWriter& Catalog(std::string_view version, const nlohmann::json& entries) const;
    // "title-data.json": key -> text.
    const BackendContentWriter& TitleData(const nlohmann::json& titleData) const;
    // "server-rules.json".
    const BackendContentWriter& ServerRules(const nlohmann::json& rules) const;

    // Catalog entries "Hero0" to "Hero<count - 1>": stackable Rare Warriors that become characters.
    static nlohmann::json NumberedHeroes(int count);
    // Catalog entries "Sword0" to "Sword<count - 1>": Rare weapons for every class.
    static nlohmann::json NumberedSwords(int count);

private:
    std::filesystem::path m_folder;
};

} // namespace ostrel::testing
