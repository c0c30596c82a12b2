#include "framework/AdaptablePreferredHeight.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace ostrel
{

const LayoutElement* AdaptablePreferredHeight::Sibling() const
{
    if (!m_LayoutElement)
        m_LayoutElement = Ref<LayoutElement>(GetObject().GetComponent<LayoutElement>());
    return m_LayoutElement.Get();
}

void AdaptablePreferredHeight::CalculateLayoutInput(int axis)
{
    if (axis != 1)
        return;
    const float content = ContentToGrowWith ? ContentToGrowWith->rect().height : 0.0f;
    m_Preferredheight = std::min(content, MaxHeight);
}

float AdaptablePreferredHeight::minSize(int axis) const
{
    const LayoutElement* sibling = Sibling();
    return sibling ? sibling->minSize(axis) : -1.0f;
}

float AdaptablePreferredHeight::preferredSize(int axis) const
{
    if (axis == 1)
        return m_Preferredheight;
    const LayoutElement* sibling = Sibling();
    return sibling ? sibling->preferredSize(axis) : -1.0f;
}

float AdaptablePreferredHeight::flexibleSize(int axis) const
{
    const LayoutElement* sibling = Sibling();
    return sibling ? sibling->flexibleSize(axis) : -1.0f;
}

} // namespace ostrel
