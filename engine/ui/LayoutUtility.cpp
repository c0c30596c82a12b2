#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace ostrel
{

namespace
{

// The highest priority's say, the largest among equal priorities.
struct Say
{
    float value;
    int priority = std::numeric_limits<int>::min();

    void Offer(float said, int by)
    {
        if (!(said >= 0.0f))
            return;
        if (by > priority)
        {
            priority = by;
            value = said;
        }
        else if (by == priority)
            value = std::max(value, said);
    }
};

} // namespace

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& node, int axis)
{
    Say min{0.0f};
    Say preferred{0.0f};
    Say flexible{0.0f};
    for (const auto& [component, source] : node.parts().layoutSources)
    {
        if (!component->IsActiveAndEnabled())
            continue;
        const int priority = source->layoutPriority();
        min.Offer(source->minSize(axis), priority);
        preferred.Offer(source->preferredSize(axis), priority);
        flexible.Offer(source->flexibleSize(axis), priority);
    }
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool LayoutUtility::IgnoresLayout(const RectTransform& node)
{
    for (const auto& [component, source] : node.parts().layoutSources)
        if (component->IsActiveAndEnabled() && source->ignoreLayout())
            return true;
    return false;
}

} // namespace ostrel
