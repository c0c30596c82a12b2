// Checked reads of the members of catalog custom data and title-data records. Numbers may come as
// JSON numbers or as decimal texts (the balancing upload writes texts); a member of the wrong kind
// is refused with a report line naming it and leaves the field as it was; a missing member leaves
// it too. Member order is kept (ordered_json), as the records are also written back.
#pragma once

#include "progression/rules/CatalogReport.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel
{

class CatalogJson
{
public:
    using Json = nlohmann::ordered_json;
    using NameLookup = std::optional<int> (*)(std::string_view name);

    // The parsed text, or nothing when it is not valid JSON.
    static std::optional<Json> Parse(std::string_view text);

    // `where` names the record in report lines ("character 3", "title data \"dailyRVRewards\"[1]").
    static void Read(const Json& object, std::string_view key, std::int32_t& out, std::string_view where,
                     CatalogReport& report);
    static void Read(const Json& object, std::string_view key, std::uint32_t& out, std::string_view where,
                     CatalogReport& report);
    static void Read(const Json& object, std::string_view key, float& out, std::string_view where,
                     CatalogReport& report);
    static void Read(const Json& object, std::string_view key, bool& out, std::string_view where,
                     CatalogReport& report);
    static void Read(const Json& object, std::string_view key, std::string& out, std::string_view where,
                     CatalogReport& report);

    // An enum member as its integer value (or its name when `byName` knows it), accepted only
    // within [first, last].
    template <class Enum>
    static void ReadEnum(const Json& object, std::string_view key, Enum& out, int first, int last,
                         NameLookup byName, std::string_view where, CatalogReport& report)
    {
        int value = static_cast<int>(out);
        if (ReadEnumValue(object, key, value, first, last, byName, where, report))
            out = static_cast<Enum>(value);
    }

private:
    static bool ReadEnumValue(const Json& object, std::string_view key, int& out, int first, int last,
                              NameLookup byName, std::string_view where, CatalogReport& report);
    static void Refuse(std::string_view key, std::string_view expected, std::string_view where,
                       CatalogReport& report);
};

} // namespace ostrel
