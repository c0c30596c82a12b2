#include "staging/StatModifierIndicator.h"

#include "combat/EffectRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "staging/IndicatorStyle.h"

namespace ostrel
{

void StatModifierIndicator::SetModifer(const StatsModification& modification, const GameAssets* assets)
{
    if (UiImage* fill = m_fill.Get())
        fill->color = modification.sign == Sign::Negative ? Color(1.0f, 0.0f, 0.0f, 1.0f)
                                                          : Color(0.0f, 1.0f, 0.0f, 1.0f);
    UiImage* icon = m_indicator.Get();
    if (!icon || !assets)
        return;
    // The stat numbers follow the first rows of the stat display table.
    const GameAssets::StatsInfo& row =
        assets->GetStatsInfo(static_cast<GameAssets::StatRow>(static_cast<int>(modification.stat)));
    icon->color = row.color;
    if (!row.icon.empty())
        icon->sprite.texture = IndicatorIconSprite(row.icon);
}

void StatModifierIndicator::UpdateDuration(float progression)
{
    if (UiImage* fill = m_fill.Get())
        fill->SetFillAmount(progression);
}

void StatModifierIndicator::DestroyIndicator()
{
    GetEngine().Destroy(&GetObject());
}

} // namespace ostrel
