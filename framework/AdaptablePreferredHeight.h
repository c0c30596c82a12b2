// A layout element whose preferred height follows another rectangle's height up to a cap (a box
// that grows with its text, then scrolls); its other sizes are those of the layout element beside
// it on the same object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace ostrel
{

class AdaptablePreferredHeight : public Component, public ALayoutSource
{
public:
    // Canvas units.
    float MaxHeight = 100.0f;
    Ref<RectTransform> ContentToGrowWith;
    int LayoutPriority = 10;

    // The vertical pass takes min(content height, MaxHeight) (0 without content).
    void CalculateLayoutInput(int axis) override;
    float minSize(int axis) const override;
    float preferredSize(int axis) const override;
    float flexibleSize(int axis) const override;
    int layoutPriority() const override { return LayoutPriority; }

private:
    const LayoutElement* Sibling() const;

    mutable Ref<LayoutElement> m_LayoutElement;
    float m_Preferredheight = 0.0f;
};

} // namespace ostrel
