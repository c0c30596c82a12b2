#include "app/FightCommand.h"

#include "progression/rules/OstrelHelper.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace ostrel
{

namespace
{

std::optional<std::int64_t> ParseInteger(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParsePositive(std::string_view text, std::int64_t maximum)
{
    const auto value = ParseInteger(text);
    if (!value || *value < 1 || *value > maximum)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

bool ParseHeroes(std::string_view list, std::vector<HeadlessFight::HeroChoice>& heroes)
{
    while (true)
    {
        const auto comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const auto colon = item.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return false;
        const auto level = ParsePositive(item.substr(colon + 1), OstrelHelper::kMaxHeroLevel);
        if (!level)
            return false;
        heroes.push_back({std::string(item.substr(0, colon)), *level});
        if (comma == std::string_view::npos)
            return true;
        list.remove_prefix(comma + 1);
    }
}

// One named value of the command line into `options`; false, with `error` set, when it is refused.
bool ReadValue(const std::string& name, std::string_view value, HeadlessFight::Options& options,
               std::string& error)
{
    if (name == "--level")
    {
        const auto dash = value.find('-');
        const auto world =
            dash == std::string_view::npos ? std::nullopt : ParsePositive(value.substr(0, dash), 1000);
        const auto level =
            dash == std::string_view::npos ? std::nullopt : ParsePositive(value.substr(dash + 1), 1000);
        if (!world || !level)
        {
            error = "--level expects W-L with 1-based numbers, got \"" + std::string(value) + "\"";
            return false;
        }
        options.world = *world;
        options.level = *level;
        return true;
    }
    if (name == "--heroes")
    {
        options.heroes.clear();
        if (ParseHeroes(value, options.heroes))
            return true;
        error = "--heroes expects ID:LEVEL,... with levels from 1 to " +
                std::to_string(OstrelHelper::kMaxHeroLevel) + ", got \"" + std::string(value) + "\"";
        return false;
    }
    const auto seed = ParseInteger(value);
    if (!seed || *seed < 0)
    {
        error = "--seed expects a whole number from 0, got \"" + std::string(value) + "\"";
        return false;
    }
    options.seed = static_cast<std::uint64_t>(*seed);
    return true;
}

// The catalogs and content a headless fight reads, as the game ships them under `contentFolder`.
struct FightContent
{
    CatalogData catalog;
    std::unique_ptr<CombatContent> content;
};

std::optional<FightContent> LoadFightContent(const std::filesystem::path& contentFolder, std::ostream& err)
{
    CatalogReport report;
    const auto characters =
        LoadCatalogFile(contentFolder / "backend" / "catalogs" / "Characters.json", report);
    const auto titleData = LoadTitleDataFile(contentFolder / "backend" / "title-data.json", report);
    std::vector<std::string> contentErrors;
    FightContent loaded;
    loaded.content = CombatContent::LoadFolder(contentFolder / "combat", contentErrors);
    loaded.content->ReadModels(contentFolder, contentErrors);
    if (!characters || !titleData || !contentErrors.empty())
    {
        err << "the fight content under " << contentFolder.string() << " cannot be read\n";
        for (const std::string& line : contentErrors)
            err << line << "\n";
        return std::nullopt;
    }
    loaded.catalog.ReadCharacterCatalog(*characters, report);
    const auto version = titleData->find("currentVersion");
    loaded.catalog.ReadTitleData(*titleData,
                                 version == titleData->end() ? std::string_view{} : version->second, report);
    return loaded;
}

} // namespace

std::optional<HeadlessFight::Options> FightCommand::ParseArguments(std::span<const std::string> arguments,
                                                                   std::string& error)
{
    HeadlessFight::Options options;
    bool hasLevel = false;
    bool hasHeroes = false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& name = arguments[i];
        if (name == "--json")
            continue;
        if (name != "--level" && name != "--heroes" && name != "--seed")
        {
            error = "unknown argument \"" + name + "\"";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size())
        {
            error = name + " needs a value";
            return std::nullopt;
        }
        if (!ReadValue(name, arguments[++i], options, error))
            return std::nullopt;
        hasLevel = hasLevel || name == "--level";
        hasHeroes = hasHeroes || name == "--heroes";
    }
    if (!hasLevel || !hasHeroes)
    {
        error = "usage: ostrelfane fight --level W-L --heroes ID:LEVEL,... [--seed S] [--json]";
        return std::nullopt;
    }
    return options;
}

int FightCommand::Main(std::span<const std::string> arguments, const std::filesystem::path& contentFolder,
                       std::ostream& out, std::ostream& err)
{
    std::string error;
    const auto options = ParseArguments(arguments, error);
    if (!options)
    {
        err << error << "\n";
        return kBadArguments;
    }
    const auto loaded = LoadFightContent(contentFolder, err);
    if (!loaded)
        return kContentUnreadable;
    const auto json = HeadlessFight::Run(*options, loaded->catalog, *loaded->content, error);
    if (!json)
    {
        err << error << "\n";
        return kBadArguments;
    }
    out << *json << "\n";
    return kSuccess;
}

} // namespace ostrel
