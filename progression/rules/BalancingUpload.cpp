#include "progression/rules/BalancingUpload.h"

#include "engine/json/NumberText.h"
#include "progression/rules/CsvParser.h"

#include <array>
#include <cstdint>
#include <string>

namespace ostrel
{

namespace
{

using Json = CatalogJson::Json;

struct StatColumn
{
    std::size_t column;
    const char* member;
    const char* defaultText;
    bool whole; // an int field of the record, else a float one
};

constexpr std::array<StatColumn, 16> kCharacterColumns{{
    {3, "baseHealth", "85", true},
    {4, "baseAttackDamage", "25", true},
    {5, "attackSpeed", "0.5", false},
    {6, "baseAbilityPower", "0", true},
    {7, "energy", "130", true},
    {8, "attackRange", "2", false},
    {9, "baseArmor", "0", true},
    {10, "baseMagicResistance", "0", true},
    {11, "criticalChance", "0", true},
    {12, "criticalMultiplier", "1.5", false},
    {13, "armorPenetration", "0", false},
    {14, "magicPenetration", "0", false},
    {15, "lifesteal", "0", false},
    {16, "dodgeChance", "0", true},
    {17, "tenacity", "0", false},
    {18, "moveSpeed", "1", false},
}};

constexpr std::array<StatColumn, 15> kItemColumns{{
    {4, "baseHealth", "0", true},
    {5, "baseAttackDamage", "0", true},
    {6, "baseAbilityPower", "0", true},
    {7, "baseArmor", "0", false},
    {8, "baseMagicResistance", "0", false},
    {9, "energy", "0", true},
    {10, "attackSpeed", "0", false},
    {11, "criticalChance", "0", true},
    {12, "criticalMultiplier", "0", false},
    {13, "armorPenetration", "0", false},
    {14, "magicPenetration", "0", false},
    {15, "lifesteal", "0", false},
    {16, "dodgeChance", "0", true},
    {17, "tenacity", "0", false},
    {18, "movementSpeed", "0", false},
}};

std::string Cell(const CsvParser::Row& row, std::size_t column)
{
    return column < row.size() ? row[column] : std::string();
}

// The custom data of one row as a text-valued record, or nothing when a cell is not a number.
template <std::size_t N>
std::optional<std::string> StatsOf(const CsvParser::Row& row, std::size_t rowIndex,
                                   const std::array<StatColumn, N>& columns, CatalogReport& report)
{
    Json record = Json::object();
    bool ok = true;
    for (const StatColumn& stat : columns)
    {
        std::string text = Cell(row, stat.column);
        if (text.empty())
            text = stat.defaultText;
        std::int32_t whole = 0;
        float number = 0.0f;
        if (stat.whole ? !NumberText::ParseInt(text, whole) : !NumberText::ParseFloat(text, number))
        {
            report.Error("sheet row " + std::to_string(rowIndex + 2) + " column " +
                         std::to_string(stat.column) + " (" + stat.member + "): \"" + text + "\" is not " +
                         (stat.whole ? "a whole number" : "a number"));
            ok = false;
        }
        record[stat.member] = text;
    }
    if (!ok)
        return std::nullopt;
    return record.dump();
}

template <class Fill>
std::optional<Json> BuildCatalog(std::string_view csv, const char* catalogVersion, CatalogReport& report,
                                 Fill fill)
{
    std::vector<CatalogEntry> entries;
    CatalogReport sheetReport;
    const auto rows = CsvParser::ParseCSV(csv);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        if (Cell(rows[i], 0).empty())
            continue;
        CatalogEntry entry;
        entry.catalogVersion = catalogVersion;
        if (fill(rows[i], i, entry, sheetReport))
            entries.push_back(std::move(entry));
    }
    if (!sheetReport.empty())
    {
        report.Append(sheetReport);
        return std::nullopt;
    }
    return CatalogToJson(catalogVersion, entries);
}

} // namespace

std::optional<Json> BalancingUpload::SendBalancingDocToBackend(std::string_view csv, CatalogReport& report)
{
    return BuildCatalog(
        csv, "Characters", report,
        [](const CsvParser::Row& row, std::size_t index, CatalogEntry& entry, CatalogReport& sheet)
        {
            entry.itemId = row[0];
            entry.displayName = row[0];
            for (std::size_t column : {std::size_t{1}, std::size_t{2}})
                if (column < row.size())
                    entry.tags.push_back(row[column]);
            const auto stats = StatsOf(row, index, kCharacterColumns, sheet);
            if (!stats)
                return false;
            entry.customData = *stats;
            if (Cell(row, 24) == "TRUE")
                entry.itemClass = "Monster";
            else if (Cell(row, 25) == "TRUE")
                entry.itemClass = "CharacterLocked";
            else
                entry.itemClass = "Character";
            entry.isStackable = true;
            entry.canBecomeCharacter = true;
            return true;
        });
}

std::optional<Json> BalancingUpload::SendItemBalancingDocToBackend(std::string_view csv,
                                                                   CatalogReport& report)
{
    return BuildCatalog(
        csv, "Items", report,
        [](const CsvParser::Row& row, std::size_t index, CatalogEntry& entry, CatalogReport& sheet)
        {
            entry.itemId = row[0];
            entry.displayName = Cell(row, 1);
            for (std::size_t column : {std::size_t{2}, std::size_t{3}, std::size_t{19}})
                if (column < row.size())
                    entry.tags.push_back(row[column]);
            const auto stats = StatsOf(row, index, kItemColumns, sheet);
            if (!stats)
                return false;
            entry.customData = *stats;
            entry.itemClass = "Equipment";
            return true;
        });
}

} // namespace ostrel
