// The hero stat popup: sixteen stats of one hero (health down to attack range), each with its
// value at the hero's level and ascension and the bonus its worn items add. The equipment tab's
// info button opens it.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/AClosablePopup.h"
#include "progression/GameAssets.h"
#include "screens/heroes/StatDisplayInfo.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ostrel
{

class CharacterStatsPopup : public AClosablePopup
{
public:
    // Makes one row under the given container node and returns it.
    using StatDisplayTemplate = std::function<StatDisplayInfo&(Object& parent)>;

    static constexpr std::size_t kStatCount = 16;
    // The registry rows the popup's rows show, in order. Row 13 is the energy a hero gathers
    // before casting its spell (the catalog's and the items' "energy"), not the energy gained per
    // hit.
    static constexpr std::array<GameAssets::StatRow, kStatCount> kStatRows{
        GameAssets::StatRow::healthPoints,     GameAssets::StatRow::attackDamage,
        GameAssets::StatRow::abilityPower,     GameAssets::StatRow::armor,
        GameAssets::StatRow::magicResistance,  GameAssets::StatRow::armorPen,
        GameAssets::StatRow::magicPenetration, GameAssets::StatRow::critChance,
        GameAssets::StatRow::critDamage,       GameAssets::StatRow::attackSpeed,
        GameAssets::StatRow::lifeSteal,        GameAssets::StatRow::dodgeChance,
        GameAssets::StatRow::tenacity,         GameAssets::StatRow::energy,
        GameAssets::StatRow::moveSpeed,        GameAssets::StatRow::range,
    };

    // Authored: the bonus colour (kept for the template, the rows colour their own bonus), the
    // rows' container and the row template. The registry names, colours and pictures the rows;
    // not owned, must outlive the popup; null: the rows stay blank.
    Color m_bonusColor = Color::White();
    Ref<Object> m_container;
    StatDisplayTemplate m_statDisplayTemplate;
    const GameAssets* m_assets = nullptr;

    // Fills the rows for `heroId` at the level and ascension the account holds (level 1 and no
    // items for a hero not owned); a hero the catalog lacks leaves the rows as they were. The
    // caller opens the popup first.
    void Init(const std::string& heroId);

    // The rows, in kStatRows order; made when the popup is created.
    const std::vector<Ref<StatDisplayInfo>>& statDisplayList() const { return m_statDisplayList; }

protected:
    void OnCreated() override;

private:
    void MakeRows();

    std::vector<Ref<StatDisplayInfo>> m_statDisplayList;
};

} // namespace ostrel
