// The formation grid as the fight set-up reads it: two mirrored blocks of spots (ally spots on the
// left, enemy spots on the right), each with its position, its bonus and the figure standing on
// it. The spot positions are plain data, shared with the team set-up screen that places figures.
#pragma once

#include "engine/core/Vector.h"
#include "progression/rules/SpotBonus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

struct FormationSpot
{
    enum class SpotType : std::int32_t
    {
        Ally = 0,
        Enemy = 1,
    };

    std::int32_t spotID = 0;
    SpotType spotType = SpotType::Ally;
    SpotBonus bonusType = SpotBonus::None;
    // World position of the spot (the grid stands at the origin).
    Vec3 position;
};

// The layout rule of the grid's spots: column 2 is the front column of both sides (nearest the
// middle), column 0 the back one, and the middle column is staggered by half a row.
struct FormationLayout
{
    float spaceBetweenSpotX = 1.43f;
    float spaceBetweenSpotY = 1.34f;
    float spaceBetweenGridsX = 1.34f;
    std::int32_t spotsPerSide = 12;

    // Positions of spot `index` (0 to spotsPerSide - 1, a precondition).
    Vec3 AllySpotPosition(std::int32_t index) const;
    Vec3 EnemySpotPosition(std::int32_t index) const;
    // Every spot of a side in spot order, without bonus.
    std::vector<FormationSpot> Spots(FormationSpot::SpotType type) const;
};

// The figure standing on a spot: a hero or monster id and its level.
struct SpotOccupant
{
    std::string id;
    std::int32_t level = 1;
};

// What the fight set-up reads of the grid; the team set-up screen fills the real one.
class AFormationGrid
{
public:
    virtual ~AFormationGrid() = default;
    // Spots in the grid's list order.
    virtual const std::vector<FormationSpot>& allySpots() const = 0;
    virtual const std::vector<FormationSpot>& enemySpots() const = 0;
    // The figure on spot `index` of a side; nothing when the spot is free or out of range.
    virtual std::optional<SpotOccupant> Occupant(FormationSpot::SpotType type, std::size_t index) const = 0;
    // Number of used ally spots.
    virtual std::int32_t numAlly() const = 0;
    // Hides the grid's figures once the fighters stand in their place.
    virtual void Hide() = 0;
};

// A grid without spots: a set-up on it places nobody.
class NullFormationGrid final : public AFormationGrid
{
public:
    const std::vector<FormationSpot>& allySpots() const override { return m_none; }
    const std::vector<FormationSpot>& enemySpots() const override { return m_none; }
    std::optional<SpotOccupant> Occupant(FormationSpot::SpotType, std::size_t) const override
    {
        return std::nullopt;
    }
    std::int32_t numAlly() const override { return 0; }
    void Hide() override {}

private:
    std::vector<FormationSpot> m_none;
};

// A grid in memory with the default layout, for headless fights and tests.
class StandInFormationGrid final : public AFormationGrid
{
public:
    explicit StandInFormationGrid(const FormationLayout& layout = {});

    const std::vector<FormationSpot>& allySpots() const override { return m_allySpots; }
    const std::vector<FormationSpot>& enemySpots() const override { return m_enemySpots; }
    std::optional<SpotOccupant> Occupant(FormationSpot::SpotType type, std::size_t index) const override;
    std::int32_t numAlly() const override;
    void Hide() override { hidden = true; }

    // Puts a figure on a spot, replacing any; false when the index is out of range.
    bool Place(FormationSpot::SpotType type, std::size_t index, SpotOccupant occupant);
    // False when the index is out of range.
    bool SetBonus(std::size_t allyIndex, SpotBonus bonus);

    bool hidden = false;
    // Most heroes the squad may place on the ally spots; authored on the grid.
    std::int32_t maxAllyCount = 5;

private:
    std::vector<FormationSpot> m_allySpots;
    std::vector<FormationSpot> m_enemySpots;
    std::vector<std::optional<SpotOccupant>> m_allyOccupants;
    std::vector<std::optional<SpotOccupant>> m_enemyOccupants;
};

} // namespace ostrel
