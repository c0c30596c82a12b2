// Resizes its own node to the minimum or preferred size its layout sources give (a list that grows
// with its content, a popup that fits its text), per axis.
#pragma once

#include "engine/core/Component.h"

namespace ostrel
{

class ContentSizeFitter : public Component
{
public:
    enum class FitMode
    {
        Unconstrained, // the size is left alone
        MinSize,
        PreferredSize,
    };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Called by the layout pass after the axis' inputs are known, before the node's own group
    // places its children.
    void SetLayout(int axis);
};

} // namespace ostrel
