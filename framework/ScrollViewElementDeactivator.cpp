#include "framework/ScrollViewElementDeactivator.h"

#include "engine/io/Log.h"

namespace ostrel
{

void ScrollViewElementDeactivator::Init(ScrollRect& scrollRect)
{
    m_scrollRect = &scrollRect;
    m_rectTransform = GetObject().GetComponent<RectTransform>();
    m_scrollRectTransform = scrollRect.viewRect();
    m_toDeactivateObject = GetObject().childCount() > 0 ? &GetObject().GetChild(0) : nullptr;
}

void ScrollViewElementDeactivator::OnFrame()
{
    Component::OnFrame();
    if (!m_scrollRect || !m_rectTransform || !m_scrollRectTransform || !m_scrollRect->content)
        return;
    // The element's centre measured downwards from the top of the viewport.
    m_verticalPosition = -m_rectTransform->anchoredPosition.y - m_scrollRect->content->anchoredPosition.y;
    const float halfHeight = m_rectTransform->size().y / 2.0f;
    const float viewportHeight = m_scrollRectTransform->size().y;
    const bool visible = !(m_verticalPosition + halfHeight < -10.0f ||
                           m_verticalPosition - halfHeight > viewportHeight + 10.0f);
    if (visible == m_isVisible)
        return;
    m_isVisible = visible;
    if (m_toDeactivateObject)
        m_toDeactivateObject->SetActive(visible);
    Log::Debug(visible ? "Became Visible" : "Became Invisible");
}

} // namespace ostrel
