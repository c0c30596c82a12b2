// One campaign level: the bonus of each ally spot of the formation grid and the enemy, with its
// level, on each enemy spot; read from and written to the compact level JSON that world records
// carry (enums as integers, keys in field order).
#pragma once

#include "progression/rules/CatalogReport.h"
#include "progression/rules/HeroEnum.h"
#include "progression/rules/SpotBonus.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class LevelSO
{
public:
    // Spots on each side of the formation grid; a loadable level has at least this many entries
    // in each of its three lists.
    static constexpr std::size_t spotCount = 12;

    // The level's object name ("Level" + index inside its world).
    std::string name;
    std::vector<SpotBonus> allyBonusList;
    std::vector<HeroEnum::Heroes> idEnemies;
    std::vector<std::int32_t> enemyLevels;
    std::string itemRewardID;

    bool LockLevel() const { return m_lockLevel; }
    void SetLockLevel(bool locked) { m_lockLevel = locked; }

    // Overwrites the record from a level text: a key that is absent keeps its field, an unknown
    // key is ignored, a key of the wrong kind (or a bonus or enemy number the enums do not name)
    // is refused into `report` and keeps its field. False, with nothing changed, when the text is
    // not a JSON object. `where` names the level in report lines.
    bool SetJsonData(std::string_view json, std::string_view where, CatalogReport& report);
    // The level text with all five keys.
    std::string GetJsonData() const;

    // Pads each list with None, none and 0 up to `spotCount` entries; true when it added any.
    bool Init();
    // Sets every entry to None, none and 0, keeping the lengths.
    void Reset();

    // True when each list holds `spotCount` entries or more; else reports which one is short.
    bool Validate(std::string_view where, CatalogReport& report) const;

private:
    bool m_lockLevel = false;
};

} // namespace ostrel
