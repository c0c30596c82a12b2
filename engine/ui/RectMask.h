// Clips everything below its node to the node's box: drawing is cut and touches outside the box
// miss the children. Scroll views clip their viewport the same way without one.
#pragma once

#include "engine/core/Component.h"

namespace ostrel
{

class RectMask : public Component
{
};

} // namespace ostrel
