// The portrait row of the fight's result panels: every image hidden, then at most one image per
// fighter of the list, in its order, the shown ones centred.
#pragma once

#include "combat/EffectRecords.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

#include <vector>

namespace ostrel
{

class GameAssets;

struct ResultPortraits
{
    // Canvas units between two portraits' centres.
    static constexpr float kStep = 96.0f;

    // Fighters past the last image are left out; without assets the images stay hidden.
    static void Show(const std::vector<Ref<UiImage>>& images, const EntityList& fighters,
                     const GameAssets* assets);
};

} // namespace ostrel
