// The tutorial's veil: it darkens the whole screen but the box of one highlighted control, and
// takes every touch outside that box, so only the highlighted control can be used.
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

    // The control left clear; none (or one not shown) leaves no hole.
    void SetHighlight(const Ref<RectTransform>& control);
    // The box left clear, in canvas units; empty without a shown control.
    UiRect hole() const { return m_hole; }

protected:
    // After the frame's moves, so the hole follows a control that slides in.
    void OnLateFrame() override;

private:
    void Place(const UiRect& hole);

    Ref<RectTransform> m_highlight;
    UiRect m_hole;
};

} // namespace ostrel
