// One row of the hero stat popup: the stat's icon on a background, its name, the base value, a
// plus sign and the bonus value. The popup writes the texts; the row keeps the registry's stat.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/GameAssets.h"

namespace ostrel
{

class StatDisplayInfo : public Component
{
public:
    // Authored. The texts are rich texts.
    Ref<UiImage> background;
    Ref<UiImage> statIcon;
    Ref<Text> statName;
    Ref<Text> baseStat;
    Ref<Text> plus;
    Ref<Text> bonusStat;

    // The asset registry's row of the stat this line shows (a copy).
    const GameAssets::StatsInfo& statsInfo() const { return m_statsInfo; }
    void SetStatsInfo(const GameAssets::StatsInfo& info) { m_statsInfo = info; }

private:
    GameAssets::StatsInfo m_statsInfo;
};

} // namespace ostrel
