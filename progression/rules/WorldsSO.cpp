#include "progression/rules/WorldsSO.h"

#include "engine/json/JsonText.h"
#include "progression/rules/CatalogJson.h"

#include <optional>

namespace ostrel
{

bool WorldsSO::Init(std::string_view worldJson, std::string_view where, CatalogReport& report)
{
    using Json = CatalogJson::Json;
    const std::optional<Json> parsed = JsonText::Parse<Json>(worldJson);
    if (!parsed || !parsed->is_object())
    {
        report.Error(std::string(where) + ": the world text is not a JSON object");
        return false;
    }
    std::vector<std::string> levelJsons;
    if (const auto found = parsed->find("levelJsons"); found != parsed->end())
    {
        bool ok = found->is_array();
        if (ok)
            for (const Json& text : *found)
            {
                if (!text.is_string())
                {
                    ok = false;
                    break;
                }
                levelJsons.push_back(text.get<std::string>());
            }
        if (!ok)
        {
            report.Error(std::string(where) + ": \"levelJsons\" is not a list of level texts");
            return false;
        }
    }
    CatalogJson::Reader in(*parsed, std::string(where), report, CatalogJson::kOptions);
    in.Read("name", name);
    // The worlds' environments are the first five factions, written by number.
    std::int32_t environment = static_cast<std::int32_t>(environmentID);
    if (in.ReadInRange("environmentID", environment, 0, 4))
        environmentID = static_cast<FactionType>(environment);
    for (std::size_t i = 0; i < levelJsons.size(); ++i)
    {
        if (levels.size() <= i)
            levels.emplace_back();
        LevelSO& level = levels[i];
        level.SetJsonData(levelJsons[i], std::string(where) + " level " + std::to_string(i), report);
        level.name = "Level" + std::to_string(i);
    }
    return true;
}

} // namespace ostrel
