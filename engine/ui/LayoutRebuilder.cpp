#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace ostrel
{

namespace
{

void CalculateInputs(const RectTransform& node, int axis)
{
    for (const RectTransform* child : node.childRects())
        if (child->GetObject().activeInHierarchy())
            CalculateInputs(*child, axis);
    for (const auto& [component, source] : node.parts().layoutSources)
        if (component->IsActiveAndEnabled())
            source->CalculateLayoutInput(axis);
}

void SetLayout(const RectTransform& node, int axis)
{
    const RectTransform::Parts& parts = node.parts();
    for (ContentSizeFitter* fitter : parts.fitters)
        if (fitter->IsActiveAndEnabled())
            fitter->SetLayout(axis);
    for (LayoutGroup* group : parts.layoutGroups)
        if (group->IsActiveAndEnabled())
            group->SetLayout(axis);
    for (const RectTransform* child : node.childRects())
        if (child->GetObject().activeInHierarchy())
            SetLayout(*child, axis);
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root)
{
    if (!root.GetObject().activeInHierarchy())
        return;
    const RectTransform::PassScope pass;
    for (int axis = 0; axis < 2; ++axis)
    {
        CalculateInputs(root, axis);
        SetLayout(root, axis);
    }
}

} // namespace ostrel
