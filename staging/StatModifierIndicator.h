// The icon of a running stat modification on a fighter: the stat's icon in its colour over a
// fill that runs down with the modification's remaining time, red for a loss, green for a gain.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/GameAssets.h"

namespace ostrel
{

class StatsModification;
class UiImage;

class StatModifierIndicator final : public Component
{
public:
    Ref<UiImage> m_fill;
    Ref<UiImage> m_indicator;

    // The modification's sign and its stat's display row from `assets` (none: the icon keeps
    // its colour).
    void SetModifer(const StatsModification& modification, const GameAssets* assets);
    // `progression` is the share of the duration left, 0..1.
    void UpdateDuration(float progression);
    void DestroyIndicator();
};

} // namespace ostrel
