// Hides the content of a list element while it is scrolled more than 10 units out of the
// viewport, so long lists draw only what can be seen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace ostrel
{

class ScrollViewElementDeactivator : public Component
{
public:
    // Called by the list that creates the element: takes the element's own box, the viewport's
    // box and the element's first child (the content it hides).
    void Init(ScrollRect& scrollRect);

    bool isVisible() const { return m_isVisible; }

protected:
    void OnFrame() override;

private:
    Ref<ScrollRect> m_scrollRect;
    Ref<RectTransform> m_rectTransform;
    Ref<RectTransform> m_scrollRectTransform;
    Ref<Object> m_toDeactivateObject;
    float m_verticalPosition = 0.0f;
    bool m_isVisible = true;
};

} // namespace ostrel
