// The tutorial's driver, one per main scene. Init starts the tutorial from the saved step once the
// campaign hub shows; until the tutorial steps exist it does nothing.
#pragma once

#include "framework/Singleton.h"

namespace ostrel
{

class TutoManager : public Singleton<TutoManager>
{
public:
    void Init() {}
};

} // namespace ostrel
