// How catalog custom data and title-data records are read: as ordered JSON (the records are also
// written back, member order kept), with numbers and flags also as decimal texts (the balancing
// upload writes texts) and enums also as their numbers; a refused member is reported by record
// and key ("character 3 \"energy\"") and keeps its value, and a missing one keeps it too.
#pragma once

#include "engine/json/JsonReader.h"

#include <nlohmann/json.hpp>

namespace ostrel
{

struct CatalogJson
{
    using Json = nlohmann::ordered_json;
    using Reader = JsonReader<Json>;

    static constexpr JsonOptions kOptions{.textNumbers = true, .enumNumbers = true, .quotedKeys = true};
};

} // namespace ostrel
