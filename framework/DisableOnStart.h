// Switches authored objects off when the scene starts (objects kept on while building a scene).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace ostrel
{

class DisableOnStart : public Component
{
public:
    // Objects destroyed before the start are skipped.
    std::vector<Ref<Object>> goToDisable;

protected:
    void OnStarted() override;
};

} // namespace ostrel
