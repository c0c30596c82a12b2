#include "combat/FormationGrid.h"

#include "engine/io/Assert.h"

#include <algorithm>

namespace ostrel
{

namespace
{

float StaggerY(std::int32_t column, float spaceY)
{
    return column == 1 ? spaceY / 2.0f : 0.0f;
}

} // namespace

Vec3 FormationLayout::AllySpotPosition(std::int32_t index) const
{
    OSTREL_REQUIRE(index >= 0 && index < spotsPerSide, "formation spot index out of range");
    const std::int32_t rows = spotsPerSide / 3;
    const std::int32_t column = index % 3;
    const std::int32_t row = index / 3;
    const float sx = spaceBetweenSpotX;
    const float sy = spaceBetweenSpotY;
    const float x = sx * static_cast<float>(column) - spaceBetweenGridsX - 2.0f * sx;
    const float y =
        sy * static_cast<float>(row) - StaggerY(column, sy) - sy * static_cast<float>(rows - 2) / 2.0f;
    return {x, y, 0.0f};
}

Vec3 FormationLayout::EnemySpotPosition(std::int32_t index) const
{
    OSTREL_REQUIRE(index >= 0 && index < spotsPerSide, "formation spot index out of range");
    const std::int32_t rows = spotsPerSide / 3;
    const std::int32_t column = index % 3;
    const std::int32_t row = index / 3;
    const float sx = spaceBetweenSpotX;
    const float sy = spaceBetweenSpotY;
    const float x = 2.0f * sx + spaceBetweenGridsX - sx * static_cast<float>(column);
    const float y =
        sy * static_cast<float>(rows - 1) / 2.0f + StaggerY(column, sy) - sy * static_cast<float>(row);
    return {x, y, 0.0f};
}

std::vector<FormationSpot> FormationLayout::Spots(FormationSpot::SpotType type) const
{
    std::vector<FormationSpot> spots;
    for (std::int32_t i = 0; i < spotsPerSide; ++i)
    {
        FormationSpot spot;
        spot.spotID = i;
        spot.spotType = type;
        spot.position = type == FormationSpot::SpotType::Ally ? AllySpotPosition(i) : EnemySpotPosition(i);
        spots.push_back(spot);
    }
    return spots;
}

StandInFormationGrid::StandInFormationGrid(const FormationLayout& layout)
    : m_allySpots(layout.Spots(FormationSpot::SpotType::Ally)),
      m_enemySpots(layout.Spots(FormationSpot::SpotType::Enemy)), m_allyOccupants(m_allySpots.size()),
      m_enemyOccupants(m_enemySpots.size())
{
}

std::optional<SpotOccupant> StandInFormationGrid::Occupant(FormationSpot::SpotType type,
                                                           std::size_t index) const
{
    const auto& occupants = type == FormationSpot::SpotType::Ally ? m_allyOccupants : m_enemyOccupants;
    if (index >= occupants.size())
        return std::nullopt;
    return occupants[index];
}

std::int32_t StandInFormationGrid::numAlly() const
{
    return static_cast<std::int32_t>(std::count_if(m_allyOccupants.begin(), m_allyOccupants.end(),
                                                   [](const auto& occupant)
                                                   { return occupant.has_value(); }));
}

bool StandInFormationGrid::Place(FormationSpot::SpotType type, std::size_t index, SpotOccupant occupant)
{
    auto& occupants = type == FormationSpot::SpotType::Ally ? m_allyOccupants : m_enemyOccupants;
    if (index >= occupants.size())
        return false;
    occupants[index] = std::move(occupant);
    return true;
}

bool StandInFormationGrid::SetBonus(std::size_t allyIndex, SpotBonus bonus)
{
    if (allyIndex >= m_allySpots.size())
        return false;
    m_allySpots[allyIndex].bonusType = bonus;
    return true;
}

} // namespace ostrel
