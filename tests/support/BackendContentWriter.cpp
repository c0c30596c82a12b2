/*
 * Turns JSON values into the files of a backend content folder. The writing methods pass their
 * text to WriteFile, which replaces an existing file, so the last call for a name wins. They
 * return the writer itself, so calls can be chained, while the static list makers supply entries
 * to hand to Catalog.
 */
#include "tests/support/BackendContentWriter.h"

#include <fstream>

namespace ostrel::testing
{

using Json = nlohmann::json;

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends as given on every platform.
    std::ofstream(path, std::ios::binary) << text;
}

const BackendContentWriter& BackendContentWriter::Catalog(std::string_view version, const Json& entries) const
{
    // One name serves the file and its CatalogVersion field, so the two cannot differ.
    const std::string name(version);
    WriteFile(m_folder / "catalogs" / (name + ".json"),
              Json{{"CatalogVersion", name}, {"Catalog", entries}}.dump());
    return *this;
}

const BackendContentWriter& BackendContentWriter::TitleData(const Json& titleData) const
{
    WriteFile(m_folder / "title-data.json", titleData.dump());
    return *this;
}

const BackendContentWriter& BackendContentWriter::ServerRules(const Json& rules) const
{
    WriteFile(m_folder / "server-rules.json", rules.dump());
    return *this;
}

Json BackendContentWriter::NumberedHeroes(int count)
{
    // Starting from an explicit array makes a count of zero give an empty list instead of null.
    Json heroes = Json::array();
    for (int hero = 0; hero < count; ++hero)
        heroes.push_back({{"ItemId", "Hero" + std::to_string(hero)},
                          {"ItemClass", "Character"},
                          {"Tags", {"Warrior", "Rare"}},
                          {"IsStackable", true},
                          {"CanBecomeCharacter", true}});
    return heroes;
}

Json BackendContentWriter::NumberedSwords(int count)
{
    Json swords = Json::array();
    for (int sword = 0; sword < count; ++sword)
        swords.push_back({{"ItemId", "Sword" + std::to_string(sword)},
                          {"ItemClass", "Equipment"},
                          {"Tags", {"Rare", "Weapon", "All"}}});
    return swords;
}

} // namespace ostrel::testing
