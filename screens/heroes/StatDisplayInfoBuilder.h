// Builds a stat row of the hero stat popup: icon on its background, name, base value, plus sign
// and bonus value, left to right.
#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace ostrel
{

class Object;
class StatDisplayInfo;

struct StatDisplayInfoBuilder
{
    static constexpr Vec2 kRowSize{460.0f, 40.0f};

    // A row named `name` under the UI node `parent`, centred at `position` (canvas units from the
    // parent's centre); its texts start empty.
    static StatDisplayInfo& Build(Object& parent, const std::string& name, Vec2 position = {});
};

} // namespace ostrel
