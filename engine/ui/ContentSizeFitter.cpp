#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace ostrel
{

void ContentSizeFitter::SetLayout(int axis)
{
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rect = GetObject().GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || !rect)
        return;
    const LayoutUtility::Sizes sizes = LayoutUtility::GetSizes(*rect, axis);
    const float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    rect->SetSizeWithCurrentAnchors(axis, size);
}

} // namespace ostrel
