#include "framework/DisableOnStart.h"

namespace ostrel
{

void DisableOnStart::OnStarted()
{
    for (const Ref<Object>& object : goToDisable)
        if (object)
            object->SetActive(false);
}

} // namespace ostrel
