/*
 * Keeps four rectangles fitted around the highlighted control. SetHighlight stores the control and
 * OnLateFrame re-reads its visibility and box, switches the pieces and the hand, and passes the
 * box to Place.
 */
#include "screens/campaign/TutoModal.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace ostrel
{

void TutoModal::SetHighlight(const Ref<RectTransform>& control)
{
    m_highlight = control;
    // Applied at once, so the veil does not show the old hole until the next late frame.
    OnLateFrame();
}

void TutoModal::OnLateFrame()
{
    const RectTransform* control = m_highlight.Get();
    const bool shown = control && control->GetObject().activeInHierarchy();
    // A veil with nothing to touch through would leave the player no way on.
    m_covering = shown;
    for (const Ref<RectTransform>& piece : m_pieces)
        if (RectTransform* node = piece.Get())
            node->GetObject().SetActive(shown);
    if (Object* pointer = m_pointer.Get())
        pointer->SetActive(shown);
    Place(shown ? control->GetWorldRect() : UiRect{});
}

void TutoModal::Place(const UiRect& hole)
{
    m_hole = hole;
    const RectTransform* first = m_pieces[0].Get();
    const RectTransform* screen = first ? first->parentRect() : nullptr;
    if (!screen)
        return;
    const Vec2 size = screen->size();
    // A control partly off screen leaves only the part that shows clear.
    const float left = std::clamp(hole.x, 0.0f, size.x);
    // Clamping from left keeps the width from going negative when the control lies wholly off
    // screen.
    const float right = std::clamp(hole.x + hole.width, left, size.x);
    const float bottom = std::clamp(hole.y, 0.0f, size.y);
    const float top = std::clamp(hole.y + hole.height, bottom, size.y);
    // On a 1000x600 screen, a 200x100 hole at (100, 50) gives heights 50 below and 450 above, and
    // widths 100 left and 700 right. The sides span only the hole's height, so the translucent
    // pieces do not overlap.
    const std::array<UiRect, 4> boxes = {
        UiRect{0.0f, 0.0f, size.x, bottom}, UiRect{0.0f, top, size.x, size.y - top},
        UiRect{0.0f, bottom, left, top - bottom}, UiRect{right, bottom, size.x - right, top - bottom}};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (RectTransform* piece = m_pieces[i].Get())
        {
            piece->anchoredPosition = boxes[i].min();
            piece->sizeDelta = boxes[i].size();
        }
}

} // namespace ostrel
