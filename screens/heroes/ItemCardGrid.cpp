#include "screens/heroes/ItemCardGrid.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/heroes/ItemCardBuilder.h"

namespace ostrel
{

void ItemCardGrid::Apply(Object& content)
{
    auto* grid = content.AddComponent<GridLayoutGroup>();
    grid->cellSize = ItemCardBuilder::kCardSize;
    grid->spacing = {kSpacing, kSpacing};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    grid->childAlignment = TextAnchor::UpperCenter;
}

} // namespace ostrel
