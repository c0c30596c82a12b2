// Builds an offline-earning row: the currency's icon, the amount and the rate.
#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace ostrel
{

class EarningUI;
class Object;

struct EarningUIBuilder
{
    static constexpr Vec2 kRowSize{460.0f, 56.0f};

    // A row named `name` under the UI node `parent`, centred at `position` (canvas units from the
    // parent's centre), showing the sprite `icon` (a currency's).
    static EarningUI& Build(Object& parent, const std::string& name, const std::string& icon,
                            Vec2 position = {});
};

} // namespace ostrel
