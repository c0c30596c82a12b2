// One campaign world as title data delivers it under "World" + number: a faction environment for
// its fights and its levels in order.
#pragma once

#include "progression/rules/CatalogReport.h"
#include "progression/rules/FactionType.h"
#include "progression/rules/LevelSO.h"

#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class WorldsSO
{
public:
    // The world's object name: the "name" member until the title-data reader renames it after its
    // key's number.
    std::string name;
    FactionType environmentID = FactionType::Quetzal;
    std::vector<LevelSO> levels;
    // Authoring switch; the game never reads it.
    bool loadWorld = false;

    // Reads a world text {"name", "environmentID", "levelJsons": [level texts]}: level i is
    // created when missing, overwritten from text i and named "Level" + i; levels beyond the texts
    // stay. Absent members keep their values; members of the wrong kind are refused into `report`.
    // False, with nothing changed, when the text is not a JSON object or "levelJsons" is not a
    // list of texts. A level text that is not JSON leaves that level as it was (reported).
    bool Init(std::string_view worldJson, std::string_view where, CatalogReport& report);
};

} // namespace ostrel
