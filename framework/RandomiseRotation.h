// Gives its object a random turn about the screen's axis when created, so copies of one effect
// do not look alike.
#pragma once

#include "engine/core/Component.h"

namespace ostrel
{

class RandomiseRotation : public Component
{
protected:
    void OnCreated() override;
};

} // namespace ostrel
