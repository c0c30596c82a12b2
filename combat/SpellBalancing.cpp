#include "combat/SpellBalancing.h"

#include "engine/io/Log.h"

#include <charconv>
#include <optional>

namespace ostrel
{

namespace
{

using Json = SpellBalancing::Json;

// Numbers are written with a decimal point whatever the machine's culture.
std::optional<float> ParseNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::vector<std::string_view> SplitAtCommas(std::string_view cell)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = cell.find(',', start);
        parts.push_back(
            cell.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

int Column(const Json& scaling, const char* key)
{
    const auto found = scaling.find(key);
    if (found == scaling.end() || !found->is_number_integer())
        return 0;
    return found->get<int>();
}

void ReportBadNumber(const SpellBalancing::Row& row, std::string_view cell, int column,
                     const std::string& assetName)
{
    Log::Error(row[0] + "_pb (not a number): " + std::string(cell) + " index:" + std::to_string(column) +
               " // " + assetName);
}

// The cell of `column`, or nothing: column 0 or less leaves the value alone, a column past the
// row's end is reported.
const std::string* Cell(const SpellBalancing::Row& row, int column)
{
    if (column <= 0)
        return nullptr;
    if (static_cast<std::size_t>(column) >= row.size())
    {
        Log::Error(row[0] + "_pb (missing index in doc) + index:" + std::to_string(column));
        return nullptr;
    }
    return &row[static_cast<std::size_t>(column)];
}

std::string IdOf(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

SpellBalancing::SpellBalancing(Json& content) : m_content(content) {}

SpellBalancing::Json* SpellBalancing::Find(std::string_view section, const std::string& id)
{
    const auto found = m_content.find(section);
    if (found == m_content.end() || !found->is_object())
        return nullptr;
    const auto asset = found->find(id);
    return asset == found->end() || !asset->is_object() ? nullptr : &*asset;
}

bool SpellBalancing::ImportRow(const Row& row)
{
    // Blank lines of the sheet name no hero and are passed over quietly.
    if (row.empty() || row[0].empty())
        return false;
    Json* hero = Find("balancing", row[0]);
    if (!hero)
    {
        Log::Warning("Balancing: no hero \"" + row[0] + "\" in the content's balancing list");
        return false;
    }
    m_importedSpells.clear();
    for (const auto& [slot, asset] : hero->items())
    {
        if (!asset.is_string())
            continue;
        const std::string id = asset.get<std::string>();
        if (Find("spells", id))
            SetSpellBalancingValues(id, row, slot == "activeSpell");
        else if (Find("passives", id))
            SetPassiveBalancingValues(id, row);
        else if (Find("effects", id))
            SetEffectBalancingValues(id, row);
        else
            Log::Error(row[0] + "_pb (no asset " + id + " for " + slot + ")");
    }
    return true;
}

void SpellBalancing::SetScalingBalancingValues(Json& scaling, const Row& row, bool simple,
                                               const std::string& assetName)
{
    if (!scaling.is_object() || row.empty())
        return;
    const int scalingColumn = Column(scaling, "balancingDocScalingCollumn");
    if (const std::string* cell = Cell(row, scalingColumn))
    {
        const auto parts = SplitAtCommas(*cell);
        if (parts.size() >= 2)
        {
            Json& ranks = scaling["rankScaling"];
            if (!ranks.is_array() || ranks.size() != 8)
                ranks = Json::array({0, 0, 0, 0, 0, 0, 0, 0});
            for (std::size_t i = 0; i < parts.size() && i < 8; ++i)
            {
                if (const auto value = ParseNumber(parts[i]))
                    ranks[i] = *value;
                else
                    ReportBadNumber(row, parts[i], scalingColumn, assetName);
            }
        }
        else
        {
            if (const auto value = ParseNumber(*cell))
                scaling["ratioMultiplier"] = *value;
            else
                ReportBadNumber(row, *cell, scalingColumn, assetName);
            if (simple)
                Log::Error(row[0] + "_pb (expected 8 value, got only one): " + *cell +
                           " index:" + std::to_string(scalingColumn) + " // " + assetName);
        }
    }
    const int baseColumn = Column(scaling, "balancingDocBaseValueCollumn");
    if (const std::string* cell = Cell(row, baseColumn))
    {
        if (const auto value = ParseNumber(*cell))
            scaling["baseValue"] = *value;
        else
            ReportBadNumber(row, *cell, baseColumn, assetName);
    }
    if (simple)
        return;
    for (const char* key : {"conditionalScaling", "minimumScaling", "maximumScaling"})
        if (const auto sub = scaling.find(key); sub != scaling.end())
            SetScalingBalancingValues(*sub, row, true, assetName);
}

void SpellBalancing::SetSpellBalancingValues(const std::string& spellId, const Row& row, bool isBaseSpell)
{
    Json* spell = Find("spells", spellId);
    if (!spell || row.empty() || !m_importedSpells.insert(spellId).second)
        return;
    if (isBaseSpell)
    {
        if (row.size() > 2)
            (*spell)["spellName"] = row[2];
        if (row.size() > 3)
            (*spell)["description"] = row[3];
    }
    if (const auto aoe = spell->find("aoe"); aoe != spell->end() && aoe->is_object())
        ImportAreaOfEffect(*aoe, row, spellId);
}

void SpellBalancing::ImportAreaOfEffect(Json& aoe, const Row& row, const std::string& parentId)
{
    if (const auto columns = aoe.find("areaBalancingCollumns"); columns != aoe.end() && columns->is_array())
    {
        Json& parameters = aoe["areaParameters"];
        if (!parameters.is_array() || parameters.size() != 3)
            parameters = Json::array({0, 0, 0});
        for (std::size_t i = 0; i < 3 && i < columns->size(); ++i)
        {
            const Json& column = (*columns)[i];
            if (!column.is_number_integer())
                continue;
            const int index = column.get<int>();
            if (index <= 0 || static_cast<std::size_t>(index) >= row.size())
                continue;
            if (const auto value = ParseNumber(row[static_cast<std::size_t>(index)]))
                parameters[i] = *value;
            else
                ReportBadNumber(row, row[static_cast<std::size_t>(index)], index, parentId);
        }
    }
    if (const auto effects = aoe.find("effects2"); effects != aoe.end() && effects->is_array())
        for (const Json& entry : *effects)
            if (entry.is_object())
                SetEffectBalancingValues(IdOf(entry, "effectInfo"), row);
    if (const auto recursions = aoe.find("endTravelRecursions");
        recursions != aoe.end() && recursions->is_array())
        for (const Json& recursion : *recursions)
            ImportFollowUp(recursion, row, parentId);
}

void SpellBalancing::ImportFollowUp(const Json& recursion, const Row& row, const std::string& parentId)
{
    const std::string spellId = recursion.is_object() ? IdOf(recursion, "spellInfo") : std::string();
    if (spellId.empty())
        Log::Error(row[0]);
    else if (spellId == parentId)
        Log::Error(parentId);
    else
        SetSpellBalancingValues(spellId, row, false);
}

void SpellBalancing::SetEffectBalancingValues(const std::string& effectId, const Row& row)
{
    Json* effect = Find("effects", effectId);
    if (!effect || row.empty())
        return;
    auto scaled = [&](const char* key)
    {
        if (const auto value = effect->find(key); value != effect->end())
            SetScalingBalancingValues(*value, row, false, effectId);
    };
    scaled("chanceScaling");
    const std::string effectClass = IdOf(*effect, "class");
    if (effectClass == "DamageInfo")
        for (const char* key : {"valueScaling", "otherValueScaling", "durationScaling", "frequencyScaling"})
            scaled(key);
    else if (effectClass == "HealInfo")
        for (const char* key : {"valueScaling", "durationScaling", "frequencyScaling"})
            scaled(key);
    else if (effectClass == "ShieldInfo")
    {
        scaled("valueScaling");
        if (const auto modifications = effect->find("statModifications");
            modifications != effect->end() && modifications->is_array())
            for (Json& modification : *modifications)
                if (const auto value = modification.find("valueScaling"); value != modification.end())
                    SetScalingBalancingValues(*value, row, false, effectId);
    }
    else if (effectClass == "StatsModificationInfo")
        for (const char* key : {"valueScaling", "maximumValueScaling", "durationScaling"})
            scaled(key);
    else if (effectClass == "BuffInfo" || effectClass == "CrowdControlInfo" ||
             effectClass == "InvocationInfo")
        scaled("durationScaling");
    else if (effectClass == "MarkInfo")
    {
        scaled("maxCountScaling");
        scaled("durationScaling");
        SetSpellBalancingValues(IdOf(*effect, "spellToCastInfo"), row, false);
    }
    else if (effectClass == "AutoAttackSpellInfo")
        SetSpellBalancingValues(IdOf(*effect, "spellToCastInfo"), row, false);
    else if (effectClass == "MovementInfo")
    {
        if (const auto movement = effect->find("movement");
            movement != effect->end() && movement->is_object())
        {
            SetSpellBalancingValues(IdOf(*movement, "movementSpell"), row, false);
            if (const auto recursions = movement->find("endTravelRecursions");
                recursions != movement->end() && recursions->is_array())
                for (const Json& recursion : *recursions)
                    SetSpellBalancingValues(
                        recursion.is_object() ? IdOf(recursion, "spellInfo") : std::string(), row, false);
        }
    }
    else if (effectClass == "RecursionInfo")
    {
        if (const auto recursion = effect->find("recursion");
            recursion != effect->end() && recursion->is_object())
            SetSpellBalancingValues(IdOf(*recursion, "spellInfo"), row, false);
    }
}

void SpellBalancing::SetPassiveBalancingValues(const std::string& passiveId, const Row& row)
{
    Json* passive = Find("passives", passiveId);
    if (!passive || row.empty())
        return;
    for (const char* key : {"every", "maxCount", "chance"})
        if (const auto value = passive->find(key); value != passive->end())
            SetScalingBalancingValues(*value, row, true, passiveId);
    const std::string spellId = IdOf(*passive, "spellToCast");
    if (spellId.empty())
        Log::Error(passiveId);
    else
        SetSpellBalancingValues(spellId, row, false);
}

} // namespace ostrel
