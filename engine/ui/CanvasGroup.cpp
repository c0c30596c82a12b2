#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

void CanvasGroup::SetAlpha(float alpha)
{
    m_alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::IsInteractable(const Object& object)
{
    for (const Object* node = &object; node; node = node->parent())
        for (const CanvasGroup* group : node->GetComponents<CanvasGroup>())
        {
            if (!group->IsEnabled())
                continue;
            if (!group->interactable)
                return false;
            if (group->ignoreParentGroups)
                return true;
        }
    return true;
}

} // namespace ostrel
