// Authored sizes for a node inside a layout group, overriding what its other sources say (by
// priority). Unset values are -1.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"

namespace ostrel
{

class LayoutElement : public Component, public ALayoutSource
{
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int priority = 1;
    bool ignore = false;

    float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float preferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int layoutPriority() const override { return priority; }
    bool ignoreLayout() const override { return ignore; }
};

} // namespace ostrel
