/*
 * Turns a list's content node into a grid with a fixed column count, so further cards flow into
 * new rows of equal cells.
 */
#include "screens/heroes/ItemCardGrid.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"

namespace ostrel
{

void ItemCardGrid::Apply(Object& content, Vec2 cellSize, int columns)
{
    auto* grid = content.AddComponent<GridLayoutGroup>();
    grid->cellSize = cellSize;
    grid->spacing = {kSpacing, kSpacing};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = TextAnchor::UpperCenter;
}

} // namespace ostrel
