#include "progression/rules/LevelSO.h"

#include "engine/json/JsonText.h"
#include "progression/rules/CatalogJson.h"

#include <optional>

namespace ostrel
{

namespace
{

using Json = CatalogJson::Json;

// Reads a list member whole: a single bad element refuses the list, so a half-read level never
// shifts the spots after it.
template <class T, class Accept>
void ReadList(const Json& object, const char* key, std::vector<T>& out, Accept accept, std::string_view where,
              CatalogReport& report)
{
    const auto found = object.find(key);
    if (found == object.end())
        return;
    std::vector<T> list;
    bool ok = found->is_array();
    if (ok)
    {
        list.reserve(found->size());
        for (const Json& element : *found)
        {
            std::int32_t value = 0;
            if (!JsonValue::Get(element, value) || !accept(value))
            {
                ok = false;
                break;
            }
            list.push_back(static_cast<T>(value));
        }
    }
    if (!ok)
    {
        report.Error(std::string(where) + ": \"" + key +
                     "\" is not a list of valid whole numbers; kept as it was");
        return;
    }
    out = std::move(list);
}

} // namespace

bool LevelSO::SetJsonData(std::string_view json, std::string_view where, CatalogReport& report)
{
    const std::optional<Json> parsed = JsonText::Parse<Json>(json);
    if (!parsed || !parsed->is_object())
    {
        report.Error(std::string(where) + ": the level text is not a JSON object");
        return false;
    }
    ReadList(
        *parsed, "allyBonusList", allyBonusList, [](std::int32_t v) { return v >= 0 && v <= 4; }, where,
        report);
    ReadList(
        *parsed, "idEnemies", idEnemies, [](std::int32_t v) { return HeroEnum::IsNamed(v); }, where, report);
    const auto lock = parsed->find("m_lockLevel");
    if (lock != parsed->end())
    {
        if (lock->is_boolean())
            m_lockLevel = lock->get<bool>();
        else
            report.Error(std::string(where) + ": \"m_lockLevel\" is not true or false; kept as it was");
    }
    ReadList(
        *parsed, "enemyLevels", enemyLevels, [](std::int32_t) { return true; }, where, report);
    CatalogJson::Reader(*parsed, std::string(where), report, CatalogJson::kOptions)
        .Read("itemRewardID", itemRewardID);
    return true;
}

std::string LevelSO::GetJsonData() const
{
    Json bonuses = Json::array();
    for (SpotBonus bonus : allyBonusList)
        bonuses.push_back(static_cast<std::int32_t>(bonus));
    Json enemies = Json::array();
    for (HeroEnum::Heroes enemy : idEnemies)
        enemies.push_back(static_cast<std::int32_t>(enemy));
    Json json = Json::object();
    json["allyBonusList"] = std::move(bonuses);
    json["idEnemies"] = std::move(enemies);
    json["m_lockLevel"] = m_lockLevel;
    json["enemyLevels"] = enemyLevels;
    json["itemRewardID"] = itemRewardID;
    return json.dump();
}

bool LevelSO::Init()
{
    bool added = false;
    while (allyBonusList.size() < spotCount)
        allyBonusList.push_back(SpotBonus::None), added = true;
    while (idEnemies.size() < spotCount)
        idEnemies.push_back(HeroEnum::Heroes::none), added = true;
    while (enemyLevels.size() < spotCount)
        enemyLevels.push_back(0), added = true;
    return added;
}

void LevelSO::Reset()
{
    for (SpotBonus& bonus : allyBonusList)
        bonus = SpotBonus::None;
    for (HeroEnum::Heroes& enemy : idEnemies)
        enemy = HeroEnum::Heroes::none;
    for (std::int32_t& level : enemyLevels)
        level = 0;
}

bool LevelSO::Validate(std::string_view where, CatalogReport& report) const
{
    bool ok = true;
    const auto check = [&](std::size_t size, const char* list)
    {
        if (size >= spotCount)
            return;
        report.Error(std::string(where) + ": \"" + list + "\" holds " + std::to_string(size) + " entries, " +
                     std::to_string(spotCount) + " are needed");
        ok = false;
    };
    check(allyBonusList.size(), "allyBonusList");
    check(idEnemies.size(), "idEnemies");
    check(enemyLevels.size(), "enemyLevels");
    return ok;
}

} // namespace ostrel
