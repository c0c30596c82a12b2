// The tutorial's veil: it darkens the whole screen but the box of one highlighted control, and
// takes every touch outside that box, so only the highlighted control can be used. While the
// control does not show (another screen came over it) the veil and the hand stand aside.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

#include <array>

namespace ostrel
{

class TutoModal : public Component
{
public:
    // Authored: the four pieces that surround the hole (below, above, left, right), pinned by
    // their lower-left corners to the lower-left corner of a full-screen parent.
    std::array<Ref<RectTransform>, 4> m_pieces;
    // Shown only while the control shows: the hand.
    Ref<Object> m_pointer;

    // The control left clear; none (or one not shown) leaves no hole.
    void SetHighlight(const Ref<RectTransform>& control);
    // The box left clear, in canvas units; empty without a shown control.
    UiRect hole() const { return m_hole; }
    // True while the control shows and the veil stands around it.
    bool covering() const { return m_covering; }

protected:
    // After the frame's moves, so the hole follows a control that slides in.
    void OnLateFrame() override;

private:
    void Place(const UiRect& hole);

    Ref<RectTransform> m_highlight;
    UiRect m_hole;
    bool m_covering = false;
};

} // namespace ostrel
